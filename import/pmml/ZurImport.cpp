#include "import/pmml/ZurImport.h"

#include "base/AppLog.h"
#include "base/MessageBoxes.h"
#include "base/ProgressService.h"
#include "base/QuietMode.h"
#include "base/Texts.h"
#include "base/TimeLog.h"
#include "base/XMLSimpleParser.h"
#include "import/pmml/PMMLDocument.h"
#include "model/OVTask.h"
#include "persist/DBMessageText.h"

namespace {

// The task readers in the order the frame calls them, with the frame's text for a task that failed after it was
// made.
struct STaskReader {
    bool (CZurImport::*read)(const CXMLSimpleParser&, bool, COVDataTable*, COVTask*&);
    const char* failedText;
};

constexpr STaskReader kTaskReaders[] = {
    {&CZurImport::ImportFTTask, "(ZurImport.ImportPMML.001) ZurImport.ImportPMML - error importing 4ft-task (%s, %s)"},
    {&CZurImport::ImportCFTask, "(ZurImport.ImportPMML.002) ZurImport.ImportPMML - error importing CF-task (%s, %s)"},
    {&CZurImport::ImportETTask,
     "(ZurImport.ImportPMML.003) ZurImport.ImportPMML - error importing ETree-task (%s, %s)"},
    {&CZurImport::ImportMCTask,
     "(ZurImport.ImportPMML.004) ZurImport.ImportPMML - error importing MCluster-task (%s, %s)"},
};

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
    std::string strError;
    if (!LoadPMMLDocument(pathNameSrc, pathNameAlias, parser, strError))
        return RecordError(strError);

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
    std::string strError;
    return ApplyAliasFile(lines, pathNameAlias, strError) || RecordError(strError);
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
