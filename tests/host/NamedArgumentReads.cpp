/*
 * Works out from C++ source text, with regular expressions and no parser, which named keys a
 * function reads and whether each may be left out. The constructor scans two folders once, keeping
 * each file's text and an index of function bodies by name. A query finds the marker line in a
 * stored text, takes the body of the next definition and merges its own reads with those of the
 * helpers it calls. Because the matching is textual, the result depends on the source's layout: a
 * definition's head on one line, its closing brace at the line start, keys as literals.
 */
#include "tests/host/NamedArgumentReads.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A definition begins at the start of a line and ends with the first line that is a lone closing brace.
const std::regex kDefinition(R"re((?:^|\n)([A-Za-z][^\n;]*?\b(\w+)\([^\n;]*\{)\n)re");
// Group 1 is the key and group 2 the flag right before the closing parenthesis: findKeyLong(L,
// "nCount", n, true) gives nCount and true. Excluding ';' keeps a match inside one statement.
const std::regex kRead(R"re(findKey\w*\(\s*L,\s*"(\w+)"[^;]*?\b(true|false)\))re");
const std::regex kCall(R"re(\b(\w+)\()re");

std::string ReadWhole(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// start lies just behind the newline of the definition's head. The result stops before the closing
// brace's line, or runs to the end of the text when no such line follows.
std::string BodyFrom(const std::string& text, size_t start) {
    const size_t end = text.find("\n}\n", start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// An optional read that the body answers with an error when it finds nothing: "if (!...findKey...(..., true))"
// followed by a raise.
bool RaisesWhenMissing(const std::string& body, size_t readStart, size_t readEnd) {
    // For a read on the body's first line rfind gives npos, and npos + 1 wraps to 0, so the line
    // still starts in the right place.
    const size_t lineStart = body.rfind('\n', readStart);
    const std::string before = body.substr(lineStart + 1, readStart - lineStart - 1);
    if (before.find("if (!") == std::string::npos)
        return false;
    // The anchor is the parenthesis that closes the if, so a raise further down the body does not
    // count for this read.
    static const std::regex raise(R"re(^\)\s*(?:\{\s*)?(?:return\s+)?\w*Raise\w*\()re");
    return std::regex_search(body.substr(readEnd, 200), raise);
}

std::map<std::string, bool> OwnReads(const std::string& body) {
    std::map<std::string, bool> reads;
    for (std::sregex_iterator it(body.begin(), body.end(), kRead), end; it != end; ++it) {
        const size_t start = it->position(0);
        const size_t finish = start + it->length(0);
        const bool optional = (*it)[2] == "true" && !RaisesWhenMissing(body, start, finish);
        // emplace leaves an earlier entry untouched, so a key read twice is merged by hand: one
        // obligatory read makes the key obligatory, in whichever order they come.
        const auto [entry, added] = reads.emplace((*it)[1], optional);
        if (!added)
            entry->second = entry->second && optional;
    }
    return reads;
}

} // namespace

NamedArgumentReads::NamedArgumentReads(const std::string& sourceFolder) {
    for (const char* folder : {"script", "binding"})
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(sourceFolder) / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h")
                continue;
            const std::string text = ReadWhole(entry.path());
            m_files[entry.path().string()] = text;
            for (std::sregex_iterator it(text.begin(), text.end(), kDefinition), end; it != end; ++it) {
                const std::string body = BodyFrom(text, it->position(0) + it->length(0));
                // The multimap keeps every definition of a name, which lets ReadsOfBody tell an
                // ambiguous name from a unique one.
                m_functions.emplace((*it)[2], SFunction{body, OwnReads(body)});
            }
        }
}

// depth is the number of call levels still to follow; it also ends the recursion for helpers that
// call themselves or each other.
std::map<std::string, bool> NamedArgumentReads::ReadsOfBody(const std::string& body, int depth) const {
    std::map<std::string, bool> reads = OwnReads(body);
    if (depth == 0)
        return reads;
    // The pattern also matches keywords such as if and calls of library functions; names without
    // an indexed definition drop out below.
    for (std::sregex_iterator it(body.begin(), body.end(), kCall), end; it != end; ++it) {
        const auto [first, last] = m_functions.equal_range((*it)[1]);
        // A helper's name that several files define is not followed: which one is called is not known here.
        if (first == last || std::next(first) != last)
            continue;
        for (const auto& [key, optional] : ReadsOfBody(first->second.body, depth - 1)) {
            const auto [entry, added] = reads.emplace(key, optional);
            if (!added)
                entry->second = entry->second && optional;
        }
    }
    return reads;
}

std::map<std::string, bool> NamedArgumentReads::ReadsOfDocumented(const std::string& sourceFile,
                                                                  const std::string& function) const {
    for (const auto& [path, text] : m_files) {
        if (!path.ends_with("/" + sourceFile))
            continue;
        // The newline ends the name, so a search for Open does not stop at the marker of OpenAll.
        const size_t marker = text.find("// @@luafnc: " + function + "\n");
        if (marker == std::string::npos)
            return {};
        std::smatch definition;
        // Kept in a variable because the match results point into this string.
        const std::string rest = text.substr(marker);
        if (!std::regex_search(rest, definition, kDefinition))
            return {};
        return ReadsOfBody(BodyFrom(rest, definition.position(0) + definition.length(0)), 3);
    }
    return {};
}
