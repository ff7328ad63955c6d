/*
 * Turns a loaded ETree task into the description that RunForestGeneration works from, and turns
 * each forest found into database records. Preparation copies the limits and the testing plan,
 * then reads the condition, the class and the split attributes, stopping at the first failure with
 * a message. The description refers to attributes, categories and classes by position, and storing
 * maps those positions back to records, so the attribute data, m_literals and m_bChosenClass must
 * stay as preparation left them. Records are inserted owners first, because splits, nodes, trunks
 * and rules point at rows made before them.
 */
#include "pooler/ForestTaskGeneration.h"

#include "model/OVAttribute.h"
#include "model/OVCategory.h"
#include "model/tasks/OVTaskET.h"
#include "persist/codes/CodeTableLookups.h"
#include "persist/data/RecordMessages.h"
#include "persist/tasks/DBHypothesisET.h"
#include "persist/tasks/DBTask.h"
#include "persist/tasks/DBTaskET.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace {

// The same number goes to AddFTCedent when the condition is read and to InsertFTLiterals when its
// literals are stored, so the two must stay equal.
constexpr long kCondition = 4;

// The position of the category among the attribute's categories, or -1.
int PositionOf(const COVAttribute& attribute, const COVCategory* pCategory) {
    const CSortOVCategoryOrderArray& categories = attribute.GetCategories();
    // The match is by object identity, so the category must be the attribute's own object. A null
    // category ends the loop at once and gives -1, which callers take as no chosen category.
    for (int i = 0; pCategory != nullptr && i < categories.GetSize(); ++i) {
        if (categories.GetAt(i) == pCategory) {
            return i;
        }
    }
    return -1;
}

SplitBinarization BinarizationOf(const CDBETLiteralSettings& settings) {
    // A literal without a binarization record counts as type 0, which matches no case below and
    // so, like an unlisted ID, means None.
    const long nType = settings.m_pBinarizeType != nullptr ? settings.m_pBinarizeType->GetID() : 0;
    return nType == static_cast<long>(SplitBinarization::EqualNotEqual) ? SplitBinarization::EqualNotEqual
           : nType == static_cast<long>(SplitBinarization::UpToAbove)   ? SplitBinarization::UpToAbove
                                                                        : SplitBinarization::None;
}

ForestLimits LimitsOf(const CDBTaskET& parameters) {
    // The maxima and thresholds are copied even when the flag beside them is off. The tree walk,
    // for one, looks at nTreeCountMax only with bStoreTrees set, and at dTreeQualityMin only with
    // bTreeQualityMinTest set.
    ForestLimits limits;
    limits.nTreeDepthMax = parameters.m_nTreeDepthMax;
    limits.nNodeFreqMin = parameters.m_nNodeFreqMin;
    limits.dNodePurityMin = parameters.m_dNodePurityMin;
    limits.nSplitAttributesMax = parameters.m_nSplitAttributesMax;
    limits.nSplitMaxDecreasePerLevel = parameters.m_nSplitMaxDecreasePerLevel;
    limits.bPerformChiSqTest = parameters.m_bPerformChiSqTest;
    limits.dSplitSignificanceAlpha = parameters.m_dSplitSignificanceAlpha;
    limits.bPruneSameClassLeaves = parameters.m_bETSplitPruneSameClassLeaves;
    limits.bPrunePermutationFull = parameters.m_bETSplitPrunePermutationFull;
    limits.bFullDepthTreesOnly = parameters.m_bFullDepthTreesOnly;
    limits.bTreeQualityMinTest = parameters.m_bTreeQualityMinTestFlag;
    limits.dTreeQualityMin = parameters.m_dTreeQualityMin;
    limits.bStoreTrees = parameters.m_bStoreDecisionTrees;
    limits.nTreeCountMax = parameters.m_nTreeCountMax;
    limits.bStoreTrunks = parameters.m_bStoreETTrunk;
    limits.nTrunkCountMax = parameters.m_nETTrunkCountMax;
    return limits;
}

// A testing type the code table does not hold is the training set, as for a task that names none.
ForestTestingPlan TestingOf(const CDBTaskET& parameters) {
    ForestTestingPlan plan;
    const long nType = parameters.m_pTestingType != nullptr ? parameters.m_pTestingType->GetID() : 0;
    plan.type = nType == static_cast<long>(ForestTesting::CrossValidation) ? ForestTesting::CrossValidation
                : nType == static_cast<long>(ForestTesting::RandomSplit)   ? ForestTesting::RandomSplit
                                                                           : ForestTesting::TrainingSet;
    // Both numbers are copied whatever the type is; the type says which of them has a meaning.
    plan.nFolds = parameters.m_nTestingFolds;
    plan.nPercentSplit = parameters.m_nTestingPercSplit;
    return plan;
}

// The decision rule of each trunk: the branches from the root split down to the trunk's, its quality the share of
// the rule's rows in the class it predicts (0 for a branch without rows), numbered in the trunks' order.
bool InsertRules(const ForestHypothesis& found, CDBHypothesisET* pDetail,
                 const std::vector<std::vector<CDBETBranch*>>& branches,
                 const std::function<bool(CDBObject*)>& insert) {
    for (std::size_t r = 0; r < found.trunks.size(); ++r) {
        const ForestTrunk& trunk = found.trunks[r];
        const ForestBranch& last = found.splits.at(trunk.nSplit).branches.at(trunk.nBranch);
        auto* pRule = new CDBETRule;
        // ScaleTrunks leaves the trunks heaviest first, so rule 1 belongs to the trunk with the
        // greatest weight.
        pRule->m_nOrd = static_cast<std::int32_t>(r + 1);
        pRule->m_pOwner = pDetail;
        // The cast keeps the fraction: 18 rows of the class among 20 give 0.9, where whole-number
        // division would give 0.
        pRule->m_dQuality = last.nFreq > 0 ? static_cast<double>(last.nFreqClass) / last.nFreq : 0.0;
        if (!insert(pRule)) {
            return false;
        }
        // The walk climbs from the trunk to the root, so the coefficients are inserted lowest
        // branch first. For a trunk at split 5, branch 1, whose split hangs under branch 0 of root
        // split 2, it writes (5,1), then (2,0), and stops when the parent split is -1.
        for (int s = trunk.nSplit, b = trunk.nBranch; s >= 0;) {
            auto* pCoefficient = new CDBETCoefficient;
            pCoefficient->SetID(CDBETCoefficient::NewID());
            pCoefficient->m_pOwner = pRule;
            pCoefficient->m_pBranch = branches.at(s).at(b);
            if (!insert(pCoefficient)) {
                return false;
            }
            // The branch is read before the split because both come from the split s still names;
            // in the other order the branch would be taken from the parent.
            b = found.splits[s].nParentBranch;
            s = found.splits[s].nParentSplit;
        }
    }
    return true;
}

} // namespace

ForestTaskGeneration::ForestTaskGeneration(COVTask& task) : ProcedureGenerationOf(task) {}

bool ForestTaskGeneration::PrepareProcedure(std::string& strError) {
    COVTaskET* pTask = nullptr;
    const CDBTaskET* pParameters = FindParameters(pTask, &COVTaskET::GetProcedureRecord, "ETree", strError);
    if (pParameters == nullptr) {
        return false;
    }
    m_generation.limits = LimitsOf(*pParameters);
    m_generation.testing = TestingOf(*pParameters);
    // The class must be read before the split attributes, since AddSplitAttributes leaves out the
    // attribute that nClassAttribute names. The || chain keeps this order and stops at the first
    // step that fails, leaving its message in strError.
    if (!AddFTCedent(kCondition, m_generation.condition, strError) || !AddClass(strError) ||
        !AddSplitAttributes(strError)) {
        return false;
    }
    // A condition with fewer rows than a node needs to be split holds no forest.
    m_generation.nLeastConditionRows = std::max(1, m_generation.limits.nNodeFreqMin);
    return true;
}

bool ForestTaskGeneration::AddClass(std::string& strError) {
    // The cast is unchecked, so the task must really be a COVTaskET.
    const auto& task = static_cast<const COVTaskET&>(GetTask());
    const COVETLiteralSettings* pLiteral = task.GetClassLiteralSettings();
    if (pLiteral == nullptr || pLiteral->GetAttribute() == nullptr) {
        strError = FormatRecordMessage("The task '%s' has no class attribute", task.GetRecord()->m_strName.c_str());
        return false;
    }
    const int nAttribute = AttributeIndex(pLiteral->GetAttribute(), strError);
    if (nAttribute < 0) {
        return false;
    }
    m_generation.nClassAttribute = nAttribute;
    const COVAttribute& attribute = *pLiteral->GetAttribute();
    std::vector<int> all(attribute.GetCategories().GetSize());
    std::iota(all.begin(), all.end(), 0);
    const int nChosen = PositionOf(attribute, pLiteral->GetCategory());
    // Kept for ClassCategory, which needs it later to tell a class of remaining categories from a
    // class of one category.
    m_bChosenClass = nChosen >= 0;
    if (m_bChosenClass) {
        // The list still holds each position at its own index, so erasing at nChosen removes
        // exactly the chosen category. With four categories and position 2 chosen, the classes are
        // {2} and {0, 1, 3}; with none chosen they are {0}, {1}, {2} and {3}.
        all.erase(all.begin() + nChosen);
        m_generation.classes = {{nChosen}, all};
    } else {
        for (int c : all) {
            m_generation.classes.push_back({c});
        }
    }
    return true;
}

bool ForestTaskGeneration::AddSplitAttributes(std::string& strError) {
    const auto& task = static_cast<const COVTaskET&>(GetTask());
    const CSortOVSettingsOrderArray& cedents = task.GetETAttributeCedents();
    // The literals of all cedents go into one flat list, in cedent and then literal order; which
    // cedent a literal came from is not kept. An attribute named by two literals gets an entry for
    // each.
    for (int c = 0; c < cedents.GetSize(); ++c) {
        const auto* pCedent = static_cast<const COVETCedentSettings*>(cedents.GetAt(c));
        for (int l = 0; l < pCedent->GetLiterals().GetSize(); ++l) {
            const COVETLiteralSettings& literal = *pCedent->GetLiteralAt(l);
            COVAttribute* pAttribute = literal.GetAttribute();
            if (pAttribute == nullptr) {
                strError =
                    FormatRecordMessage("A literal of '%s' has no attribute", pCedent->GetRecord()->m_strName.c_str());
                return false;
            }
            const int nAttribute = AttributeIndex(pAttribute, strError);
            if (nAttribute < 0) {
                return false;
            }
            // The class is what the trees predict, never what they split on.
            if (nAttribute == m_generation.nClassAttribute) {
                // Skipping here adds to neither splitAttributes nor m_literals, so the two lists
                // stay in step.
                continue;
            }
            ForestAttribute& attribute = m_generation.splitAttributes.emplace_back();
            attribute.nAttribute = nAttribute;
            attribute.nSettingsID = literal.GetRecord()->GetID();
            // Without a chosen category PositionOf passes -1, and the binarization then decides
            // how the categories are divided.
            attribute.shapes =
                SplitShapes(pAttribute->GetCategories().GetSize(), PositionOf(*pAttribute, literal.GetCategory()),
                            BinarizationOf(*literal.GetRecord()));
            // Must be pushed once for each entry added to splitAttributes: a split's
            // nSplitAttribute indexes both lists when the forest is stored.
            m_literals.push_back(literal.GetRecord());
        }
    }
    return true;
}

bool ForestTaskGeneration::StoreRanges() {
    std::int32_t nTrees = 0;
    std::int32_t nTrunks = 0;
    // The totals count what the forests hold, so they are 0 for trees or trunks the task does not
    // store.
    for (const ForestHypothesis& forest : m_result.hypotheses) {
        nTrees += static_cast<std::int32_t>(forest.trees.size());
        nTrunks += static_cast<std::int32_t>(forest.trunks.size());
    }
    CDBTaskET& parameters = *static_cast<const COVTaskET&>(GetTask()).GetProcedureRecord();
    parameters.m_nGenerationTreeCountTotal = nTrees;
    parameters.m_nGenerationETTrunkCountTotal = nTrunks;
    return parameters.DBUpdate();
}

CDBCategory* ForestTaskGeneration::ClassCategory(int nClass) const {
    // With a chosen category, class 0 is that category and class 1 the rest, which no single
    // record can name. Returning here also keeps front() off the list of the rest, which is empty
    // when the attribute has one category.
    if (m_bChosenClass && nClass > 0) {
        return nullptr;
    }
    // Each class that gets here holds exactly one category, so the first one stands for the whole
    // class.
    const int nCategory = m_generation.classes.at(nClass).front();
    return GetAttribute(m_generation.nClassAttribute)->GetCategories().GetAt(nCategory)->GetRecord();
}

bool ForestTaskGeneration::InsertFound(long nFound, CDBHypothesis& header, const RecordInsert& insert) {
    const ForestHypothesis& found = m_result.hypotheses.at(nFound);
    if (!InsertFTLiterals(header, kCondition, found.condition, insert)) {
        return false;
    }
    auto* pDetail = new CDBHypothesisET;
    pDetail->SetID(CDBHypothesisET::NewID());
    pDetail->m_pHypothesis = &header;
    pDetail->m_nFreqTree = found.nFreqTree;
    pDetail->m_nFreqQuality = found.nFreqQuality;
    pDetail->m_pClassCategory = ClassCategory(found.nClass);
    pDetail->m_nFreqClass = found.nFreqClass;
    if (!insert(pDetail)) {
        return false;
    }
    // The rows of the splits' branches, split by split; a split's parent branch is stored before it.
    std::vector<std::vector<CDBETBranch*>> branches(found.splits.size());
    // The forest's order must be kept, because nParentSplit, the tree nodes and the trunks all
    // refer to splits by their index here.
    for (std::size_t s = 0; s < found.splits.size(); ++s) {
        const ForestSplit& split = found.splits[s];
        const ForestAttribute& attribute = m_generation.splitAttributes.at(split.nSplitAttribute);
        auto* pSplit = new CDBETSplit;
        pSplit->m_pOwner = pDetail;
        if (split.nParentSplit >= 0) {
            // The parent's branches must already be in the table, so a parent needs a lower index
            // than its child. A split with parent split 1 and parent branch 0 takes
            // branches[1].at(0).
            pSplit->m_pParent = branches[split.nParentSplit].at(split.nParentBranch);
            pSplit->m_nParentID = static_cast<std::int32_t>(pSplit->m_pParent->GetID());
        } else {
            pSplit->m_nParentID = -1;
        }
        pSplit->m_nSplitLevel = split.nLevel;
        pSplit->m_nSplitIndex = split.nIndex;
        pSplit->m_nFreqQuality = split.nFreqQuality;
        pSplit->m_pLiteral = m_literals.at(split.nSplitAttribute);
        pSplit->m_dSplitSignificanceCoef = split.dSignificance;
        if (!insert(pSplit)) {
            return false;
        }
        const CSortOVCategoryOrderArray& categories = GetAttribute(attribute.nAttribute)->GetCategories();
        for (std::size_t b = 0; b < split.branches.size(); ++b) {
            const ForestBranch& branch = split.branches[b];
            // Branch b of the split belongs to branch b of the shape, so both lists must have the
            // same order. The record keeps only the shape's category and comparison, not its list
            // of categories.
            const BranchShape& shape = attribute.shapes.at(split.nShape).at(b);
            auto* pBranch = new CDBETBranch;
            // The ID is set before the insert; splits below this branch copy it into m_nParentID.
            pBranch->SetID(CDBETBranch::NewID());
            pBranch->m_pOwner = pSplit;
            pBranch->m_pBranchCategory = categories.GetAt(shape.nCategory)->GetRecord();
            pBranch->m_pCategoryCompareType = FindDBCompareType(static_cast<long>(shape.compare));
            pBranch->m_nFreqBranch = branch.nFreq;
            // Stays null when the branch predicts the remaining categories of a chosen class.
            pBranch->m_pClassCategory = ClassCategory(branch.nClass);
            pBranch->m_nFreqClass = branch.nFreqClass;
            if (!insert(pBranch)) {
                return false;
            }
            // Added in branch order, so branches[s].at(b) finds the record of branch b for child
            // splits, nodes, trunks and rules.
            branches[s].push_back(pBranch);
        }
    }
    // A tree's nodes refer to its own rows and to the branches alone: a stored tree may go from memory.
    const std::size_t nTrees = StoredMark();
    for (std::size_t t = 0; t < found.trees.size(); ++t) {
        if (!ReleaseStored(nTrees)) {
            return false;
        }
        const ForestTree& tree = found.trees[t];
        auto* pTree = new CDBETTree;
        // The trees come sorted by the rows they classify right, so number 1 is the best and equal
        // trees keep the order they were made in.
        pTree->m_nOrd = static_cast<std::int32_t>(t + 1);
        pTree->m_pOwner = pDetail;
        pTree->m_nFreqQuality = tree.nFreqQuality;
        if (!insert(pTree)) {
            return false;
        }
        // Begun afresh for each tree, because nParent counts within one tree and the nodes of
        // earlier trees may already be released.
        std::vector<CDBETNode*> nodes;
        for (const ForestNode& node : tree.nodes) {
            auto* pNode = new CDBETNode;
            pNode->m_pOwner = pTree;
            // A parent comes before its children, so its record is already in the list and
            // inserted when its ID is read; a node under the root has a null parent and the ID -1.
            pNode->m_pParent = node.nParent >= 0 ? nodes.at(node.nParent) : nullptr;
            pNode->m_nParentID = node.nParent >= 0 ? static_cast<std::int32_t>(pNode->m_pParent->GetID()) : -1;
            pNode->m_pBranch = branches.at(node.nSplit).at(node.nBranch);
            pNode->m_nFreqQuality = node.nFreqQuality;
            if (!insert(pNode)) {
                return false;
            }
            nodes.push_back(pNode);
        }
    }
    for (const ForestTrunk& trunk : found.trunks) {
        auto* pTrunk =
            new CDBETTrunk(CDBETTrunk::NewID(), pDetail, branches.at(trunk.nSplit).at(trunk.nBranch), trunk.dWeight);
        if (!insert(pTrunk)) {
            return false;
        }
    }
    // The rules come last and use the same branch table, one rule for each trunk.
    return InsertRules(found, pDetail, branches, insert);
}
