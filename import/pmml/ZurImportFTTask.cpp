// The 4ft task of a PMML association model, read inside the task reader frame: the task is made with its
// defaults, handed to the import frame at once, given the program's own parameters, and then its quantifiers and
// cedents are replaced by those of the file. The task's row is marked valid only after a complete reading.

#include "import/pmml/PMMLReading.h"
#include "import/pmml/ZurImport.h"
#include "import/pmml/ZurImportTaskFrame.h"

#include "base/Texts.h"
#include "base/XMLSimpleParser.h"
#include "base/XMLUzel.h"
#include "model/OVTask.h"
#include "model/tasks/OVTaskFT.h"
#include "persist/DBMessageText.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/tasks/DBTask.h"
#include "persist/tasks/DBTaskFT.h"

namespace {

// Identifier of the value type that a threshold gets when the file gives no type or one that the
// code table does not have.
constexpr long kAbsoluteNumber = 4;

// The standard's name of the share of a rule's antecedent rows that also satisfy its succedent, a/(a+b), which is
// the program's p-implication; the texts then name the quantifier by its key.
constexpr std::string_view kConfidence = "Confidence";
constexpr std::string_view kConfidenceQuantifier = "PImplication";

// The task's flags that the container extension sets, each in the task's row or its 4ft row.
struct SFTFlag {
    std::string_view element;
    // In each row of the table one of the two pointers is set and the other is null.
    // ReadFTExtension tests taskFlag first and uses procedureFlag when that is null.
    bool CDBTaskFT::*procedureFlag;
    bool CDBTask::*taskFlag;
};
constexpr SFTFlag kFTFlags[] = {
    {"FTTaskParamProlong100AFlag", &CDBTaskFT::m_bProlong100A, nullptr},
    {"FTTaskParamProlong100SFlag", &CDBTaskFT::m_bProlong100S, nullptr},
    {"FTTaskParamPrimeCheckMinLen", nullptr, &CDBTask::m_bPrimeCheckMinLen},
    {"FTTaskParamPrimeCheck", nullptr, &CDBTask::m_bPrimeCheck},
    {"FTTaskParamIncludeSymetricFlag", &CDBTaskFT::m_bIncludeSymetric, nullptr},
};

// Sets the missings type and the flags on the task without storing them. It returns true in all
// cases, since a word it does not know is passed over and not refused.
bool ReadFTExtension(CZurImport& /*importer*/, COVTask& task, const CXMLUzel& extension) {
    auto& ftTask = static_cast<COVTask4ft&>(task);
    // An unknown name gives a null row, and the task then keeps the missings type it has.
    if (auto* pMissings =
            FindCodeRowByNameAs<CDBMissingsType>("tsMissingsType", extension.GetChildText("FTMissingsType")))
        ftTask.SetMissingsType(pMissings);
    for (const SFTFlag& flag : kFTFlags) {
        const std::string text = extension.GetChildText(flag.element);
        // An empty text keeps the flag's present value, whereas a text that IsYes does not accept
        // would switch it off.
        if (text.empty())
            continue;
        // Picks the row that holds the flag. A flag of the 4ft row is skipped when the task has no
        // procedure record.
        if (flag.taskFlag != nullptr)
            ftTask.GetRecord()->*flag.taskFlag = CZurImport::IsYes(text);
        else if (ftTask.GetProcedureRecord() != nullptr)
            ftTask.GetProcedureRecord()->*flag.procedureFlag = CZurImport::IsYes(text);
    }
    return true;
}

// Here the constructor takes the arguments in the frame's own order, group before data table,
// unlike those of the ETree and MCluster tasks.
COVTask* NewFTTask(const std::string& strName, COVTaskGroup* pGroup, COVDataTable* pDataTable) {
    return new COVTask4ft(strName, pGroup, pDataTable);
}

} // namespace

// Replaces the task's quantifiers by the thresholds of the file. Each threshold is read and
// checked in full, then inserted, then given its values and stored. A failure stops the loop and
// leaves the quantifiers inserted before it.
bool CZurImport::ImportFTQuantifiers(COVTaskFT& task, const CXMLUzel& taskSetting) {
    // The default quantifiers go before the file is looked at, so a file without
    // "InterestMeasureSetting" gives a task with no quantifiers.
    DeleteObjectArray(task.GetQuantifiers());
    const CXMLUzel* pSetting = taskSetting.GetChild("InterestMeasureSetting");
    if (pSetting == nullptr)
        return true;
    CSortXMLUzelNameArray thresholds;
    thresholds.SelectByName(pSetting->GetChildren(), "InterestMeasureThreshold");
    for (int i = 0; i < thresholds.GetSize(); ++i) {
        const CXMLUzel& measure = *thresholds.GetUzel(i);
        std::string strName = measure.GetChildText("InterestMeasure");
        // The comparison ignores case, so "confidence" is also looked up as "PImplication". Other
        // names go to the code table as they stand.
        if (CompareNoCase(strName, kConfidence) == 0)
            strName = kConfidenceQuantifier;
        auto* pType = FindCodeRowByNameAs<CDBFTQuantifierType>("tsQuantifierType", strName);
        if (pType == nullptr)
            return RecordError(
                FillMessage("(4ftTask.050) ZurImport.4ftTask.FTQuantifier - unknown quantifier name (%s)", {strName}));
        // The element must be there, as it carries the value and may carry the value's type as an
        // attribute.
        const CXMLUzel* pThreshold = measure.GetChild("Threshold");
        if (pThreshold == nullptr)
            return RecordError(FillMessage(
                "(4ftTask.060) ZurImport.4ftTask.FTQuantifier - no threshold value specified (%s)", {strName}));
        double dThreshold = 0.0;
        if (!ReadDecimalNumber(pThreshold->GetRawText(), dThreshold))
            return RecordError(FillMessage("(4ftTask.060) ZurImport.4ftTask.FTQuantifier - could not read the "
                                           "quantifier threshold value (%s, %s)",
                                           {strName, pThreshold->GetRawText()}));
        // The value type comes from the "type" attribute, or if that is empty from
        // "ThresholdType". If neither text names a row, the absolute number is taken and no error
        // is recorded.
        std::string strValueType = pThreshold->GetAtributValue("type");
        if (strValueType.empty())
            strValueType = measure.GetChildText("ThresholdType");
        auto* pValueType = FindCodeRowByNameAs<CDBFTQuantifierValueType>("tsFTQuantifierValueType", strValueType);
        if (pValueType == nullptr)
            pValueType = FindDBFTQuantifierValueType(kAbsoluteNumber);
        double dSignificance = 0.0;
        // This check must come before the reading below, which forgives a failure. A level that
        // the check refuses ends the import and does not turn into 0.
        if (!CheckDecimalFits("SignificanceLevel", measure.GetChildText("SignificanceLevel")))
            return false;
        // A level that cannot be read counts as 0. The assignment makes sure of that, whatever the
        // failed reading left in the variable.
        if (!ReadDecimalNumber(measure.GetChildText("SignificanceLevel"), dSignificance))
            dSignificance = 0.0;
        const std::string strCompare = measure.GetChildText("CompareType");
        // The compare type has no default, so an unknown one is refused, in contrast to the value
        // type above.
        auto* pCompare = FindCodeRowByNameAs<CDBCompareType>("tsCompareType", strCompare);
        if (pCompare == nullptr)
            return RecordError(FillMessage("(4ftTask.070) ZurImport.4ftTask.FTQuantifier - unknown quantifiers "
                                           "value compare type (%s, %s)",
                                           {strName, strCompare}));
        // The order stands in an extension of the measure. Without it the order is 0, and with it
        // the text must be a whole number.
        const CXMLUzel* pOrder = FindExtension(measure, "Order");
        std::int32_t nOrder = 0;
        if (pOrder != nullptr && !ReadWhole32("Order", pOrder->GetText(), nOrder))
            return false;
        // Made after the last check of the input, so the returns above have no quantifier to free.
        auto* pQuantifier = new COVFTQuantifierSettings(&task.GetQuantifiers(), task.GetRecord(), pType, pCompare,
                                                        pValueType, 0, nOrder);
        if (!pQuantifier->Insert()) {
            delete pQuantifier;
            return RecordError(FillMessage("Error creating quantifier for task '%s'", {task.GetName()}));
        }
        // The threshold and significance are set on a quantifier that is already inserted, so the
        // store that follows is needed to save them.
        pQuantifier->SetThresholdAndSignificance(dThreshold, dSignificance);
        if (!StoreChanges(*pQuantifier, "quantifier of the task", task.GetName()))
            return false;
    }
    return true;
}

bool CZurImport::ImportFTTask(const CXMLSimpleParser& parser, bool bRequired, COVDataTable* pDataTable,
                              COVTask*& pTask) {
    // The frame gets the names that mark this kind of model and task, and the two functions that
    // go with them. Both functions deal with a COVTask4ft.
    static const STaskReaderFrame kFrame = {
        "AssociationModel", "4ftTask", "ImportFTTask", &NewFTTask, &ReadFTExtension,
    };
    return RunTaskReaderFrame(*this, kFrame, parser, bRequired, pDataTable, pTask,
                              [this](COVTask& task, const CXMLUzel& taskSetting) {
                                  // The quantifiers come first, and the cedents are not read if
                                  // they fail. The cedent step goes through the types of the
                                  // task's own bags, where the ETree and MCluster tasks ask for
                                  // the condition alone.
                                  return ImportFTQuantifiers(static_cast<COVTaskFT&>(task), taskSetting) &&
                                         ImportTaskCedentBags(task, taskSetting);
                              });
}
