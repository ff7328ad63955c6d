// The 4ft-style cedents of an imported task: the cedent element of "TaskSetting" names a DBA setting by its
// identifier, whose references name the partial cedents' DBA settings, whose references name the literals' DBA
// settings, each of which refers to the BBA setting with the attribute and its coefficient. One cedent type is
// rebuilt at a time: its bag, partial cedents, literals and classes of equivalence.

#include "import/pmml/PMMLModelLookups.h"
#include "import/pmml/PMMLReading.h"
#include "import/pmml/ZurImport.h"

#include "base/Texts.h"
#include "base/XMLUzel.h"
#include "model/OVAttribute.h"
#include "model/OVTask.h"
#include "model/tasks/OVFTCedentSettings.h"
#include "model/tasks/OVFTEquivalenceClass.h"
#include "persist/DBMessageText.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/DBAttribute.h"
#include "persist/tasks/DBFTCedentSettings.h"
#include "persist/tasks/DBTask.h"

#include <array>
#include <set>
#include <string_view>

namespace {

// The cedent element of "TaskSetting" of each cedent type that has 4ft-style cedents, by type identifier.
constexpr std::array<std::string_view, 9> kCedentElements = {
    "",
    "CedentSetting",
    "AntecedentSetting",
    "ConsequentSetting",
    "ConditionSetting",
    "FirstSetSetting",
    "SecondSetSetting",
    "AntecedentVarSetting",
    "ConsequentVarSetting",
};

// Identifier of the coefficient type whose literals must name a category. For other types
// ImportFTLiteralD does not look at the category text.
constexpr long kOneCategoryCoefficient = 2;

// The words of a literal's type and sign and the code rows they select; an empty text is the first.
struct SLiteralWord {
    std::string_view word;
    // Must not be 0, because FindLiteralWord returns 0 for a word it does not know.
    long nRow;
};
// The empty text and "Basic" both give row 1, so a literal without a type is a basic one.
constexpr SLiteralWord kLiteralTypes[] = {{"", 1}, {"Basic", 1}, {"Remaining", 2}};
// For example "Negative" gives row 2 and "Both" gives row 3, while an empty sign counts as
// "Positive", row 1.
constexpr SLiteralWord kLiteralSigns[] = {{"", 1}, {"Positive", 1}, {"Negative", 2}, {"Both", 3}};

// Compares without regard to case and returns the row of the first match, or 0 when there is none.
// Callers must test for 0 before they look up a code row with the result.
template <std::size_t N> long FindLiteralWord(const SLiteralWord (&words)[N], std::string_view text) {
    for (const SLiteralWord& word : words)
        if (CompareNoCase(word.word, text) == 0)
            return word.nRow;
    return 0;
}

// The texts of the "BASettingRef" children as they stand in the file, in document order.
CExtStringArray References(const CXMLUzel& setting) {
    // The position of a text in the result matters to the caller, which takes it as the order
    // number of a partial cedent.
    CSortXMLUzelNameArray refs;
    refs.SelectByName(setting.GetChildren(), "BASettingRef");
    CExtStringArray texts;
    for (int i = 0; i < refs.GetSize(); ++i)
        texts.Add(refs.GetUzel(i)->GetRawText());
    return texts;
}

} // namespace

// Imports the 4ft-style cedents for the types that the task's present bags have. A cedent element
// in the file whose type has no bag in the task is therefore not looked at.
bool CZurImport::ImportTaskCedentBags(COVTask& task, const CXMLUzel& taskSetting) {
    // Each cedent type of the task's bags once, in ascending order.
    std::set<long> cedentTypes;
    // The types are gathered before the first import because ImportFTCedentBagD deletes and makes
    // bags of this task, which must not happen while the array is being walked. Bags of the types
    // 3, 2 and 3 give the set {2, 3}, so type 3 is not rebuilt twice.
    CSortOVFTCedentBagSettingsArray& bags = task.GetCedentBags();
    for (int i = 0; i < bags.GetSize(); ++i)
        cedentTypes.insert(bags.GetAt(i)->GetCedentType()->GetID());
    // The first failure ends the loop, and types that were imported before it stay as they were
    // rebuilt.
    for (const long nCedentType : cedentTypes)
        if (!ImportFTCedentBagD(&task, nCedentType, taskSetting))
            return false;
    return true;
}

// Replaces the cedent of one type by that of the file: it finds the cedent's DBA setting, deletes
// the old bag, inserts a new one, and then inserts the partial cedents with their literals in the
// order of the references. It returns true without a change when the type or the file has no such
// cedent.
bool CZurImport::ImportFTCedentBagD(COVTask* pTask, long nCedentType, const CXMLUzel& taskSetting) {
    CDBCedentType* pCedentType = FindDBCedentType(nCedentType);
    // The range test protects the indexing below: with nine names the usable types are 1 to 8, as
    // the name at 0 is empty. A type beyond them, such as 12 of the tree attributes, is passed
    // over without an error.
    if (nCedentType <= 0 || nCedentType >= static_cast<long>(kCedentElements.size()) || pCedentType == nullptr)
        return true;
    // An empty identifier means that the file does not set this cedent, and the bag that the task
    // already has is kept.
    const std::string strCedentID = taskSetting.GetChildText(kCedentElements[static_cast<std::size_t>(nCedentType)]);
    if (strCedentID.empty())
        return true;
    const std::string& strTaskName = pTask->GetRecord()->m_strName;
    const CXMLUzel* pDBA = taskSetting.GetChild("DBASettings");
    if (pDBA == nullptr)
        return RecordError(
            FillMessage("(FTCedentBagD.001) ZurImport.FTCedentBagD - <DBASettings> tag not found (%s)", {strTaskName}));
    const CXMLUzel* pBBA = taskSetting.GetChild("BBASettings");
    if (pBBA == nullptr)
        return RecordError(
            FillMessage("(FTCedentBagD.001) ZurImport.FTCedentBagD - <BBASettings> tag not found (%s)", {strTaskName}));
    // The settings lists and the cedent's own setting are looked up before the old bag is touched,
    // so an error in finding them leaves the old cedent in place.
    const CXMLUzel* pCedent = FindSettingByID(*pDBA, "DBASetting", strCedentID);
    if (pCedent == nullptr)
        return RecordError(
            FillMessage("(FTCedentBagD.003) ZurImport.FTCedentBagD - <DBASetting> tag '%s' not found (%s)",
                        {strCedentID, strTaskName}));

    const std::string strCedentFailed = FillMessage("Error creating cedent for task '%s'", {strTaskName});
    // The old bag goes before the new one is made, so that the task does not hold two bags of this
    // type.
    COVFTCedentBagSettings* pOld = pTask->GetFTCedentBagSettings(pCedentType);
    if (pOld != nullptr) {
        // The object is freed only after its deletion has succeeded. When that fails, the object
        // is left alone and the import stops.
        if (!pOld->Delete())
            return RecordError(strCedentFailed);
        delete pOld;
    }
    auto* pBag = new COVFTCedentBagSettings(pTask, pCedentType, 0);
    // The lengths are read into the record before the insertion, so the stored row has them from
    // the start and needs no second store.
    if (!ReadLength(*pCedent, "MinimalLength", pBag->GetRecord()->m_nMinLen) ||
        !ReadLength(*pCedent, "MaximalLength", pBag->GetRecord()->m_nMaxLen)) {
        // A bag that was never inserted has its record released here before the object is deleted.
        // The branch for a failed Insert just deletes the object.
        pBag->ReleaseDBObject();
        delete pBag;
        return false;
    }
    if (!pBag->Insert()) {
        delete pBag;
        return RecordError(strCedentFailed);
    }

    // From here on the new bag is stored. A failure in a partial cedent or literal returns false
    // and does not take back what was already inserted.
    const CExtStringArray partials = References(*pCedent);
    // The place of the reference becomes the order of the partial cedent, counted from 0: three
    // references give the orders 0, 1 and 2.
    for (int nOrder = 0; nOrder < partials.GetSize(); ++nOrder) {
        const std::string& strPartialID = partials[nOrder];
        // Partial cedents are looked up in the same "DBASettings" list as the cedent itself. The
        // level of a setting follows from who refers to it and not from its element name.
        const CXMLUzel* pPartial = FindSettingByID(*pDBA, "DBASetting", strPartialID);
        if (pPartial == nullptr)
            return RecordError(
                FillMessage("(FTCedentD.001) ZurImport.FTCedentD - <DBASetting> tag '%s' not found (%s, %s)",
                            {strPartialID, strTaskName, strCedentID}));
        auto* pSettings = new COVFTCedentSettings(pTask, pCedentType, 0, pPartial->GetChildText("Name"), nOrder);
        // As with the bag, the lengths must be in the record before Insert, and a refused length
        // releases the record of the partial cedent that was never stored.
        if (!ReadLength(*pPartial, "MinimalLength", pSettings->GetRecord()->m_nMinLen) ||
            !ReadLength(*pPartial, "MaximalLength", pSettings->GetRecord()->m_nMaxLen)) {
            pSettings->ReleaseDBObject();
            delete pSettings;
            return false;
        }
        if (!pSettings->Insert()) {
            delete pSettings;
            return RecordError(FillMessage("Error creating partial cedent for task '%s'", {strTaskName}));
        }
        // A "type" that the code table does not have is no error here: the partial cedent keeps
        // the operation it was made with.
        if (auto* pBoolOp = FindCodeRowByNameAs<CDBBoolOpType>("tsBoolOpType", pPartial->GetAtributValue("type")))
            pSettings->SetBoolOpType(pBoolOp);
        // The operation is set after the insertion, so it needs a store of its own.
        if (!StoreChanges(*pSettings, "partial cedent of the task", strTaskName))
            return false;
        // The references of a partial cedent lead to literals. If cedent "1" refers to "2" and "2"
        // refers to "4", then "4" is read as a literal, and its own reference is looked up among
        // the BBA settings.
        const CExtStringArray literals = References(*pPartial);
        for (int i = 0; i < literals.GetSize(); ++i)
            if (!ImportFTLiteralD(pSettings, literals[i], strCedentID, strPartialID, *pDBA, *pBBA))
                return false;
    }
    return true;
}

// Makes one literal of a partial cedent from a DBA setting, which has the type, sign and class,
// and the BBA setting it refers to, which has the attribute and coefficient. The cedent's and
// partial cedent's identifiers serve the error texts alone.
bool CZurImport::ImportFTLiteralD(COVFTCedentSettings* pCedent, const std::string& strReference,
                                  const std::string& strCedentID, const std::string& strPartialID,
                                  const CXMLUzel& dbaSettings, const CXMLUzel& bbaSettings) {
    COVTask* pTask = pCedent->GetTask();
    const std::string& strTaskName = pTask->GetRecord()->m_strName;
    const CXMLUzel* pLiteral = FindSettingByID(dbaSettings, "DBASetting", strReference);
    if (pLiteral == nullptr)
        return RecordError(
            FillMessage("(FTLiteralD.001) ZurImport.FTLiteralD - <DBASetting> tag '%s' not found (%s, %s, %s)",
                        {strReference, strTaskName, strCedentID, strPartialID}));
    // Here the chain leaves the DBA settings: this identifier is looked up in the other list,
    // bbaSettings.
    const std::string strBBAID = pLiteral->GetChildText("BASettingRef");
    const CXMLUzel* pBBA = FindSettingByID(bbaSettings, "BBASetting", strBBAID);
    if (pBBA == nullptr)
        return RecordError(
            FillMessage("(FTLiteralD.002) ZurImport.FTLiteralD - <BBASetting> tag '%s' not found (%s, %s, %s)",
                        {strBBAID, strTaskName, strCedentID, strPartialID}));
    const std::string strAttribute = pBBA->GetChildText("FieldRef");
    // The attribute is found by its name for this task, and a name that is not found ends the
    // import of the whole cedent.
    COVAttribute* pAttribute = FindTaskAttribute(*pTask, strAttribute);
    if (pAttribute == nullptr)
        return RecordError(
            FillMessage("(FTLiteralD.003) ZurImport.FTLiteralD - attribute '%s' not found (%s, %s, %s, %s)",
                        {strAttribute, strTaskName, strCedentID, strPartialID, strBBAID}));

    // Everything is checked before the literal is made: a literal that is never stored would leave its record
    // behind.
    const CXMLUzel* pCoefficient = pBBA->GetChild("Coefficient");
    if (pCoefficient == nullptr)
        return RecordError(
            FillMessage("(FTLiteralD.004) ZurImport.FTLiteralD - <Coefficient> tag not found (%s, %s, %s, %s)",
                        {strTaskName, strCedentID, strPartialID, strBBAID}));
    const std::string strType = pCoefficient->GetChildText("Type");
    // Unlike the operation of a partial cedent, the coefficient type has no default: an unknown
    // name is refused.
    auto* pCoefficientType = FindCodeRowByNameAs<CDBFTCoefficientType>("tsCoefficientType", strType);
    if (pCoefficientType == nullptr)
        return RecordError(
            FillMessage("(FTLiteralD.005) ZurImport.FTLiteralD - unknown coefficient type '%s' (%s, %s, %s, %s)",
                        {strType, strTaskName, strCedentID, strPartialID, strBBAID}));
    // Stays null for coefficient types other than kOneCategoryCoefficient, and that null later
    // tells the code to leave out the category step.
    COVCategory* pCategory = nullptr;
    if (pCoefficientType->GetID() == kOneCategoryCoefficient) {
        const std::string strCategory = pCoefficient->GetChildText("Category");
        // An empty category gets an error text of its own, apart from that of a category which the
        // attribute does not have.
        if (strCategory.empty())
            return RecordError(FillMessage("(FTLiteralD.006) ZurImport.FTLiteralD - no category defined for "
                                           "coefficient type of 'One category' (%s, %s, %s, %s)",
                                           {strTaskName, strCedentID, strPartialID, strBBAID}));
        pCategory = FindAttributeCategory(*pAttribute, strCategory);
        if (pCategory == nullptr)
            return RecordError(
                FillMessage("(FTLiteralD.006) ZurImport.FTLiteralD - category '%s' not found in '%s' "
                            "for coefficient type of 'One category' (%s, %s, %s, %s)",
                            {strCategory, pAttribute->GetName(), strTaskName, strCedentID, strPartialID, strBBAID}));
    }
    const std::string strLiteralType = pLiteral->GetChildText("LiteralType");
    const long nLiteralType = FindLiteralWord(kLiteralTypes, strLiteralType);
    // An empty type has already become row 1, so 0 here means a word that is in the file but not
    // in the table.
    if (nLiteralType == 0)
        return RecordError(
            FillMessage("(FTLiteralD.007) ZurImport.FTLiteralD - unknown literal type '%s' for %s (%s, %s, %s, %s)",
                        {strLiteralType, pAttribute->GetName(), strTaskName, strCedentID, strPartialID, strBBAID}));
    const std::string strSign = pLiteral->GetChildText("LiteralSign");
    const long nSign = FindLiteralWord(kLiteralSigns, strSign);
    if (nSign == 0)
        return RecordError(
            FillMessage("(FTLiteralD.008) ZurImport.FTLiteralD - unknown literal sign '%s' for %s (%s, %s, %s, %s)",
                        {strSign, pAttribute->GetName(), strTaskName, strCedentID, strPartialID, strBBAID}));

    // The attribute, coefficient type, category and words are valid by now. Only the lengths can
    // still be refused before the insertion, and they need the literal's record to be read into.
    auto* pSettings = new COVFTLiteralSettings(pCedent, pAttribute, -1);
    pSettings->SetCoefficientType(pCoefficientType);
    if (!ReadLength(*pCoefficient, "MinimalLength", pSettings->GetRecord()->m_nMinLen) ||
        !ReadLength(*pCoefficient, "MaximalLength", pSettings->GetRecord()->m_nMaxLen)) {
        // The literal was never inserted, so its record is released here before the object goes.
        pSettings->ReleaseDBObject();
        delete pSettings;
        return false;
    }
    // Both numbers are known not to be 0 here. The type and the sign go into the record before
    // Insert, so that they are stored with the new row.
    pSettings->GetRecord()->m_pLiteralType = FindDBFTLiteralType(nLiteralType);
    pSettings->GetRecord()->SetGaceType(FindDBFTGaceType(nSign));
    if (!pSettings->Insert()) {
        // The text is taken before the literal is deleted, because the message still needs it
        // afterwards.
        const std::string strText = pSettings->GetLiteralText();
        delete pSettings;
        return RecordError(FillMessage("Error creating literal '%s'", {strText}));
    }
    // The category is set on the stored literal: setting it counts one use of the category, as storing a literal
    // that already had it would count another.
    if (pCategory != nullptr) {
        pSettings->SetOneCategory(pCategory);
        if (!StoreChanges(*pSettings, "literal", pSettings->GetLiteralText()))
            return false;
    }

    // The class of equivalence is optional, and a literal without one is complete at this point.
    const std::string strClass = pLiteral->GetChildText("EquivalenceClass");
    if (strClass.empty())
        return true;
    // The search covers the classes of this partial cedent alone. Two literals of one partial
    // cedent that both name "A" can share a class, while "A" in another partial cedent is looked
    // up in that one's own list.
    auto* pClass = static_cast<COVFTEquivalenceClass*>(pCedent->GetEquivalenceClasses().FindName(strClass));
    if (pClass == nullptr) {
        pClass = new COVFTEquivalenceClass(pCedent, strClass);
        // A new class must be inserted before the literal refers to it. When that fails the class
        // is deleted, but the literal, which is already stored, stays without a class.
        if (!pClass->Insert()) {
            delete pClass;
            return RecordError(FillMessage("Error creating class of equivalence '%s'", {strClass}));
        }
    }
    pSettings->SetClassOfEquivalence(pClass);
    // Stores the reference to the class, which was set after the literal's insertion.
    return StoreChanges(*pSettings, "literal", pSettings->GetLiteralText());
}
