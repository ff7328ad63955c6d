#include "import/pmml/ZurImport.h"

#include "base/AppLog.h"
#include "base/MessageBoxes.h"
#include "base/ProgressService.h"
#include "base/QuietMode.h"
#include "base/Texts.h"
#include "base/TextFiles.h"
#include "base/TimeLog.h"
#include "base/XMLSimpleParser.h"
#include "model/OVTask.h"
#include "persist/DBMessageText.h"

#include <filesystem>
#include <system_error>

namespace {

// A PMML file of tasks and dictionaries is a few hundred kilobytes; the parser holds the whole text several times
// over and scans it once per nesting level, so a file far beyond any real one is refused before it is read.
constexpr std::uintmax_t kMaxImportFileBytes = 64u * 1024u * 1024u;

// The task readers in the order the frame calls them, with the frame's text for a task that failed after it was
// made.
struct STaskReader {
    bool (CZurImport::*read)(const CXMLSimpleParser&, bool, COVDataTable*, COVTask*&);
    const char* failedText;
};

constexpr STaskReader kTaskReaders[] = {
    {&CZurImport::ImportFTTask, "(ZurImport.ImportPMML.001) ZurImport.ImportPMML - error importing 4ft-task (%s, %s)"},
};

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

CZurImport::CZurImport() = default;

bool CZurImport::IsYes(std::string_view text) {
    return CompareNoCase(text, "Yes") == 0;
}

bool CZurImport::RecordError(const std::string& strText, bool bShow) {
    if (bShow && !g_bQuietMode)
        ShowErrorMessage(strText);
    m_errors.Add(strText);
    return false;
}

bool CZurImport::ImportPMML(const std::string& pathNameSrc, const std::string& pathNameAlias, bool bImportTasks,
                            bool bCheckPrimaryKeyUnique) {
    CProgressLevel progress(pathNameSrc, bImportTasks ? 5 : 4);
    const CTimeLogScope timeLog("ImportPMML - " + pathNameSrc, true);
    CXMLSimpleParser parser;
    {
        CProgressLevel loading("Loading and parsing", 2);
        const CTimeLogScope loadingLog("Loading and parsing", true);
        CExtStringArray lines;
        if (!ReadImportFile(pathNameSrc, lines))
            return RecordError(FillMessage("(General.001) Error reading the import file '%s'", {pathNameSrc}));
        if (!pathNameAlias.empty() && !CheckAlias(lines, pathNameAlias))
            return false;
        loading.Step();
        parser.CreateRootUzel();
        if (!parser.ParseLines(lines)) {
            // The parser refuses declarations such as a DOCTYPE without a text of its own.
            const std::string& strError = parser.GetLastError();
            return RecordError(strError.empty()
                                   ? FillMessage("(General.003) Error parsing the import file '%s'", {pathNameSrc})
                                   : strError);
        }
        loading.Step();
    }

    progress.Step();
    if (!ImportDatabaseDictionary(parser, false))
        return false;
    progress.Step();
    if (!ImportDataDictionary(parser, false))
        return false;
    progress.Step();
    std::string strTableName;
    COVDataTable* pDataTable = nullptr;
    if (!LookupDataTable(strTableName, pDataTable, true, bCheckPrimaryKeyUnique, parser) ||
        !ImportTransformationDictionary(parser, false, pDataTable))
        return false;
    progress.Step();

    if (bImportTasks) {
        CProgressLevel taskImport("Task Import", 0);
        for (const STaskReader& reader : kTaskReaders) {
            COVTask* pTask = nullptr;
            if ((this->*reader.read)(parser, false, pDataTable, pTask))
                continue;
            if (pTask != nullptr) {
                RecordError(FillMessage(reader.failedText, {pTask->GetName(), pathNameSrc}));
                // A task whose deletion failed is still in the model, which keeps owning it.
                if (pTask->Delete())
                    delete pTask;
            }
            return false;
        }
        progress.Step();
    }
    parser.DeleteTree();
    return true;
}

bool CZurImport::CheckAlias(CExtStringArray& lines, const std::string& pathNameAlias) {
    const CTimeLogScope timeLog("CheckAlias", true);
    CExtStringArray aliases;
    if (!LoadTextFile(pathNameAlias, aliases))
        return RecordError(FillMessage("(General.002) Could not find the alias file '%s'!", {pathNameAlias}));
    // The first line is a heading; each further one is the replacement, a tab and the text to replace.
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

void CZurImport::ReportErrors() const {
    if (m_errors.GetSize() == 0)
        return;
    WriteAppLogEmptyLine();
    WriteAppLog("ZurImport -- some errors encountered during import:");
    for (int i = 0; i < m_errors.GetSize(); ++i)
        WriteAppLog("\t" + m_errors[i]);
    if (!g_bQuietMode)
        ShowErrorMessage("Some errors encountered during import!");
}
