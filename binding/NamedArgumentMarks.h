#pragma once

#include <span>
#include <string>

// The named arguments of the documented script functions: one row per named-parameter mark of the sources that
// the documentation pages are written from (SourceMarks.h), saying which keys a function reads and whether a script
// may leave one out. The build writes the rows from the marks, so that the readers of named arguments take whether a
// key is obligatory from the very text that the pages show.
struct SNamedArgumentMark {
    const char* className; // the class, or the namespace's path, whose source documents the function
    const char* method;    // the function's script name; "new" for a constructor
    const char* key;
    bool optional;
};

// Every row, ordered by class and function name (CompareMarkNames); written by the build.
std::span<const SNamedArgumentMark> GetNamedArgumentMarks();
// The rows of one function; empty when its source documents no named argument.
std::span<const SNamedArgumentMark> FindNamedArgumentMarks(const char* className, const char* method);

// The script function being called, for the readers of its named arguments: the glue opens one around every call of
// a method, a namespace function and a constructor. Scopes nest, since reading an argument can run script code that
// calls another function; the innermost one is the function whose arguments are read.
class CNamedArgumentScope {
public:
    CNamedArgumentScope(const char* className, const char* method, std::span<const SNamedArgumentMark> marks);
    ~CNamedArgumentScope();
    CNamedArgumentScope(const CNamedArgumentScope&) = delete;
    CNamedArgumentScope& operator=(const CNamedArgumentScope&) = delete;

    // The mark of the key among the named arguments of the function being called; null when its documentation does
    // not name the key, or when no function is being called.
    static const SNamedArgumentMark* FindMark(const char* key);
    // "<class>.<function>" of the function being called; "?" outside any.
    static std::string CalledFunction();

private:
    const char* m_pszClassName;
    const char* m_pszMethod;
    std::span<const SNamedArgumentMark> m_marks;
    CNamedArgumentScope* m_pOuter;
};
