#pragma once

// Loaded ETree tasks run on cards: the condition's settings, the attributes of the task's attribute literals (each
// with the ways its literal lets it split a node), the class of its first class literal and its tree parameters
// make the generation's description. Each forest found keeps the literals of its condition; its detail row holds
// the root's frequencies, below it the splits and their branches, and, when the task stores them, its decision
// trees with their nodes, and its trunks with the decision rule of each (the branches from the root down).

#include "pooler/ForestGeneration.h"
#include "pooler/TaskGeneration.h"

#include <vector>

class CDBCategory;
class CDBETLiteralSettings;

class ForestTaskGeneration
    : public ProcedureGenerationOf<ForestGenerationTask, ForestGenerationResult, &RunForestGeneration> {
public:
    explicit ForestTaskGeneration(COVTask& task);

protected:
    bool PrepareProcedure(std::string& strError) override;
    bool InsertFound(long nFound, CDBHypothesis& header, const RecordInsert& insert) override;
    // An ETree task has no quantifiers; with its results go its totals of the trees and trunks the run made.
    bool StoreRanges() override;

private:
    bool AddSplitAttributes(std::string& strError);
    bool AddClass(std::string& strError);
    // The category record of a class; null for the others of a chosen category.
    CDBCategory* ClassCategory(int nClass) const;

    // Beside each split attribute of the description: its literal's settings.
    std::vector<CDBETLiteralSettings*> m_literals;
    bool m_bChosenClass = false;
};
