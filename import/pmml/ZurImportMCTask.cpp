// The MCluster task of a PMML clustering model, read inside the task reader frame: the clustering parameters of
// the container extension, the attribute groups (which replace the default "Attributes" only when there are
// any) with their weighted attributes, the target cluster counts, the cluster limits and the condition.

#include "import/pmml/PMMLModelLookups.h"
#include "import/pmml/PMMLReading.h"
#include "import/pmml/ZurImport.h"
#include "import/pmml/ZurImportAttributeGroups.h"
#include "import/pmml/ZurImportTaskFrame.h"

#include "base/XMLSimpleParser.h"
#include "base/XMLUzel.h"
#include "model/OVAttribute.h"
#include "model/tasks/OVTaskMC.h"
#include "persist/DBMessageText.h"
#include "persist/tasks/DBTaskMC.h"

#include <span>
#include <string>
#include <string_view>

namespace {

// The cedent type of the condition, which ImportFTCedentBagD reads from "ConditionSetting".
constexpr long kConditionCedent = 4;
// The cedent type given to the helper that makes the partial cedents of the attribute groups.
constexpr long kMCAttribute = 14;

// The whole numbers that a setter of the task takes, each when its text is not empty.
struct SMCWhole {
    std::string_view element;
    // Setters of the task and not fields of a record, so that one loop can serve both tables
    // below, whichever element the texts come from.
    void (COVTaskMC::*set)(long);
};
constexpr SMCWhole kMCExtensionWholes[] = {
    {"MCTaskParamIterationCountMax", &COVTaskMC::SetIterationCountMax},
    {"MCTaskParamRandSeedInit", &COVTaskMC::SetRandSeedInit},
    {"MCTaskParamClusterCountMax", &COVTaskMC::SetClusterCountMax},
};
// These are read from "TargetSettings" in "TaskSetting", not from the container extension, but go
// through the same SetWholes.
constexpr SMCWhole kMCTargetWholes[] = {
    {"TargetClusterMin", &COVTaskMC::SetTargetClusterMin},
    {"TargetClusterMax", &COVTaskMC::SetTargetClusterMax},
};

// The code-table words of the container extension, each required when the extension is there.
struct SMCCodeWord {
    std::string_view element;
    // Name of the code table in which the element's text is looked up.
    const char* table;
    const char* error;
    // Takes the base row type, so that setters for rows of different code tables fit into one
    // table.
    void (COVTaskMC::*set)(CDBCodeTableRow*);
};
constexpr SMCCodeWord kMCCodeWords[] = {
    {"MCTaskParamMCAlgorithmType", "tsMCAlgorithmType",
     "(MCTask.050) ZurImport.MCTask.MCAlgorithmType - unknown name (%s)", &COVTaskMC::SetMCAlgorithmType},
    {"MCTaskParamMCDistanceType", "tsMCDistanceType",
     "(MCTask.051) ZurImport.MCTask.MCDistanceType - unknown name (%s)", &COVTaskMC::SetMCDistanceType},
};

// Calls the setter for each row with a non-empty text. It stops at the first text that is no
// usable number, and setters called before that keep their effect.
bool SetWholes(CZurImport& importer, COVTaskMC& task, const CXMLUzel& element, std::span<const SMCWhole> wholes) {
    for (const SMCWhole& whole : wholes)
        if (const std::string text = element.GetChildText(whole.element); !text.empty()) {
            // The number is read as 32 bits and widened to long for the setter. The setter is
            // called after a successful reading, so it never gets the 0 that stands here at first
            // in place of a refused text.
            std::int32_t value = 0;
            if (!importer.ReadWhole32(whole.element, text, value))
                return false;
            (task.*whole.set)(value);
        }
    return true;
}

// As for the ETree task, the constructor wants the data table before the group, so the frame's
// arguments are swapped.
COVTask* NewMCTask(const std::string& strName, COVTaskGroup* pGroup, COVDataTable* pDataTable) {
    return new COVTaskMC(strName, pDataTable, pGroup);
}

// Sets the algorithm and distance types first, then the whole numbers. An unknown word ends the
// reading before any of the numbers is looked at.
bool ReadMCExtension(CZurImport& importer, COVTask& task, const CXMLUzel& extension) {
    auto& mcTask = static_cast<COVTaskMC&>(task);
    for (const SMCCodeWord& word : kMCCodeWords) {
        const std::string text = extension.GetChildText(word.element);
        // Looked up as the base row type, because the table to search is known only from the row
        // of kMCCodeWords.
        CDBCodeTableRow* pRow = FindCodeRowByNameAs<CDBCodeTableRow>(word.table, text);
        if (pRow == nullptr)
            return importer.RecordError(FillMessage(word.error, {text}));
        (mcTask.*word.set)(pRow);
    }
    return SetWholes(importer, mcTask, extension, kMCExtensionWholes);
}

} // namespace

// Rebuilds the attribute groups of the clustering task. "MCAttributesSettings" must be there, but
// without a group in it the default cedents stay, as the deletion comes after the test for groups.
bool CZurImport::ImportMCAntecedentD(COVTaskMC& task, const CXMLUzel& taskSetting) {
    const CXMLUzel* pSettings = taskSetting.GetChild("MCAttributesSettings");
    if (pSettings == nullptr)
        return RecordError(FillMessage(
            "(MCAntecedent.001) ZurImport.MCTask - <MCAttributesSettings> tag not found (%s)", {task.GetName()}));
    CSortXMLUzelNameArray groups;
    if (!groups.SelectByName(pSettings->GetChildren(), "MCAttributeGroupSetting"))
        return true;
    // Empties the list of MC cedents before the helper fills it. Here the list is asked for
    // without a cedent type, while the ETree task picks its list by type.
    DeleteObjectArray(task.GetMCCedentList());
    return ImportAttributeGroups<COVMCCedentSettings>(
        *this, task, kMCAttribute, groups, "MCAttributeSetting", true, "Error creating partial cedent for task '%s'",
        [this, &task](COVMCCedentSettings& cedent, const CXMLUzel& setting) {
            const std::string strAttribute = setting.GetChildText("FieldRef");
            // The attribute must be known to the task. The identifiers in the message below are
            // there to help find the setting in the file.
            COVAttribute* pAttribute = FindTaskAttribute(task, strAttribute);
            if (pAttribute == nullptr)
                return RecordError(
                    FillMessage("(MCAntecedent.002) ZurImport.MCAntecedentD - attribute '%s' not found (%s, %s, %s)",
                                {strAttribute, task.GetName(), std::to_string(cedent.GetRecord()->GetID()),
                                 setting.GetAtributValue("id")}));
            // Checked before the literal is made, so that a refused one leaves no record behind.
            const std::string strCenter = setting.GetChildText("MCCenterType");
            auto* pCenter = FindCodeRowByNameAs<CDBMCCenterType>("tsMCCenterType", strCenter);
            if (pCenter == nullptr)
                return RecordError(
                    FillMessage("(MCAntecedent.003) ZurImport.MCAntecedentD - unknown MCCenter type '%s' (%s, %s, %s)",
                                {strCenter, task.GetName(), cedent.GetRecord()->m_strName, pAttribute->GetName()}));
            // The weight is checked here and read further down. A refusal must come before the
            // literal exists, since this return releases nothing.
            if (!CheckDecimalFits("Weight", setting.GetChildText("Weight")))
                return false;
            auto* pLiteral = new COVMCLiteralSettings(&cedent, pAttribute, -1);
            // Set before the insertion below, so that the center type, like the fraction flag and
            // the weight, is part of the literal when it is first stored.
            pLiteral->GetRecord()->SetCenterType(pCenter);
            // An empty text leaves the flag as the new literal has it.
            if (const std::string text = setting.GetChildText("CategoryFractionFlag"); !text.empty())
                pLiteral->SetCategoryFraction(IsYes(text));
            // A weight that is no number is passed over.
            const std::string strWeight = setting.GetChildText("Weight");
            // SetWeight is called only with a number that was read: "2.5" sets 2.5, while an empty
            // text keeps the weight that the literal was made with.
            if (double dWeight = 0.0; !strWeight.empty() && ReadDecimalNumber(strWeight, dWeight))
                pLiteral->SetWeight(dWeight);
            // The helper inserts the finished literal, and nothing here uses the pointer
            // afterwards.
            return InsertImportedLiteral(*this, pLiteral, pLiteral->GetDisplayText());
        });
}

// The element itself is required, but each of its two counts may be empty and then keeps the
// task's value. The counts are set on the task, and no store is made here.
bool CZurImport::ImportMCTargetSettings(COVTaskMC& task, const CXMLUzel& taskSetting) {
    const CXMLUzel* pTarget = taskSetting.GetChild("TargetSettings");
    if (pTarget == nullptr)
        return RecordError(FillMessage("(MCTargetSettings.001) ZurImport.MCTask - <TargetSettings> tag not found (%s)",
                                       {task.GetName()}));
    return SetWholes(*this, task, *pTarget, kMCTargetWholes);
}

// Sets the cluster limits and stores the task. Without "InterestMeasureSetting" it returns true
// and leaves the limits as they are.
bool CZurImport::ImportMCLimits(COVTaskMC& task, const CXMLUzel& taskSetting) {
    const CXMLUzel* pSetting = taskSetting.GetChild("InterestMeasureSetting");
    if (pSetting == nullptr)
        return true;
    // Both counts are read into locals before either is set. If FreqTotalMin is "100" and
    // FreqClusterMin is refused, the task keeps both of its old values.
    std::int32_t nFreqTotalMin = 0;
    std::int32_t nFreqClusterMin = 0;
    if (!ReadWhole32("FreqTotalMin", pSetting->GetChildText("FreqTotalMin"), nFreqTotalMin) ||
        !ReadWhole32("FreqClusterMin", pSetting->GetChildText("FreqClusterMin"), nFreqClusterMin))
        return false;
    task.SetFreqTotalMin(nFreqTotalMin);
    task.SetFreqClusterMin(nFreqClusterMin);
    const std::string strRatio = pSetting->GetChildText("IntraExtraDistanceRatioMax");
    double dRatio = 0.0;
    // By now the two counts are set on the task. A ratio that cannot be read still fails the
    // import before the store below, and the message shows the refused text.
    if (!ReadDecimalNumber(strRatio, dRatio))
        return RecordError(FillMessage(
            "(MCTask.062) ZurImport.MCTask.MCQuantifier - could not read IntraExtraDistanceRatioMax value (%s)",
            {strRatio}));
    task.SetIntraExtraDistanceRatioMax(dRatio);
    // One store covers the three limits set above.
    return StoreChanges(task, "task", task.GetName());
}

bool CZurImport::ImportMCTask(const CXMLSimpleParser& parser, bool bRequired, COVDataTable* pDataTable,
                              COVTask*& pTask) {
    // ReadMCExtension casts the task to COVTaskMC, so it must be paired with NewMCTask, which
    // makes one.
    static const STaskReaderFrame kFrame = {
        "MClusterModel", "MCTask", "ImportMCTask", &NewMCTask, &ReadMCExtension,
    };
    // The frame's result is passed on as it is, and the lambda adds the part that reads
    // "TaskSetting" of a clustering task.
    return RunTaskReaderFrame(
        *this, kFrame, parser, bRequired, pDataTable, pTask, [this](COVTask& task, const CXMLUzel& taskSetting) {
            auto& mcTask = static_cast<COVTaskMC&>(task);
            // The four steps stop at the first failure. The target counts come before the limits,
            // whose store is made on the same task, and the condition comes last and may be absent
            // from the file.
            return ImportMCAntecedentD(mcTask, taskSetting) && ImportMCTargetSettings(mcTask, taskSetting) &&
                   ImportMCLimits(mcTask, taskSetting) && ImportFTCedentBagD(&task, kConditionCedent, taskSetting);
        });
}
