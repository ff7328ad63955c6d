#include "import/pmml/PMMLDocument.h"

#include "base/ProgressService.h"
#include "base/StringArrays.h"
#include "base/TextFiles.h"
#include "base/TimeLog.h"
#include "base/XMLSimpleParser.h"

#include <filesystem>
#include <system_error>

namespace {

// A PMML file of tasks and dictionaries is a few hundred kilobytes; the parser holds the whole text several times
// over and scans it once per nesting level.
constexpr std::uintmax_t kMaxImportFileBytes = 64u * 1024u * 1024u;

// The messages keep their paths as they are: a path may hold a "%".
std::string WithPath(const char* before, const std::string& path, const char* after) {
    return before + path + after;
}

bool ReadImportFile(const std::string& path, CExtStringArray& lines) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return !error && size <= kMaxImportFileBytes && LoadTextFile(path, lines);
}

// Every occurrence of the old text, left to right, without reading the replacement again.
void ReplaceInLines(CExtStringArray& lines, const std::string& strOld, const std::string& strNew) {
    if (strOld.empty())
        return;
    for (int i = 0; i < lines.GetSize(); ++i) {
        std::string& line = lines[i];
        std::string replaced;
        std::size_t from = 0;
        for (std::size_t at = line.find(strOld); at != std::string::npos; at = line.find(strOld, from)) {
            replaced.append(line, from, at - from);
            replaced += strNew;
            from = at + strOld.size();
        }
        if (from == 0)
            continue;
        replaced.append(line, from);
        line = std::move(replaced);
    }
}

} // namespace

bool ApplyAliasFile(CExtStringArray& lines, const std::string& pathNameAlias, std::string& strError) {
    const CTimeLogScope timeLog("CheckAlias", true);
    CExtStringArray aliases;
    if (!LoadTextFile(pathNameAlias, aliases)) {
        strError = WithPath("(General.002) Could not find the alias file '", pathNameAlias, "'!");
        return false;
    }
    for (int i = 1; i < aliases.GetSize(); ++i) {
        const std::string& alias = aliases[i];
        const std::size_t tab = alias.find('\t');
        if (tab == std::string::npos)
            continue;
        const std::size_t secondTab = alias.find('\t', tab + 1);
        const std::string strOld =
            alias.substr(tab + 1, secondTab == std::string::npos ? std::string::npos : secondTab - tab - 1);
        ReplaceInLines(lines, strOld, alias.substr(0, tab));
    }
    return true;
}

bool LoadPMMLDocument(const std::string& pathNameSrc, const std::string& pathNameAlias, CXMLSimpleParser& parser,
                      std::string& strError) {
    CProgressLevel loading("Loading and parsing", 2);
    const CTimeLogScope loadingLog("Loading and parsing", true);
    CExtStringArray lines;
    if (!ReadImportFile(pathNameSrc, lines)) {
        strError = WithPath("(General.001) Error reading the import file '", pathNameSrc, "'");
        return false;
    }
    if (!pathNameAlias.empty() && !ApplyAliasFile(lines, pathNameAlias, strError))
        return false;
    loading.Step();
    parser.CreateRootUzel();
    if (!parser.ParseLines(lines)) {
        // The parser refuses declarations such as a DOCTYPE without a text of its own.
        strError = parser.GetLastError().empty()
                       ? WithPath("(General.003) Error parsing the import file '", pathNameSrc, "'")
                       : parser.GetLastError();
        return false;
    }
    loading.Step();
    return true;
}
