#pragma once

// The hypothesis of an ETree task: one exploration forest over the rows that satisfy its condition, with the root
// statistics of its detail row ("tiHypothesisET"), the decision trees, decision rules and trunks a run stored, and
// the trunks that the construction of decision rules adds in memory. It answers values by name, writes itself as one
// line and as its forest report, and classifies single data rows by its trunks.

#include "kernel/ETCetnost.h"
#include "model/hypotheses/OVETForest.h"
#include "model/hypotheses/OVHypothesis.h"
#include "persist/tasks/DBHypothesisET.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class COVTaskET;

class COVHypothesisET : public COVHypothesis {
public:
    using Detail = CDBHypothesisET;

    // The counts come from the detail row; the default class category is the task's class attribute's category
    // of the detail row, or the complement of the class literal's chosen category.
    COVHypothesisET(COVTaskTop* pTask, CDBHypothesis* pRecord);

    // The base's insert, then the detail row's; a detail row that cannot be stored is forgotten.
    bool Insert() override;
    // The base's update, then the counts into the detail row and its update.
    bool Update() override;
    // Its rules, trunks, trees and splits with their rows, the detail row, then the base's delete.
    bool Delete() override;
    bool CanDelete(bool bReport) override;
    // A column of the detail row (or a path through a row it refers to); else the base's names.
    bool GetParam(std::string& strText, std::string_view strName) override;
    // The base's arrays, then "ETSplit" (all splits) and "ETTree".
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;
    // The base's load, then the forest, the trees, the trunks and the rules.
    bool InitFromDB() override;
    // The splits and the condition's literals.
    int GetLiteralCount() const override;
    // "2 attributes: Sex, Age, Income / Region(north)".
    std::string GetText() const override;
    void FillHighlights(CHypothesisHighlightArray& highlights) const override;
    // The base's, and the data column of each split's attribute.
    void CollectDataColumns(CSortObArray& columns) const override;
    void WriteReport(COutputASCII& document) const override;
    // All, Correct and Accuracy of the best tree.
    void WriteValueRow(COutputASCII& document) const override;
    std::vector<SReportValueTable> GetValueTables() const override;

    // The class category of the row: null outside the condition; else the category whose trunks predicting it
    // weigh most (the smaller category identifier on a tie); the default class category when no trunk predicts.
    COVCategory* GetRowClass(const CExtObArray& preparedAttributes, int nRow) const;

    // The task stored its trees (or trunks), or they were generated here.
    bool HasTrees() const;
    bool HasTrunks() const;
    void SetTrunksGenerated(bool bGenerated) { m_bTrunksGenerated = bGenerated; }

    // The number of decision trees the forest holds, in floating point.
    double GetPotentialTreeCount() const;
    // The branches without child splits.
    int GetPotentialRuleCount() const;
    // The least and the greatest depth of the root splits' subtrees; (0, 0) without splits.
    std::pair<long, long> GetPotentialDepthRange() const;
    std::pair<long, long> GetTreeDepthRange() const;
    std::pair<long, long> GetRuleSizeRange() const;

    // Called by the forest's objects as they attach and detach.
    void AddSplit(COVETSplit* pSplit);
    void RemoveSplit(const COVETSplit* pSplit);
    void AddTree(COVETTree* pTree);
    void RemoveTree(const COVETTree* pTree);
    void AddTrunk(COVETTrunk* pTrunk);
    void RemoveTrunk(const COVETTrunk* pTrunk);
    void AddRule(COVETRule* pRule);
    void RemoveRule(const COVETRule* pRule);
    // The forest's branch that wraps the row; null for none.
    COVETBranch* FindBranch(const CDBETBranch* pRecord) const;

    CDBHypothesisET* GetDetail() const { return GetRecord()->m_pHypothesisET; }
    COVTaskET& GetETTask() const;
    COVAttribute* GetClassAttribute() const;
    COVCategory* GetDefaultClassCategory() const { return m_pDefaultClassCategory; }
    const CETCetnost& GetQuality() const { return m_quality; }
    const CETCetnost& GetPurity() const { return m_purity; }
    const CSortOVETSplitOrderArray& GetSplits() const { return m_splits; }
    const CSortOVETTreeOrderArray& GetTrees() const { return m_trees; }
    CSortOVETTrunkWeightArray& GetTrunks() { return m_trunks; }
    const CSortOVETTrunkWeightArray& GetTrunks() const { return m_trunks; }
    const CSortOVETRuleLevelArray& GetRules() const { return m_rules; }

private:
    // The root frequency and the counts of the best tree's and the root class's rows.
    void CountsToDetail(CDBHypothesisET& detail) const;
    // Distinct literal settings, in the task's order of literal settings.
    std::vector<const COVETLiteralSettings*> SplitLiterals() const;
    std::vector<const COVETLiteralSettings*> TreeLiterals() const;
    std::vector<const COVETLiteralSettings*> TrunkLiterals() const;
    // The report's sections.
    void WriteAttributeSection(COutputASCII& document) const;
    void WriteForestCharacteristics(COutputASCII& document) const;
    void WriteForestStructure(COutputASCII& document) const;
    void DrawSplit(COutputASCII& document, const COVETSplit& split, const std::string& strPrefix) const;

    COVCategory* m_pDefaultClassCategory;
    CSortOVETSplitOrderArray m_splits;
    CSortOVETTreeOrderArray m_trees;
    bool m_bTreesGenerated = false;
    CSortOVETTrunkWeightArray m_trunks;
    bool m_bTrunksGenerated = false;
    CSortOVETRuleLevelArray m_rules;
    CETCetnost m_quality;
    CETCetnost m_purity;
};

// The hypothesis of an ETree task for the record, or null when the record has no detail row or its forest does
// not hold together: a split or node under a row of another hypothesis or tree, one no root reaches (a cycle), a
// forest deeper than the task allows, or a node or trunk on a branch of another hypothesis or of no split is
// reported with its identifier and the hypothesis is left out.
COVHypothesis* MakeETHypothesis(CDBHypothesis* pRecord, COVTaskTop* pTask);
