// The CF task of a PMML CF model, read inside the task reader frame: the default quantifiers give way to the
// file's thresholds, the condition is read as the 4ft tasks read their cedents, and the partial groups replace
// the default CF partial cedent "Attributes".

#include "import/pmml/PMMLModelLookups.h"
#include "import/pmml/PMMLReading.h"
#include "import/pmml/ZurImport.h"
#include "import/pmml/ZurImportAttributeGroups.h"
#include "import/pmml/ZurImportTaskFrame.h"

#include "base/XMLSimpleParser.h"
#include "base/XMLUzel.h"
#include "model/OVAttribute.h"
#include "model/tasks/OVTaskCF.h"
#include "persist/DBMessageText.h"
#include "persist/tasks/DBCFSettings.h"

#include <string>

namespace {

// Fills a CF task from its task setting element in place of the defaults it was created with. The
// frame runner gets a factory and a callback; the callback reads the quantifiers first, then the
// condition, then the CF attribute groups, and a false from one step keeps the later ones from
// running. The step that fails records the error, so its callers pass the false on without a
// message of their own. Quantifiers and CF cedents are cleared before the file's own are added,
// and a quantifier or literal object is made only once the values it needs have been read.
constexpr long kCFAttribute = 9;

// Matches the factory slot of the reader frame, which is why the group comes before the data table
// here, while the COVTaskCF constructor takes them the other way round.
COVTask* NewCFTask(const std::string& strName, COVTaskGroup* pGroup, COVDataTable* pDataTable) {
    return new COVTaskCF(strName, pDataTable, pGroup);
}

// A decimal value of the threshold that must read when it is given; the error names the quantifier and the text.
bool ReadCheckedDecimal(CZurImport& importer, const CXMLUzel& threshold, const char* element, const char* error,
                        const std::string& strQuantifier, double& value) {
    // The raw text is kept in a local because the error message has to quote it when it does not
    // read as a number.
    const std::string text = threshold.GetChildText(element);
    return ReadDecimalNumber(text, value) || importer.RecordError(FillMessage(error, {strQuantifier, text}));
}

// A code-table word of the threshold that must name an entry; the error names the quantifier and the text.
template <class Row>
Row* FindThresholdWord(CZurImport& importer, const std::string& text, const char* table, const char* error,
                       const std::string& strQuantifier) {
    // A null result means the error is already recorded, so callers only test the pointer and
    // return false; recording again would list the same problem twice.
    auto* pRow = FindCodeRowByNameAs<Row>(table, text);
    if (pRow == nullptr)
        importer.RecordError(FillMessage(error, {strQuantifier, text}));
    return pRow;
}

} // namespace

// Turns one threshold element into one stored quantifier. All texts are read and all code words
// resolved first, so a bad threshold returns before any object exists. The basic values then go
// into the record before Insert, and the histogram and step settings follow through setters and a
// second store.
bool CZurImport::ImportCFQuantifier(COVTaskCF& task, const CXMLUzel& threshold, bool bPrimary) {
    // The measure name picks the quantifier type and also serves as the label in the later error
    // messages, so it is resolved before anything else.
    const std::string strName = threshold.GetChildText("InterestMeasure");
    auto* pType = FindCodeRowByNameAs<CDBCFQuantifierType>("tsCFQuantifierType", strName);
    if (pType == nullptr)
        return RecordError(
            FillMessage("(CFTask.050) ZurImport.CFTask.CFQuantifier - unknown quantifier name (%s)", {strName}));
    std::int32_t nFromCol = 0;
    std::int32_t nToCol = 0;
    if (!ReadWhole32("FromCol", threshold.GetChildText("FromCol"), nFromCol) ||
        !ReadWhole32("ToCol", threshold.GetChildText("ToCol"), nToCol))
        return false;
    // The histogram word may stand under either of two element names. HistogramValueType wins when
    // it has text; FrequencyValueType is looked at only when the first is absent or empty.
    std::string strHistogram = threshold.GetChildText("HistogramValueType");
    if (strHistogram.empty())
        strHistogram = threshold.GetChildText("FrequencyValueType");
    auto* pHistogram = FindThresholdWord<CDBCFQuantifierHistogramValueType>(
        *this, strHistogram, "tsCFQuantifierHistogramValueType",
        "(CFTask.080) ZurImport.CFTask.CFQuantifier - unknown DBCFQuantifierHistogramValueType name (%s, %s)", strName);
    if (pHistogram == nullptr)
        return false;
    auto* pCompare = FindThresholdWord<CDBCompareType>(
        *this, threshold.GetChildText("CompareType"), "tsCompareType",
        "(CFTask.090) ZurImport.CFTask.CFQuantifier - unknown compare type (%s, %s)", strName);
    if (pCompare == nullptr)
        return false;
    double dValue = 0.0;
    // A number too large for its column is an error, but a text that is no number at all is
    // accepted and counts as 0. The range check therefore has to come first, as the fallback below
    // would otherwise hide an oversized value.
    if (!CheckDecimalFits("Value", threshold.GetChildText("Value")))
        return false;
    if (!ReadDecimalNumber(threshold.GetChildText("Value"), dValue))
        dValue = 0.0;
    auto* pValueType = FindThresholdWord<CDBCFQuantifierValueType>(
        *this, threshold.GetChildText("ValueType"), "tsCFQuantifierValueType",
        "(CFTask.100) ZurImport.CFTask.CFQuantifier - unknown value type (%s, %s)", strName);
    if (pValueType == nullptr)
        return false;

    // The step settings count only when the threshold says how its steps are counted.
    const bool bSteps = threshold.GetChild("StepCountType") != nullptr;
    // These stay null and 0 without a StepCountType element. The same bSteps flag guards their use
    // after the insert, so the null pointers never reach the setters.
    CDBCFQuantifierStepCountType* pStepCount = nullptr;
    CDBCFQuantifierStepSizeType* pStepSize = nullptr;
    double dStepSize = 0.0;
    if (bSteps) {
        pStepCount = FindThresholdWord<CDBCFQuantifierStepCountType>(
            *this, threshold.GetChildText("StepCountType"), "tsCFQuantifierStepCountType",
            "(CFTask.110) ZurImport.CFTask.CFQuantifier - unknown StepCountType (%s, %s)", strName);
        if (pStepCount == nullptr ||
            !ReadCheckedDecimal(*this, threshold, "StepSize",
                                "(CFTask.120) ZurImport.CFTask.CFQuantifier - could not read the StepSize value "
                                "(%s, %s)",
                                strName, dStepSize))
            return false;
        pStepSize = FindThresholdWord<CDBCFQuantifierStepSizeType>(
            *this, threshold.GetChildText("StepSizeType"), "tsCFQuantifierStepSizeType",
            "(CFTask.130) ZurImport.CFTask.CFQuantifier - unknown StepSizeType (%s, %s)", strName);
        if (pStepSize == nullptr)
            return false;
    }

    // The normalisation of the primary measure is taken over when the file switches it on.
    const CXMLUzel* pNormalize = threshold.GetChild("PrimaryIMNormalizeFlag");
    double dNormalizeMin = 0.0;
    double dNormalizeMax = 0.0;
    // Both bounds must read as soon as the flag element is present, even when its text is not a
    // yes. The first bound that fails ends the check, so only one error is recorded.
    if (pNormalize != nullptr &&
        (!ReadCheckedDecimal(*this, threshold, "PrimaryIMNormalizeMin",
                             "(CFTask.150) ZurImport.CFTask.CFQuantifier - could not read the PrimaryIMNormalizeMin "
                             "value (%s, %s)",
                             strName, dNormalizeMin) ||
         !ReadCheckedDecimal(*this, threshold, "PrimaryIMNormalizeMax",
                             "(CFTask.160) ZurImport.CFTask.CFQuantifier - could not read the PrimaryIMNormalizeMax "
                             "value (%s, %s)",
                             strName, dNormalizeMax)))
        return false;

    // The order is optional and stays 0 without the extension; an extension that is present must
    // hold a whole number.
    const CXMLUzel* pOrder = FindExtension(threshold, "Order");
    std::int32_t nOrder = 0;
    if (pOrder != nullptr && !ReadWhole32("Order", pOrder->GetText(), nOrder))
        return false;
    // From here on no value can be refused any more, so the failed insert below is the one path
    // that has to delete the object.
    auto* pQuantifier = new COVCFQuantifierSettings(&task, pType, pCompare, pValueType, 0, nOrder);
    CDBCFQuantifierSettings& record = *pQuantifier->GetRecord();
    record.m_nFromCol = nFromCol;
    record.m_nToCol = nToCol;
    record.m_dValuePar = dValue;
    record.m_bPrimaryIM = bPrimary;
    // Without a yes the two bounds are dropped, although they were read above, and the record
    // keeps what the constructor gave it.
    if (pNormalize != nullptr && IsYes(pNormalize->GetText())) {
        record.m_bPrimaryIMNormalize = true;
        record.m_dPrimaryIMNormalizeMin = dNormalizeMin;
        record.m_dPrimaryIMNormalizeMax = dNormalizeMax;
    }
    // On failure the object is deleted here; after a successful insert it must not be, since the
    // task's quantifier is then in use.
    if (!pQuantifier->Insert()) {
        delete pQuantifier;
        return RecordError(FillMessage("Error creating quantifier for task '%s'", {task.GetName()}));
    }
    // These values are set after the row was inserted, so they reach the database only through the
    // StoreChanges call at the end.
    pQuantifier->SetHistogramValueType(pHistogram);
    if (bSteps) {
        pQuantifier->SetStepCountType(pStepCount);
        pQuantifier->SetStepSize(dStepSize);
        pQuantifier->SetStepSizeType(pStepSize);
    }
    return StoreChanges(*pQuantifier, "quantifier of the task", task.GetName());
}

bool CZurImport::ImportCFQuantifiers(COVTaskCF& task, const CXMLUzel& taskSetting) {
    // The defaults that insertion made go whether or not the file has thresholds.
    DeleteObjectArray(task.GetCFQuantifiers());
    // A task setting without this element is valid: the task ends up with no quantifiers and the
    // import goes on.
    const CXMLUzel* pSetting = taskSetting.GetChild("InterestMeasureSetting");
    if (pSetting == nullptr)
        return true;
    // One primary flag for every quantifier of the task.
    const CXMLUzel* pExtension = FindExtension(taskSetting, "Orveda");
    // A missing extension counts as not primary. With three thresholds and a yes here, all three
    // quantifiers are marked primary.
    const bool bPrimary = pExtension != nullptr && IsYes(pExtension->GetChildText("PrimaryIMFlag"));
    CSortXMLUzelNameArray thresholds;
    thresholds.SelectByName(pSetting->GetChildren(), "InterestMeasureThreshold");
    for (int i = 0; i < thresholds.GetSize(); ++i)
        if (!ImportCFQuantifier(task, *thresholds.GetUzel(i), bPrimary))
            return false;
    return true;
}

bool CZurImport::ImportCFCedentBagD(COVTaskCF& task, const CXMLUzel& taskSetting) {
    // The element is looked up before the default cedents are deleted, so a file without it is
    // refused while the task still has them.
    const CXMLUzel* pSettings = taskSetting.GetChild("CFAttributesSettings");
    if (pSettings == nullptr)
        return RecordError(FillMessage(
            "(CFCedentBagD.001) ZurImport.CFCedentBagD - <CFAttributesSettings> tag not found (%s)", {task.GetName()}));
    DeleteObjectArray(task.GetCFCedents());
    CSortXMLUzelNameArray groups;
    groups.SelectByName(pSettings->GetChildren(), "CFPartialGroupSetting");
    // The lambda turns one attribute setting into one literal of the cedent it is handed. Its
    // false result reports an attribute the task cannot find or a literal that could not be
    // inserted.
    return ImportAttributeGroups<COVCFCedentSettings>(
        *this, task, kCFAttribute, groups, "CFAttributeSetting", false, "Error creating partial cedent for task'%s'",
        [this, &task](COVCFCedentSettings& cedent, const CXMLUzel& setting) {
            const std::string strAttribute = setting.GetChildText("FieldRef");
            COVAttribute* pAttribute = FindTaskAttribute(task, strAttribute);
            if (pAttribute == nullptr)
                return RecordError(
                    FillMessage("(CFLiteralD.002) ZurImport.CFLiteralD - attribute '%s' not found (%s, %s)",
                                {strAttribute, task.GetName(), cedent.GetRecord()->m_strName}));
            auto* pLiteral = new COVCFLiteralSettings(&cedent, pAttribute, -1);
            return InsertImportedLiteral(*this, pLiteral, pLiteral->GetLiteralDisplayText());
        });
}

bool CZurImport::ImportCFTask(const CXMLSimpleParser& parser, bool bRequired, COVDataTable* pDataTable,
                              COVTask*& pTask) {
    static const STaskReaderFrame kFrame = {
        "CFDelvoModel", "CFTask", "ImportCFTask", &NewCFTask, nullptr,
    };
    return RunTaskReaderFrame(
        *this, kFrame, parser, bRequired, pDataTable, pTask, [this](COVTask& task, const CXMLUzel& taskSetting) {
            // The cast relies on kFrame naming NewCFTask as its factory, which creates a
            // COVTaskCF. A frame with another factory would make it undefined behaviour.
            auto& cfTask = static_cast<COVTaskCF&>(task);
            return ImportCFQuantifiers(cfTask, taskSetting) && ImportTaskCedentBags(task, taskSetting) &&
                   ImportCFCedentBagD(cfTask, taskSetting);
        });
}
