// The splits and branches of an ETree hypothesis's forest: how they link when loaded, their labels and texts, and
// the test of one data row against a branch.

#include "model/hypotheses/OVETForest.h"

#include "base/Numbers.h"
#include "base/Texts.h"
#include "model/OVAttribute.h"
#include "model/OVCategory.h"
#include "model/OVMetabase.h"
#include "model/TagOVObjectMap.h"
#include "model/hypotheses/HypothesisValueTexts.h"
#include "model/hypotheses/OVHypothesisET.h"
#include "model/tasks/OVTaskET.h"
#include "persist/data/DBCategory.h"
#include "persist/data/RecordMessages.h"

namespace {

// Searches only the categories of the given attribute. A null attribute or record gives null, so
// callers can pass on the result of a failed search unchecked.
COVCategory* FindCategory(const COVAttribute* pAttribute, const CDBCategory* pRecord) {
    return pAttribute != nullptr && pRecord != nullptr
               ? static_cast<COVCategory*>(FindWrapByDBObject(pAttribute->GetCategories(), pRecord))
               : nullptr;
}

// The model's category of the row, found through the attribute that owns the row.
COVCategory* FindCategory(const CDBCategory* pRecord) {
    // This test has to come first, because the attribute is read from the record below.
    if (pRecord == nullptr) {
        return nullptr;
    }
    return FindCategory(
        static_cast<COVAttribute*>(FindWrapByDBObject(g_OVMetabase.GetAttributes(), pRecord->m_pAttribute)), pRecord);
}

// A record is looked up only among the categories of the task's class attribute. If it is not
// found there, the result is null; the complement is used only when there is no record at all.
COVCategory* ClassCategoryOf(const COVTaskET& task, const CDBCategory* pRecord) {
    if (pRecord != nullptr) {
        return FindCategory(task.GetClassAttribute(), pRecord);
    }
    // The complement is entry 1 of the class literal's category list, and it counts only while the
    // literal has a chosen category.
    const COVETLiteralSettings* pClass = task.GetClassLiteralSettings();
    return pClass != nullptr && pClass->GetCategory() != nullptr ? pClass->GetCategories().GetAt(1) : nullptr;
}

// Compares by the comparison row of the branch: 1 the same category, 2 to 5 by order numbers, 6 another one.
bool CompareCategories(long nCompareType, const COVCategory& row, const COVCategory& branch) {
    // The row's category stands on the left. With order 2 for the row and 3 for the branch, types
    // 2, 3 and 6 hold and 1, 4 and 5 do not. Types 1 and 6 compare addresses, so both arguments
    // must be the model's own category objects, not copies. An unknown type accepts nothing.
    switch (nCompareType) {
    case 1:
        return &row == &branch;
    case 2:
        return row.GetOrder() < branch.GetOrder();
    case 3:
        return row.GetOrder() <= branch.GetOrder();
    case 4:
        return row.GetOrder() > branch.GetOrder();
    case 5:
        return row.GetOrder() >= branch.GetOrder();
    case 6:
        return &row != &branch;
    default:
        return false;
    }
}

} // namespace

std::string ETAttributeText(const COVAttribute* pAttribute) {
    return pAttribute != nullptr ? pAttribute->GetLiteralName() : "?";
}

std::string ETCategoryText(const COVCategory* pCategory) {
    return pCategory != nullptr ? pCategory->GetName() : "?";
}

std::string ETRatioText(long nPart, long nWhole) {
    // Both counts are converted before the division, as whole numbers would drop the fraction: 30
    // of 40 gives 0.750, not 0. The test for 0 keeps the division defined.
    return nWhole == 0 ? "-" : FormatDouble(static_cast<double>(nPart) / static_cast<double>(nWhole), 3);
}

// ---- split

COVETSplit::COVETSplit(COVHypothesisET* pHypothesis, COVETBranch* pParentBranch, CDBETSplit* pRecord)
    : CDBWrap(pRecord), m_pHypothesis(pHypothesis), m_pParentBranch(pParentBranch),
      m_pLiteral(FindLiteralSettingsByRecord<COVETCedentSettings>(pHypothesis->GetETTask().GetETAttributeCedents(),
                                                                  pRecord->m_pLiteral)) {}

// If a branch refuses, the split's own row is not touched. Each branch deletes its child splits in
// turn, so the subtree goes from the bottom up.
bool COVETSplit::Delete() {
    return DeleteObjectArray(m_branches) && CDBWrap::Delete();
}

// A child split also stands in the hypothesis's splits, but here only the parent branch's list
// decides.
bool COVETSplit::IsValid() const {
    if (m_pParentBranch != nullptr) {
        return IsInModelArray(m_pParentBranch->GetChildSplits(), this);
    }
    return m_pHypothesis != nullptr && IsInModelArray(m_pHypothesis->GetSplits(), this);
}

bool COVETSplit::GetParam(std::string& strText, std::string_view strName) {
    if (strName.empty() || CompareNoCase(strName, "Name") == 0) {
        strText = GetText();
        return true;
    }
    if (CompareNoCase(strName, "IsTopLevel") == 0) {
        strText = IsRootSplit() ? "Y" : "N";
        return true;
    }
    return CDBWrap::GetParam(strText, strName);
}

bool COVETSplit::GetArray(CExtObArray*& pArray, std::string_view strName) {
    CTagOVObjectArrayMap arrays("ZurExport.OVFTCedentPar.Array");
    arrays.AddArray("ETBranch", &m_branches);
    return arrays.FindArray(strName, pArray);
}

bool COVETSplit::GetReferencedObjects(CExtObArray& objects) {
    CDBWrap::GetReferencedObjects(objects);
    if (m_pParentBranch != nullptr) {
        objects.Add(m_pParentBranch);
    }
    if (m_pLiteral != nullptr) {
        objects.Add(m_pLiteral);
    }
    return true;
}

// A child split enters two lists: the hypothesis's, which owns it, and the parent branch's, which
// only refers to it.
void COVETSplit::Attach() {
    m_pHypothesis->AddSplit(this);
    if (m_pParentBranch != nullptr) {
        AddToModelArray(m_pParentBranch->GetChildSplits(), this);
    }
}

// Must mirror Attach. A split left in the parent branch's list would remain there as a dangling
// pointer once the object is freed.
void COVETSplit::Detach() {
    m_pHypothesis->RemoveSplit(this);
    if (m_pParentBranch != nullptr) {
        RemoveFromModelArray(m_pParentBranch->GetChildSplits(), this);
    }
}

// Loading runs depth first: each branch creates its child splits, which come back here for their
// own branches, until a branch has no child rows. The first failure ends the loop, and nothing is
// detached here.
bool COVETSplit::InitFromDB() {
    Attach();
    const CSortDBChildArray<CDBETBranch>& branches = GetRecord()->m_branches;
    for (int i = 0; i < branches.GetSize(); ++i) {
        if (!InitModelObject(new COVETBranch(this, branches.GetAt(i)))) {
            return false;
        }
    }
    return true;
}

// The prefix climbs through parent branch and split up to the root. Stored level and index count
// from 0 and are shown from 1: level 1, index 0 under "L1.S2.B3" gives "L1.S2.B3.L2.S1". The casts
// match the %d of the format.
std::string COVETSplit::GetLabel() const {
    const std::string strPrefix = m_pParentBranch != nullptr ? m_pParentBranch->GetLabel() + "." : std::string();
    return FormatRecordMessage("%sL%d.S%d", strPrefix.c_str(), static_cast<int>(GetRecord()->m_nSplitLevel + 1),
                               static_cast<int>(GetRecord()->m_nSplitIndex + 1));
}

// The quality is the record's quality count over the rows reaching the split, so 30 of 40 reads
// 0.750, and a split reached by no rows shows "-".
std::string COVETSplit::GetText() const {
    const long nFrequency = GetFrequency();
    return GetLabel() + ": " + ETAttributeText(GetAttribute()) +
           ": Significance: " + ValueText(GetRecord()->m_dSplitSignificanceCoef, 3) +
           ", Branch Frequency: " + std::to_string(nFrequency) +
           ", Branch Quality: " + ETRatioText(GetRecord()->m_nFreqQuality, nFrequency);
}

// A root split has no branch to take the count from, so it reads the hypothesis's detail, which
// must exist by then.
long COVETSplit::GetFrequency() const {
    return m_pParentBranch != nullptr ? m_pParentBranch->GetFreqBranch() : m_pHypothesis->GetDetail()->m_nFreqTree;
}

// Null when no literal settings were found for the record; the texts then show "?" and the
// branches of the split accept no row.
COVAttribute* COVETSplit::GetAttribute() const {
    return m_pLiteral != nullptr ? m_pLiteral->GetAttribute() : nullptr;
}

// ---- branch

COVETBranch::COVETBranch(COVETSplit* pSplit, CDBETBranch* pRecord)
    : CDBWrap(pRecord), m_pSplit(pSplit), m_pCategory(FindCategory(pRecord->m_pBranchCategory)),
      m_pClassCategory(ClassCategoryOf(pSplit->GetHypothesis()->GetETTask(), pRecord->m_pClassCategory)) {
    // The hypothesis owns every split. If this list owned its entries as well, they would be freed
    // twice.
    m_childSplits.SetOwning(false);
}

// Works in turn with the split's Delete: child splits remove their branches, and this branch's row
// goes only after all of them succeeded.
bool COVETBranch::Delete() {
    return DeleteObjectArray(m_childSplits) && CDBWrap::Delete();
}

bool COVETBranch::IsValid() const {
    return m_pSplit != nullptr && IsInModelArray(m_pSplit->GetBranches(), this);
}

bool COVETBranch::GetParam(std::string& strText, std::string_view strName) {
    if (strName.empty() || CompareNoCase(strName, "Name") == 0) {
        strText = GetText();
        return true;
    }
    return CDBWrap::GetParam(strText, strName);
}

bool COVETBranch::GetArray(CExtObArray*& pArray, std::string_view strName) {
    CTagOVObjectArrayMap arrays("ZurExport.OVETBranch.Array");
    arrays.AddArray("ETSplit", &m_childSplits);
    return arrays.FindArray(strName, pArray);
}

void COVETBranch::Attach() {
    AddToModelArray(m_pSplit->GetBranches(), this);
}

void COVETBranch::Detach() {
    RemoveFromModelArray(m_pSplit->GetBranches(), this);
}

// Passing this branch as the parent is enough to link a child split, since the split enters the
// list of child splits itself in its Attach.
bool COVETBranch::InitFromDB() {
    Attach();
    const CSortDBChildArray<CDBETSplit>& splits = GetRecord()->m_childSplits;
    for (int i = 0; i < splits.GetSize(); ++i) {
        if (!InitModelObject(new COVETSplit(m_pSplit->GetHypothesis(), this, splits.GetAt(i)))) {
            return false;
        }
    }
    return true;
}

// The qualified call picks the plain object search of CExtObArray, whatever Find the category
// array itself declares. The result counts from 0.
int COVETBranch::GetCategoryPosition() const {
    return m_pCategory != nullptr && m_pCategory->GetAttribute() != nullptr
               ? m_pCategory->GetAttribute()->GetCategories().CExtObArray::Find(m_pCategory)
               : -1;
}

// A branch without category has position -1 and is labelled ".B0", which no real category gets, as
// those start at ".B1".
std::string COVETBranch::GetLabel() const {
    return m_pSplit->GetLabel() + ".B" + std::to_string(GetCategoryPosition() + 1);
}

// The short name of the comparison stands directly between attribute and category, as in
// "Sex=female"; without a comparison row the two run together. The purity is class rows over
// branch rows: 30 from 40 gives 0.750.
std::string COVETBranch::GetText() const {
    const CDBCompareType* pCompare = GetRecord()->m_pCategoryCompareType;
    const COVAttribute* pClassAttribute = m_pClassCategory != nullptr ? m_pClassCategory->GetAttribute() : nullptr;
    return GetLabel() + ": " + ETAttributeText(m_pSplit->GetAttribute()) +
           (pCompare != nullptr ? pCompare->m_strShortName : std::string()) + ETCategoryText(m_pCategory) + ": " +
           ETAttributeText(pClassAttribute) + "= " + ETCategoryText(m_pClassCategory) +
           ", Node Purity: " + ETRatioText(GetFreqClass(), GetFreqBranch()) + " (" + std::to_string(GetFreqClass()) +
           " from " + std::to_string(GetFreqBranch()) + ")";
}

// The stored level counts from 0, so a branch of a root split at level 0 reads "{L1}".
std::string COVETBranch::GetConditionText() const {
    return "{L" + std::to_string(GetLevel() + 1) + "}: " + ETAttributeText(m_pSplit->GetAttribute()) + "( " +
           ETCategoryText(m_pCategory) + ")";
}

bool COVETBranch::Accepts(const CExtObArray& preparedAttributes, int nRow) const {
    const COVAttribute* pAttribute = m_pSplit->GetAttribute();
    // The attribute's row categories are asked for only after it is found in the prepared list, so
    // this test must stay ahead of GetCategoryOfRow.
    if (pAttribute == nullptr || m_pCategory == nullptr || preparedAttributes.Find(pAttribute) < 0) {
        return false;
    }
    const COVCategory* pRowCategory = pAttribute->GetCategoryOfRow(nRow);
    const CDBCompareType* pCompare = GetRecord()->m_pCategoryCompareType;
    // A row without category is refused before the comparison, so it does not pass type 6 (another
    // category) either. A branch without comparison row accepts nothing.
    return pRowCategory != nullptr && pCompare != nullptr &&
           CompareCategories(pCompare->GetID(), *pRowCategory, *m_pCategory);
}
