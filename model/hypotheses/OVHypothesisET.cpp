/*
 * Holds a hypothesis made of decision trees: its splits with their branches, and the trees, trunks
 * and rules built on them. The splits form a forest, but m_splits lists child splits beside the
 * roots, so methods that recurse start from the roots only, while methods that count or list
 * splits run over the whole array. Trees and trunks point into the branches, which fixes the
 * order: splits are loaded first and deleted last. A row is classified by a weighted vote of the
 * trunks, with the default class as the fallback. Two flags tell whether trees and trunks were
 * generated, and the ranges and literal lists depend on them.
 */
#include "model/hypotheses/OVHypothesisET.h"

#include "base/Texts.h"
#include "model/OVAttribute.h"
#include "model/OVCategory.h"
#include "model/TagOVObjectMap.h"
#include "model/hypotheses/HypothesisDetailRow.h"
#include "model/hypotheses/HypothesisHighlights.h"
#include "model/tasks/OVTaskET.h"
#include "model/tasks/ProcedureTask.h"
#include "persist/data/RecordTransaction.h"
#include "persist/tasks/DBTaskET.h"

#include <algorithm>
#include <limits>
#include <map>
#include <tuple>

namespace {

// The names of the splits' attributes stop once the text reaches this length.
constexpr std::size_t kNamesLengthMax = 75;

// A class category stored with the hypothesis wins over the task's settings, and is looked up
// among the categories of the current class attribute. The result is null when the task has no
// class attribute.
COVCategory* DefaultClassCategory(const COVTaskET& task, const CDBHypothesisET* pDetail) {
    const COVAttribute* pClass = task.GetClassAttribute();
    if (pDetail != nullptr && pDetail->m_pClassCategory != nullptr) {
        return pClass != nullptr
                   ? static_cast<COVCategory*>(FindWrapByDBObject(pClass->GetCategories(), pDetail->m_pClassCategory))
                   : nullptr;
    }
    const COVETLiteralSettings* pLiteral = task.GetClassLiteralSettings();
    return pClass != nullptr && pLiteral->GetCategory() != nullptr ? pLiteral->GetCategories().GetAt(1) : nullptr;
}

// The distinct literal settings in the task's order of literal settings: by their cedent's order, then their own.
std::vector<const COVETLiteralSettings*> InTaskOrder(std::vector<const COVETLiteralSettings*> literals) {
    // The two IDs settle equal orders, so the sequence does not depend on the order in which the
    // literals were collected.
    const auto key = [](const COVETLiteralSettings* pLiteral) {
        return std::tuple(pLiteral->GetCedent()->GetOrder(), pLiteral->GetCedent()->GetID(), pLiteral->GetOrder(),
                          pLiteral->GetID());
    };
    std::sort(literals.begin(), literals.end(),
              [&](auto* pFirst, auto* pSecond) { return key(pFirst) < key(pSecond); });
    // std::unique drops only neighbours that are equal, so it needs the sort above to bring
    // repeated pointers together.
    literals.erase(std::unique(literals.begin(), literals.end()), literals.end());
    return literals;
}

void AddLiteralOf(std::vector<const COVETLiteralSettings*>& literals, const COVETBranch* pBranch) {
    if (pBranch != nullptr && pBranch->GetSplit()->GetLiteralSettings() != nullptr) {
        literals.push_back(pBranch->GetSplit()->GetLiteralSettings());
    }
}

// The number of trees under the split: each branch stops or goes on with one of its child splits.
double PotentialTrees(const COVETSplit& split) {
    // Branches multiply, since each is continued independently, and the child splits of one branch
    // add up, since one of them is chosen. A branch with three childless splits beside a branch
    // with none gives 3 * 1 = 3. A branch that has child splits is not counted as stopping. The
    // product grows quickly with the number of branches, hence the double.
    double dTrees = 1.0;
    for (int i = 0; i < split.GetBranches().GetSize(); ++i) {
        const CSortOVETSplitOrderArray& children = split.GetBranches().GetAt(i)->GetChildSplits();
        double dBranch = children.GetSize() == 0 ? 1.0 : 0.0;
        for (int j = 0; j < children.GetSize(); ++j) {
            dBranch += PotentialTrees(*children.GetAt(j));
        }
        dTrees *= dBranch;
    }
    return dTrees;
}

// The greatest level of a branch without child splits under the split.
long PotentialDepth(const COVETSplit& split) {
    long nDepth = 0;
    for (int i = 0; i < split.GetBranches().GetSize(); ++i) {
        const COVETBranch& branch = *split.GetBranches().GetAt(i);
        // Only a branch that ends here offers its own level; for the others the child splits
        // answer. If one branch ends at level 1 and another leads to a split whose branches end at
        // level 2, the result is 2.
        if (branch.GetChildSplits().GetSize() == 0) {
            nDepth = std::max(nDepth, branch.GetLevel());
        }
        for (int j = 0; j < branch.GetChildSplits().GetSize(); ++j) {
            nDepth = std::max(nDepth, PotentialDepth(*branch.GetChildSplits().GetAt(j)));
        }
    }
    return nDepth;
}

// The least and greatest of the values; (0, 0) for none.
template <class Value> std::pair<long, long> RangeOf(int nCount, Value value) {
    // Without this exit an empty list would return the extreme start values below, with the least
    // above the greatest.
    if (nCount == 0) {
        return {0, 0};
    }
    std::pair<long, long> range{std::numeric_limits<long>::max(), std::numeric_limits<long>::min()};
    for (int i = 0; i < nCount; ++i) {
        // std::min and std::max need both arguments of one type, so the callable has to return
        // long. It is called twice per index and should be cheap and without side effects.
        range.first = std::min(range.first, value(i));
        range.second = std::max(range.second, value(i));
    }
    return range;
}

} // namespace

// The counts are read through GetDetail(), so the record must have its detail row before the model
// object is made. Both ratios share the tree frequency as their total and differ in the count of
// correct rows.
COVHypothesisET::COVHypothesisET(COVTaskTop* pTask, CDBHypothesis* pRecord)
    : COVHypothesis(pTask, pRecord),
      m_pDefaultClassCategory(DefaultClassCategory(static_cast<COVTaskET&>(*pTask), pRecord->m_pHypothesisET)),
      m_quality(GetDetail()->m_nFreqTree, GetDetail()->m_nFreqQuality),
      m_purity(GetDetail()->m_nFreqTree, GetDetail()->m_nFreqClass) {}

bool COVHypothesisET::Insert() {
    if (!COVHypothesis::Insert()) {
        return false;
    }
    // A detail row that could not be stored before was forgotten: a new one takes the counts the hypothesis holds.
    bool bNew = false;
    CDBHypothesisET* pDetail = DetailRowOf<CDBHypothesisET>(GetRecord(), bNew);
    // The counts are copied whether the row is new or not, and before it is stored, so the stored
    // row matches what the hypothesis holds now.
    CountsToDetail(*pDetail);
    return InsertDetailRow(pDetail, bNew);
}

bool COVHypothesisET::Update() {
    if (!COVHypothesis::Update()) {
        return false;
    }
    if (CDBHypothesisET* pDetail = GetDetail()) {
        CountsToDetail(*pDetail);
        pDetail->DBUpdate();
    }
    return true;
}

void COVHypothesisET::CountsToDetail(CDBHypothesisET& detail) const {
    // The total is taken from m_quality alone, because the constructor gives m_purity the same
    // one.
    detail.m_nFreqTree = m_quality.GetAll();
    detail.m_nFreqQuality = m_quality.GetCorrect();
    detail.m_nFreqClass = m_purity.GetCorrect();
}

bool COVHypothesisET::Delete() {
    // These go before the splits because the nodes of trees and the trunks point at branches that
    // the splits own.
    if (!DeleteObjectArray(m_rules) || !DeleteObjectArray(m_trunks) || !DeleteObjectArray(m_trees)) {
        return false;
    }
    // The splits go through the roots: each takes its branches and the splits below them along.
    for (int i = m_splits.GetUpperBound(); i >= 0; i = std::min(i - 1, m_splits.GetUpperBound())) {
        COVETSplit* pSplit = m_splits.GetAt(i);
        if (!pSplit->IsRootSplit()) {
            continue;
        }
        if (!pSplit->Delete()) {
            return false;
        }
        delete pSplit;
    }
    CDBHypothesisET* pDetail = GetDetail();
    // The detail row goes after everything that hangs on it and before the hypothesis itself. Its
    // object is disposed of only once the database row is gone.
    if (!pDetail->DBDelete()) {
        return false;
    }
    CRecordTransaction::Dispose(pDetail);
    return COVHypothesis::Delete();
}

bool COVHypothesisET::CanDelete(bool bReport) {
    return COVHypothesis::CanDelete(bReport) && GetDetail()->CanDelete(bReport);
}

bool COVHypothesisET::GetParam(std::string& strText, std::string_view strName) {
    // The procedure's own parameters come first. When the name is one of them, bAnswer is the
    // result, even if it is false, and the base is not asked.
    if (bool bAnswer = false; GetProcedureParam(*this, GetDetail(), strText, strName, bAnswer)) {
        return bAnswer;
    }
    return COVHypothesis::GetParam(strText, strName);
}

bool COVHypothesisET::GetArray(CExtObArray*& pArray, std::string_view strName) {
    // Here the base comes first, so a name it knows hides the same name among the arrays below.
    if (COVHypothesis::GetArray(pArray, strName)) {
        return true;
    }
    CTagOVObjectArrayMap arrays("ZurExport.OVHypothesisET.Array");
    arrays.AddArray("ETSplit", &m_splits);
    arrays.AddArray("ETTree", &m_trees);
    return arrays.FindArray(strName, pArray);
}

bool COVHypothesisET::InitFromDB() {
    if (!COVHypothesis::InitFromDB()) {
        return false;
    }
    const CDBHypothesisET& detail = *GetDetail();
    for (int i = 0; i < detail.m_splits.GetSize(); ++i) {
        // Child splits are passed over, because they belong below a branch and not directly to the
        // hypothesis.
        if (detail.m_splits.GetAt(i)->IsRootSplit() &&
            !InitModelObject(new COVETSplit(this, nullptr, detail.m_splits.GetAt(i)))) {
            return false;
        }
    }
    // Must follow the splits: FindBranch searches m_splits and could not resolve a branch record
    // before they are loaded. The first kind that fails stops the rest.
    return InitModelObjects<COVETTree>(this, detail.m_trees) && InitModelObjects<COVETTrunk>(this, detail.m_trunks) &&
           InitModelObjects<COVETRule>(this, detail.m_rules);
}

int COVHypothesisET::GetLiteralCount() const {
    // Counts every split, even when several use the same literal settings, unlike the number
    // printed by GetText.
    return m_splits.GetSize() + CountLiterals({HypothesisRole::Condition});
}

std::string COVHypothesisET::GetText() const {
    std::string strNames;
    for (int i = 0; i < m_splits.GetSize(); ++i) {
        // The length is tested before a name is added, so the last name may run past the limit: at
        // 74 characters one more name is added whole, at 75 the dots follow.
        if (strNames.size() >= kNamesLengthMax) {
            strNames += "...";
            break;
        }
        strNames += (i == 0 ? "" : ", ") + ETAttributeText(m_splits.GetAt(i)->GetAttribute());
    }
    // The number counts distinct literal settings but the names follow the splits: three splits,
    // two of them on the same settings, print "2 attributes: " and then three names.
    std::string strText = std::to_string(SplitLiterals().size()) + " attributes: " + strNames;
    AppendConditionText(strText);
    return strText;
}

// Produces a text such as "Class <= 2A: x, y" in pieces, with names and numbers marked apart from
// the plain signs between them. Without a class attribute it starts at " <= ".
void COVHypothesisET::FillHighlights(CHypothesisHighlightArray& highlights) const {
    if (const COVAttribute* pClass = GetClassAttribute()) {
        highlights.AddName(this, pClass->GetName());
    }
    highlights.AddPlain(this, " <= ");
    highlights.AddName(this, std::to_string(SplitLiterals().size()));
    highlights.AddPlain(this, "A");
    highlights.AddPlain(this, ": ");
    std::size_t nLength = 0;
    for (int i = 0; i < m_splits.GetSize(); ++i) {
        // The same limit as in GetText, as a length above 74 is one of at least 75. The length is
        // tracked by hand because the pieces go straight into the highlights.
        if (nLength > kNamesLengthMax - 1) {
            highlights.AddPlain(this, "...");
            break;
        }
        if (i > 0) {
            highlights.AddPlain(this, ", ");
            nLength += 3;
        }
        const COVAttribute* pAttribute = m_splits.GetAt(i)->GetAttribute();
        const std::string strName = pAttribute != nullptr ? pAttribute->GetName() : "?";
        highlights.AddName(this, strName);
        nLength += strName.size();
    }
    AppendConditionHighlights(highlights);
}

void COVHypothesisET::CollectDataColumns(CSortObArray& columns) const {
    COVHypothesis::CollectDataColumns(columns);
    m_splits.AddDataColumns(columns);
}

// Each trunk that assigns a category to the row adds its weight to that category, and the greatest
// total wins. Weights of 0.4 for one category and 0.3 twice for another choose the second with
// 0.6. A row outside the condition gets null, while a row that no trunk classifies gets the
// default category, which may itself be null.
COVCategory* COVHypothesisET::GetRowClass(const CExtObArray& preparedAttributes, int nRow) const {
    if (!GetPartList(HypothesisRole::Condition).Satisfies(nRow)) {
        return nullptr;
    }
    std::map<long, std::pair<COVCategory*, double>> totals;
    for (int i = 0; i < m_trunks.GetSize(); ++i) {
        const COVETTrunk& trunk = *m_trunks.GetAt(i);
        if (COVCategory* pCategory = trunk.GetRowClass(preparedAttributes, nRow)) {
            // try_emplace starts a category at 0.0 the first time and leaves the running total
            // alone afterwards.
            auto& total = totals.try_emplace(pCategory->GetID(), pCategory, 0.0).first->second;
            total.second += trunk.GetWeight();
        }
    }
    COVCategory* pBest = m_pDefaultClassCategory;
    double dBest = 0.0;
    bool bFound = false;
    // In the order of category identifiers: on equal totals the smaller identifier stays.
    for (const auto& [nID, total] : totals) {
        // bFound lets the first category win even with a total of 0, which would not be greater
        // than the starting dBest.
        if (!bFound || total.second > dBest) {
            pBest = total.first;
            dBest = total.second;
            bFound = true;
        }
    }
    return pBest;
}

// True when the task stores its trees or when they were generated for this hypothesis. It tells
// nothing about m_trees being filled, and GetTreeDepthRange looks at the generated flag alone.
bool COVHypothesisET::HasTrees() const {
    const CDBTaskET* pParameters = GetETTask().GetProcedureRecord();
    return (pParameters != nullptr && pParameters->m_bStoreDecisionTrees) || m_bTreesGenerated;
}

bool COVHypothesisET::HasTrunks() const {
    const CDBTaskET* pParameters = GetETTask().GetProcedureRecord();
    return (pParameters != nullptr && pParameters->m_bStoreETTrunk) || m_bTrunksGenerated;
}

double COVHypothesisET::GetPotentialTreeCount() const {
    double dTrees = 0.0;
    for (int i = 0; i < m_splits.GetSize(); ++i) {
        // Child splits are already counted inside their root's number; adding them again would
        // inflate the sum. Trees of different roots are alternatives, so the roots add up.
        if (m_splits.GetAt(i)->IsRootSplit()) {
            dTrees += PotentialTrees(*m_splits.GetAt(i));
        }
    }
    return dTrees;
}

// Each branch without child splits ends one possible rule. No recursion is needed, as m_splits
// holds the splits of all levels: a root with two branches, one leading to a split of three
// childless branches, gives 1 + 3 = 4.
int COVHypothesisET::GetPotentialRuleCount() const {
    int nRules = 0;
    for (int i = 0; i < m_splits.GetSize(); ++i) {
        const CSortOVETBranchOrderArray& branches = m_splits.GetAt(i)->GetBranches();
        for (int j = 0; j < branches.GetSize(); ++j) {
            nRules += branches.GetAt(j)->GetChildSplits().GetSize() == 0 ? 1 : 0;
        }
    }
    return nRules;
}

// Each root contributes its deepest branch only, so the first number is the smallest of these
// depths and not the level of the shallowest branch. Roots reaching 2 and 4 give (2, 4).
std::pair<long, long> COVHypothesisET::GetPotentialDepthRange() const {
    std::vector<const COVETSplit*> roots;
    for (int i = 0; i < m_splits.GetSize(); ++i) {
        if (m_splits.GetAt(i)->IsRootSplit()) {
            roots.push_back(m_splits.GetAt(i));
        }
    }
    return RangeOf(static_cast<int>(roots.size()), [&](int i) { return PotentialDepth(*roots[i]); });
}

std::pair<long, long> COVHypothesisET::GetTreeDepthRange() const {
    // (-1, -1) means that no trees were generated, as distinct from (0, 0), which RangeOf gives
    // for generated but empty.
    if (!m_bTreesGenerated) {
        return {-1, -1};
    }
    return RangeOf(m_trees.GetSize(), [&](int i) { return m_trees.GetAt(i)->GetDepth(); });
}

std::pair<long, long> COVHypothesisET::GetRuleSizeRange() const {
    if (!m_bTrunksGenerated) {
        return {-1, -1};
    }
    // The size of a rule is the level of the branch its trunk ends in; a trunk without a branch
    // counts as 0 and so pulls the minimum down.
    return RangeOf(m_trunks.GetSize(), [&](int i) {
        const COVETBranch* pBranch = m_trunks.GetAt(i)->GetBranch();
        return pBranch != nullptr ? pBranch->GetLevel() : 0L;
    });
}

void COVHypothesisET::AddSplit(COVETSplit* pSplit) {
    AddToModelArray(m_splits, pSplit);
}

void COVHypothesisET::RemoveSplit(const COVETSplit* pSplit) {
    RemoveFromModelArray(m_splits, pSplit);
}

void COVHypothesisET::AddTree(COVETTree* pTree) {
    AddToModelArray(m_trees, pTree);
}

void COVHypothesisET::RemoveTree(const COVETTree* pTree) {
    RemoveFromModelArray(m_trees, pTree);
}

void COVHypothesisET::AddTrunk(COVETTrunk* pTrunk) {
    AddToModelArray(m_trunks, pTrunk);
}

void COVHypothesisET::RemoveTrunk(const COVETTrunk* pTrunk) {
    RemoveFromModelArray(m_trunks, pTrunk);
}

void COVHypothesisET::AddRule(COVETRule* pRule) {
    AddToModelArray(m_rules, pRule);
}

void COVHypothesisET::RemoveRule(const COVETRule* pRule) {
    RemoveFromModelArray(m_rules, pRule);
}

// Searches in two steps, first the split that owns the record, then that split's branches. Null is
// returned for a null record and for one whose split is not in m_splits.
COVETBranch* COVHypothesisET::FindBranch(const CDBETBranch* pRecord) const {
    if (pRecord == nullptr) {
        return nullptr;
    }
    const auto* pSplit = static_cast<const COVETSplit*>(FindWrapByDBObject(m_splits, pRecord->m_pOwner));
    return pSplit != nullptr ? static_cast<COVETBranch*>(FindWrapByDBObject(pSplit->GetBranches(), pRecord)) : nullptr;
}

COVTaskET& COVHypothesisET::GetETTask() const {
    // Relies on the hypothesis having been made for an ET task, as the constructor does with its
    // own cast.
    return static_cast<COVTaskET&>(*GetTask());
}

COVAttribute* COVHypothesisET::GetClassAttribute() const {
    return GetETTask().GetClassAttribute();
}

std::vector<const COVETLiteralSettings*> COVHypothesisET::SplitLiterals() const {
    std::vector<const COVETLiteralSettings*> literals;
    for (int i = 0; i < m_splits.GetSize(); ++i) {
        if (m_splits.GetAt(i)->GetLiteralSettings() != nullptr) {
            literals.push_back(m_splits.GetAt(i)->GetLiteralSettings());
        }
    }
    return InTaskOrder(literals);
}

std::vector<const COVETLiteralSettings*> COVHypothesisET::TreeLiterals() const {
    std::vector<const COVETLiteralSettings*> literals;
    // The flag is part of the loop condition, so without generated trees the list is empty,
    // whatever m_trees holds.
    for (int i = 0; m_bTreesGenerated && i < m_trees.GetSize(); ++i) {
        const CSortOVETNodeOrderArray& nodes = m_trees.GetAt(i)->GetNodes();
        for (int j = 0; j < nodes.GetSize(); ++j) {
            AddLiteralOf(literals, nodes.GetAt(j)->GetBranch());
        }
    }
    return InTaskOrder(literals);
}

std::vector<const COVETLiteralSettings*> COVHypothesisET::TrunkLiterals() const {
    std::vector<const COVETLiteralSettings*> literals;
    for (int i = 0; m_bTrunksGenerated && i < m_trunks.GetSize(); ++i) {
        // Climbs from the trunk's last branch to the root, taking the literal settings of every
        // split on the way; a root split has no parent branch, which ends the walk. Trunks that
        // share their upper branches add the same settings repeatedly, and InTaskOrder removes the
        // repeats.
        for (const COVETBranch* pBranch = m_trunks.GetAt(i)->GetBranch(); pBranch != nullptr;
             pBranch = pBranch->GetSplit()->GetParentBranch()) {
            AddLiteralOf(literals, pBranch);
        }
    }
    return InTaskOrder(literals);
}
