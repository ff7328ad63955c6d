#pragma once

#include <map>
#include <string>

// What the source of the script classes reads of a function's named arguments: each key that the function's body
// reads, or a helper function that the body calls reads, with whether a script may leave it out. A read is
// obligatory when its reader raises for a missing key, or when the body raises at once after an optional read
// that found nothing. Keys read under a variable's name are not seen.
class NamedArgumentReads {
public:
    // Scans every .cpp and .h file under the folders.
    explicit NamedArgumentReads(const std::string& sourceFolder);

    // The reads of the first function defined after the line "// @@luafnc: <function>" of the file that is
    // named after the class's wrapper (OVLua<class>.cpp); key -> optional. Empty when the function is not found.
    std::map<std::string, bool> ReadsOfDocumented(const std::string& sourceFile, const std::string& function) const;

private:
    struct SFunction {
        std::string body;
        std::map<std::string, bool> ownReads;
    };
    std::map<std::string, bool> ReadsOfBody(const std::string& body, int depth) const;

    std::map<std::string, std::string> m_files;        // path -> text
    std::multimap<std::string, SFunction> m_functions; // name -> definitions
};
