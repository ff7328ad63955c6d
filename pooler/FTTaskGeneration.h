#pragma once

// A loaded 4ft task run on cards: the generation's description is built from the task's cedent settings, its
// quantifiers and the category cards of the attributes its literals use; the hypotheses found are stored with
// their literals and coefficients, replacing the task's former results, in one transaction.

#include "pooler/FTGeneration.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class COVAttribute;
class COVTask;
class COVFTQuantifierSettings;
class CDBFTLiteralSettings;
class CSortOVFTQuantifierSettingsOrderArray;

class FTTaskGeneration {
public:
    explicit FTTaskGeneration(COVTask& task);
    ~FTTaskGeneration();
    FTTaskGeneration(const FTTaskGeneration&) = delete;
    FTTaskGeneration& operator=(const FTTaskGeneration&) = delete;

    // The cards of the attributes and the description; false with the reason when the task cannot be run.
    bool Prepare(std::string& strError);
    // Called now and then while the generation runs; false stops it.
    FTGenerationResult Run(const std::function<bool()>& keepGoing);
    // The task's former results are deleted and these stored (the hypotheses only when asked), all or nothing.
    bool Store(const FTGenerationResult& result, bool bHypotheses);

private:
    bool AddCedent(long nCedentType, CedentPlan& plan, std::string& strError);
    int AttributeIndex(COVAttribute* pAttribute, std::string& strError);

    COVTask& m_task;
    FTGenerationTask m_generation;
    std::vector<COVAttribute*> m_attributes;
    std::map<long, CDBFTLiteralSettings*> m_literalSettings;
    std::unique_ptr<CSortOVFTQuantifierSettingsOrderArray> m_pQuantifierList;
    std::vector<std::unique_ptr<COVFTQuantifierSettings>> m_quantifiers;
    // The range of values of each quantifier that reports it, over the tables that reached the required
    // a-frequency.
    struct ValueRange {
        bool bAny = false;
        double dMin = 0.0;
        double dMax = 0.0;
    };
    std::vector<ValueRange> m_ranges;
};
