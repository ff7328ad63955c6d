/*
 * Finds a function's rows by binary search in the table the build writes, and keeps a per-thread
 * chain of the calls in progress. Each scope remembers the one it was opened inside, so the static
 * readers see just the innermost call.
 */
#include "binding/NamedArgumentMarks.h"

#include "binding/SourceMarks.h"

#include <algorithm>
#include <cstring>

namespace {

// One script state runs on one thread at a time; a thread's calls nest.
thread_local CNamedArgumentScope* t_pInnermost = nullptr;

// The class decides and the method only breaks ties; the rows must be sorted the same way, or the
// binary searches miss them.
int CompareFunction(const SNamedArgumentMark& mark, const char* className, const char* method) {
    if (const int byClass = CompareMarkNames(mark.className, className))
        return byClass;
    return CompareMarkNames(mark.method, method);
}

} // namespace

std::span<const SNamedArgumentMark> FindNamedArgumentMarks(const char* className, const char* method) {
    const std::span<const SNamedArgumentMark> rows = GetNamedArgumentMarks();
    const auto first = std::partition_point(rows.begin(), rows.end(), [&](const SNamedArgumentMark& mark) {
        return CompareFunction(mark, className, method) < 0;
    });
    // Starts at first, where the matching rows precede the greater ones. For rows A.x, A.y, A.y,
    // B.x, asking for A.y gives first 1 and last 3, so two rows; an absent function gives an empty
    // span.
    const auto last = std::partition_point(first, rows.end(), [&](const SNamedArgumentMark& mark) {
        return CompareFunction(mark, className, method) == 0;
    });
    return {first, last};
}

CNamedArgumentScope::CNamedArgumentScope(const char* className, const char* method,
                                         std::span<const SNamedArgumentMark> marks)
    : m_pszClassName(className), m_pszMethod(method), m_marks(marks), m_pOuter(t_pInnermost) {
    t_pInnermost = this;
}

CNamedArgumentScope::~CNamedArgumentScope() {
    // Correct only when scopes close in the reverse order of opening, as local objects do.
    t_pInnermost = m_pOuter;
}

const SNamedArgumentMark* CNamedArgumentScope::FindMark(const char* key) {
    if (!t_pInnermost)
        return nullptr;
    const auto& marks = t_pInnermost->m_marks;
    const auto found = std::find_if(marks.begin(), marks.end(),
                                    [key](const SNamedArgumentMark& mark) { return std::strcmp(mark.key, key) == 0; });
    return found == marks.end() ? nullptr : &*found;
}

std::string CNamedArgumentScope::CalledFunction() {
    if (!t_pInnermost)
        return "?";
    return std::string(t_pInnermost->m_pszClassName) + "." + t_pInnermost->m_pszMethod;
}
