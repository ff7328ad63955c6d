#pragma once

// A loaded 4ft task run on cards: the generation's description is built from the task's cedent settings, its
// quantifiers and the category cards of the attributes its literals use; the hypotheses found are stored with
// their literals and coefficients, replacing the task's former results, in one transaction, and written into
// the hypothesis file of the run when the task's notice asks for one.

#include "pooler/FTGeneration.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CDBHypothesis;
class CDBObject;
class COVAttribute;
class COVTask;
class COVTaskTop;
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
    // keepLock is asked before each hypothesis; false (the lock was lost) stores nothing.
    bool Store(const FTGenerationResult& result, bool bHypotheses, const std::function<bool()>& keepLock);
    // Each hypothesis's JSON text, as the result model writes it, into the run's hypothesis file, whether or not
    // the hypotheses were stored; nothing without a file. False when a hypothesis could not be made; a file that
    // cannot be written is the run bracket's to report.
    bool WriteHypothesisFile(const FTGenerationResult& result);

private:
    // Stores a record, or keeps it; a record refused is freed and the answer is false.
    using RecordInsert = std::function<bool(CDBObject* pRecord)>;

    bool AddCedent(long nCedentType, CedentPlan& plan, std::string& strError);
    int AttributeIndex(COVAttribute* pAttribute, std::string& strError);
    // The records of one found hypothesis, its literals and their coefficients, each handed to insert; null at
    // the first refused.
    CDBHypothesis* InsertHypothesis(const FTHypothesis& found, long nOrd, const RecordInsert& insert);
    bool WriteHypotheses(COVTaskTop& task, const FTGenerationResult& result);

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
