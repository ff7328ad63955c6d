// The ETree task of a PMML decision-tree model, read inside the task reader frame: the tree parameters of the
// container extension, the attribute cedents from the partial groups (which replace the default "Attributes"
// only when there are any), the class attribute into the class literal that insertion made, the tree limits and
// the condition.

#include "import/pmml/PMMLModelLookups.h"
#include "import/pmml/PMMLReading.h"
#include "import/pmml/ZurImport.h"
#include "import/pmml/ZurImportAttributeGroups.h"
#include "import/pmml/ZurImportTaskFrame.h"

#include "base/XMLSimpleParser.h"
#include "base/XMLUzel.h"
#include "model/OVAttribute.h"
#include "model/tasks/OVTaskET.h"
#include "persist/DBMessageText.h"
#include "persist/tasks/DBTaskET.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Identifier of the condition's cedent type. ImportFTCedentBagD uses it as an index into its
// element names, where 4 selects "ConditionSetting".
constexpr long kConditionCedent = 4;
// The cedent type whose partial cedents ImportETAntecedentD clears and refills from the file.
constexpr long kETAttribute = 12;
constexpr long kETClass = 13;
// Identifier of the binarize row that a literal gets when its "BinarizeType" text is empty.
constexpr long kBinarizeNone = 1;

// The tree parameters that the container extension sets, each when its text is not empty.
struct SETWhole {
    std::string_view element;
    // A pointer to member, so that one loop can write different fields of the record. A further
    // whole number needs a new row in the table and no new code.
    std::int32_t CDBTaskET::*field;
};
constexpr SETWhole kETWholes[] = {
    {"ETTaskParamSplitAttributesMax", &CDBTaskET::m_nSplitAttributesMax},
    {"ETTaskParamTreeDepthMax", &CDBTaskET::m_nTreeDepthMax},
    {"ETTaskParamTreeCountMax", &CDBTaskET::m_nTreeCountMax},
};
struct SETFlag {
    std::string_view element;
    bool CDBTaskET::*field;
};
constexpr SETFlag kETFlags[] = {
    {"ETTaskParamFullDepthTreesOnly", &CDBTaskET::m_bFullDepthTreesOnly},
    {"ETTaskParamStoreDecisionTrees", &CDBTaskET::m_bStoreDecisionTrees},
};

// The decimal limits of "InterestMeasureSetting", each 0 when empty and refused when no number.
struct SETLimit {
    std::string_view element;
    double CDBTaskET::*field;
    // Format text whose single %s is filled with the text that could not be read.
    const char* error;
};
constexpr SETLimit kETLimits[] = {
    {"NodePurityMin", &CDBTaskET::m_dNodePurityMin,
     "(ETTask.050) ZurImport.ETTask.ETQuantifier - could not read NodePurityMin value (%s)"},
    {"TreeQualityMin", &CDBTaskET::m_dTreeQualityMin,
     "(ETTask.070) ZurImport.ETTask.ETQuantifier - could not read TreeQualityMin value (%s)"},
    {"SplitSignificanceAlpha", &CDBTaskET::m_dSplitSignificanceAlpha,
     "(ETTask.080) ZurImport.ETTask.ETQuantifier - could not read SplitSignificanceAlpha value (%s)"},
};

// The frame calls its task makers with the group before the data table, while this constructor
// takes the table first, hence the swapped arguments.
COVTask* NewETTask(const std::string& strName, COVTaskGroup* pGroup, COVDataTable* pDataTable) {
    return new COVTaskET(strName, pDataTable, pGroup);
}

// Writes straight into the task's procedure record and stores nothing itself. The cast holds
// because the frame in ImportETTask pairs this function with NewETTask, which makes a COVTaskET.
bool ReadETExtension(CZurImport& importer, COVTask& task, const CXMLUzel& extension) {
    CDBTaskET& record = *static_cast<COVTaskET&>(task).GetProcedureRecord();
    // An empty text leaves the field as it was in the record. A refused number ends the reading at
    // once, with the fields of earlier rows already changed.
    for (const SETWhole& whole : kETWholes)
        if (const std::string text = extension.GetChildText(whole.element);
            !text.empty() && !importer.ReadWhole32(whole.element, text, record.*whole.field))
            return false;
    // Flags have no failing case: a non-empty text that IsYes does not accept switches the flag
    // off.
    for (const SETFlag& flag : kETFlags)
        if (const std::string text = extension.GetChildText(flag.element); !text.empty())
            record.*flag.field = CZurImport::IsYes(text);
    return true;
}

} // namespace

// Rebuilds the attribute cedents of the tree task. A missing "ETAttributesSettings" is an error,
// an element without partial groups keeps the cedents the task has, and otherwise the old ones are
// deleted and made anew from the groups.
bool CZurImport::ImportETAntecedentD(COVTaskET& task, const CXMLUzel& taskSetting) {
    const CXMLUzel* pSettings = taskSetting.GetChild("ETAttributesSettings");
    if (pSettings == nullptr)
        return RecordError(FillMessage(
            "(ETAntecedent.001) ZurImport.ETTask - <ETAttributesSettings> tag not found (%s)", {task.GetName()}));
    // The groups are selected before anything is deleted. Deleting first would cost the task its
    // default cedent when the file has no group to put in its place.
    CSortXMLUzelNameArray groups;
    if (!groups.SelectByName(pSettings->GetChildren(), "ETPartialGroupSettings"))
        return true;
    // The class cedents are a list of their own and stay.
    DeleteObjectArray(task.GetCedentList(FindDBCedentType(kETAttribute)));
    // The helper deals with the groups and their cedents. The lambda turns one
    // "ETAttributeSetting" into a literal of the cedent it is handed, and returns false once it
    // has recorded an error.
    return ImportAttributeGroups<COVETCedentSettings>(
        *this, task, kETAttribute, groups, "ETAttributeSetting", true, "Error creating partial cedent for task '%s'",
        [this, &task](COVETCedentSettings& cedent, const CXMLUzel& setting) {
            // The setting's and the cedent's identifiers serve the error texts alone and do not
            // affect the literal.
            const std::string strID = setting.GetAtributValue("id");
            const std::string strCedentID = std::to_string(cedent.GetRecord()->GetID());
            const std::string strAttribute = setting.GetChildText("FieldRef");
            COVAttribute* pAttribute = FindTaskAttribute(task, strAttribute);
            if (pAttribute == nullptr)
                return RecordError(
                    FillMessage("(ETAntecedent.002) ZurImport.ETAntecedentD - attribute '%s' not found (%s, %s, %s)",
                                {strAttribute, task.GetName(), strCedentID, strID}));
            // An empty text and an unknown word are treated differently: the empty one selects the
            // row kBinarizeNone, while a word that the code table does not have is refused.
            const std::string strBinarize = setting.GetChildText("BinarizeType");
            auto* pBinarize =
                strBinarize.empty()
                    ? FindDBAttributeBinarizeType(kBinarizeNone)
                    : FindCodeRowByNameAs<CDBAttributeBinarizeType>("tsQuantityBinarizeType", strBinarize);
            if (pBinarize == nullptr)
                return RecordError(FillMessage(
                    "(ETAntecedent.002) ZurImport.ETAntecedentD - unknown binarize type name (%s, %s, %s, %s)",
                    {strBinarize, task.GetName(), strCedentID, strID}));
            // Made after both the attribute and the binarize row are known, so the error returns
            // above have no literal to release. From here on InsertImportedLiteral deals with it,
            // and its result is the lambda's.
            auto* pLiteral = new COVETLiteralSettings(&cedent, pAttribute, pBinarize, -1);
            return InsertImportedLiteral(*this, pLiteral, pLiteral->GetDisplayText());
        });
}

// Fills the class literal that the task already has and makes no new one. All lookups come before
// the first change, so an unknown attribute or category leaves that literal as it was.
bool CZurImport::ImportETClassD(COVTaskET& task, const CXMLUzel& taskSetting) {
    const CXMLUzel* pSettings = taskSetting.GetChild("ClassAttributeSettings");
    if (pSettings == nullptr)
        return RecordError(FillMessage("(ETClass.001) ZurImport.ETTask - <ClassAttributeSettings> tag not found (%s)",
                                       {task.GetName()}));
    COVETLiteralSettings* pClass = task.GetClassLiteralSettings();
    const CXMLUzel* pSetting = pSettings->GetChild("ClassAttributeSetting");
    // Without a "ClassAttributeSetting", or without a class literal to put it in, there is nothing
    // to do, and the import goes on without an error.
    if (pSetting == nullptr || pClass == nullptr)
        return true;
    const std::string strID = pSetting->GetAtributValue("id");
    const std::string strCedentID = std::to_string(pClass->GetCedent()->GetRecord()->GetID());
    const std::string strAttribute = pSetting->GetChildText("FieldRef");
    COVAttribute* pAttribute = FindTaskAttribute(task, strAttribute);
    if (pAttribute == nullptr)
        return RecordError(FillMessage("(ETClass.002) ZurImport.ETClassD - attribute '%s' not found (%s, %s, %s)",
                                       {strAttribute, task.GetName(), strCedentID, strID}));
    // The category is optional. An empty text leaves pCategory null and the literal gets its
    // attribute alone, but a category that is named must exist in that attribute.
    const std::string strCategory = pSetting->GetChildText("Category");
    COVCategory* pCategory = nullptr;
    if (!strCategory.empty()) {
        pCategory = FindAttributeCategory(*pAttribute, strCategory);
        if (pCategory == nullptr)
            return RecordError(FillMessage("(ETClass.003) ZurImport.ETClassD - category '%s' not found in '%s' for "
                                           "coefficient type of 'One category' (%s, %s, %s)",
                                           {strCategory, pAttribute->GetName(), task.GetName(), strCedentID, strID}));
    }
    // The category was looked up in this attribute, so the attribute is set first and the category
    // after it.
    pClass->SetLiteralAttribute(pAttribute);
    if (pCategory != nullptr)
        pClass->SetCategory(pCategory);
    // The literal is already in the database, so its changes are stored and no insertion is made.
    return StoreChanges(*pClass, "class attribute of the task", task.GetName());
}

// Reads the tree limits into the procedure record and stores the task once at the end. Without
// "InterestMeasureSetting" the record keeps its values and nothing is stored here.
bool CZurImport::ImportETLimits(COVTaskET& task, const CXMLUzel& taskSetting) {
    const CXMLUzel* pSetting = taskSetting.GetChild("InterestMeasureSetting");
    if (pSetting == nullptr)
        return true;
    CDBTaskET& record = *task.GetProcedureRecord();
    // Each value goes directly into the record. With "0.8" for NodePurityMin and "abc" for
    // TreeQualityMin, the record already holds 0.8 when the second row fails with "(ETTask.070)
    // ... (abc)", and the store below is not reached.
    for (const SETLimit& limit : kETLimits) {
        const std::string text = pSetting->GetChildText(limit.element);
        if (!ReadDecimalNumber(text, record.*limit.field))
            return RecordError(FillMessage(limit.error, {text}));
    }
    // The text goes to ReadWhole32 even when it is empty, unlike the whole numbers of the
    // extension, which are skipped then.
    if (!ReadWhole32("NodeFreqMin", pSetting->GetChildText("NodeFreqMin"), record.m_nNodeFreqMin))
        return false;
    // An empty text keeps the flag as the record has it, so a file that leaves the element out
    // does not switch the test off.
    if (const std::string text = pSetting->GetChildText("PerformChiSqTest"); !text.empty())
        record.m_bPerformChiSqTest = IsYes(text);
    return StoreChanges(task, "task", task.GetName());
}

// Hands the frame what is particular to the tree task: the names, the two functions and the reader
// of "TaskSetting". The frame's result is returned unchanged.
bool CZurImport::ImportETTask(const CXMLSimpleParser& parser, bool bRequired, COVDataTable* pDataTable,
                              COVTask*& pTask) {
    // The model element, the task names and the functions for making the task and reading its
    // extension. NewETTask and ReadETExtension must stay together, as the second casts to the type
    // that the first makes.
    static const STaskReaderFrame kFrame = {
        "ETreeModel", "ETTask", "ImportETTask", &NewETTask, &ReadETExtension,
    };
    return RunTaskReaderFrame(
        *this, kFrame, parser, bRequired, pDataTable, pTask, [this](COVTask& task, const CXMLUzel& taskSetting) {
            auto& etTask = static_cast<COVTaskET&>(task);
            // The steps run from left to right and the first that returns false skips the rest.
            // The condition comes last and may be absent: ImportFTCedentBagD returns true when
            // "ConditionSetting" is empty.
            return ImportETAntecedentD(etTask, taskSetting) && ImportETClassD(etTask, taskSetting) &&
                   ImportETLimits(etTask, taskSetting) && ImportFTCedentBagD(&task, kConditionCedent, taskSetting);
        });
}
