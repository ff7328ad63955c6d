// Writes the table of named arguments when the program is built: ovnamedargs SOURCE_FOLDER OUTPUT.cpp reads the
// named-parameter marks of every documented source, with the parser that the documentation run uses, and writes
// them as the rows of GetNamedArgumentMarks. The file is rewritten only when its rows change, so that editing a
// source without touching its marks rebuilds nothing else.

#include "binding/SourceMarks.h"
#include "host/DocumentedSources.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One named argument of a documented method; the table's rows are written from these, field by
// field in this order.
struct SRow {
    std::string className;
    std::string method;
    std::string key;
    bool optional;
};

// Appends to `rows`, so that one list gathers all sources. False means only that the file could
// not be opened; a source without named marks adds nothing and still succeeds.
bool ReadRows(const std::filesystem::path& path, const char* className, std::vector<SRow>& rows) {
    std::ifstream file(path);
    if (!file)
        return false;
    // One reader sees all lines of a file in order, and each file starts with a fresh one.
    CSourceMarkReader reader;
    for (std::string line; std::getline(file, line);) {
        // getline removes only the line feed, so a file with CR LF endings would leave a carriage
        // return in the last field.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto mark = reader.ReadLine(line);
        // Field 0 of the mark is the argument's key; a non-empty field 3 makes the argument
        // optional.
        if (mark && mark->kind == CSourceMarkReader::Named)
            rows.push_back(
                {className, mark->method, SourceMarkField(mark->text, 0), !SourceMarkField(mark->text, 3).empty()});
    }
    return true;
}

// A C++ string literal of the text.
std::string Literal(const std::string& text) {
    // Puts a backslash before quotes and backslashes only: a"b becomes "a\"b". Line breaks are not
    // escaped, and text read line by line holds no line feed.
    std::string literal = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            literal += '\\';
        literal += c;
    }
    return literal + "\"";
}

// The text depends on nothing but the rows and their order, so unchanged marks give the same bytes
// and main can compare whole files.
std::string TableSource(const std::vector<SRow>& rows) {
    std::ostringstream out;
    out << "// Written by ovnamedargs from the marked comments of the documented sources.\n"
           "#include \"binding/NamedArgumentMarks.h\"\n\n"
           "namespace {\n\nconstexpr SNamedArgumentMark kRows[] = {\n";
    for (const SRow& row : rows)
        out << "    {" << Literal(row.className) << ", " << Literal(row.method) << ", " << Literal(row.key) << ", "
            << (row.optional ? "true" : "false") << "},\n";
    out << "};\n\n} // namespace\n\n"
           "std::span<const SNamedArgumentMark> GetNamedArgumentMarks() {\n    return kRows;\n}\n";
    return out.str();
}

std::string ReadWhole(const std::filesystem::path& path) {
    // Binary, like the writing in main, so that the comparison sees the exact bytes.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ovnamedargs SOURCE_FOLDER OUTPUT\n");
        return 2;
    }
    const std::filesystem::path sourceFolder = argv[1];
    const std::filesystem::path output = argv[2];
    std::vector<SRow> rows;
    for (const SDocumentedSource& source : GetDocumentedSources()) {
        // One unreadable source stops the run before the output is touched, so an earlier table
        // stays whole.
        if (!ReadRows(sourceFolder / source.file, source.name, rows)) {
            std::fprintf(stderr, "ovnamedargs: cannot read %s\n", (sourceFolder / source.file).c_str());
            return 1;
        }
    }
    // An empty list would also produce an array without elements, which C++ does not allow.
    if (rows.empty()) {
        std::fprintf(stderr, "ovnamedargs: no named argument is documented under %s\n", sourceFolder.c_str());
        return 1;
    }
    // Orders by class, then by method. The sort is stable, so the arguments of one method keep the
    // order of their marks in the source.
    std::stable_sort(rows.begin(), rows.end(), [](const SRow& a, const SRow& b) {
        if (const int byClass = CompareMarkNames(a.className, b.className))
            return byClass < 0;
        return CompareMarkNames(a.method, b.method) < 0;
    });
    const std::string source = TableSource(rows);
    // Leaving an equal file alone keeps its modification time, which is what spares the rebuild.
    if (std::filesystem::exists(output) && ReadWhole(output) == source)
        return 0;
    std::error_code error;
    // The error is not examined: a bare file name has no parent folder to create, and a folder
    // that could not be made shows up as a failed write below.
    std::filesystem::create_directories(output.parent_path(), error);
    std::ofstream file(output, std::ios::binary | std::ios::trunc);
    file << source;
    // Flushing brings out a failed write before the exit status is chosen; a file that never
    // opened fails this test as well.
    if (!file.flush()) {
        std::fprintf(stderr, "ovnamedargs: cannot write %s\n", output.c_str());
        return 1;
    }
    return 0;
}
