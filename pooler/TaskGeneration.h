#pragma once

// A loaded task run on cards, whatever its procedure: the category cards of the attributes its settings use and
// the plans of its 4ft cedents (the condition of every procedure, the antecedent and succedent of 4ft) are made
// here; the procedure runs its generation and keeps what it found. The hypotheses are then stored, each a
// header row with the literals of its 4ft cedents and the procedure's own rows, replacing the task's former
// results in one transaction, and written into the hypothesis file of the run when the task's notice asks for
// one. A procedure adds what it evaluates and what it writes.

#include "pooler/CedentCards.h"
#include "pooler/CellMeasure.h"
#include "pooler/GenerationProgress.h"
#include "pooler/QuantifierRanges.h"
#include "pooler/SetPairWalk.h"

#include "pooler/MemoryBudget.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CDBFTLiteralSettings;
class CDBHypothesis;
class CDBObject;
class COVAttribute;
class COVTask;
class COVTaskTop;

// Makes an attribute one of the generation's: its index, or -1 with the reason.
using AttributeIndexer = std::function<int(COVAttribute* pAttribute, std::string& strError)>;

struct GenerationOutcome : GenerationProgress {
    // All found, those handed over as found included.
    long nHypotheses = 0;
    // The memory the run could hold, for the message of a run that filled it.
    std::string strMemoryBudget;
};

class TaskGeneration {
public:
    explicit TaskGeneration(COVTask& task);
    virtual ~TaskGeneration();
    TaskGeneration(const TaskGeneration&) = delete;
    TaskGeneration& operator=(const TaskGeneration&) = delete;

    // The cards of the attributes and the description; false with the reason when the task cannot be run, or when
    // its cards would pass the memory it may use (MemoryBudget): those of the categories are reckoned before each
    // attribute's are made, those of the literals' forms before the generation makes them.
    bool Prepare(std::string& strError);
    // keepGoing is called now and then while the generation runs; false stops it, and so does what the run holds
    // reaching the memory it may use (MemoryBudget). When the hypotheses are stored nowhere but in the file and the
    // procedure can tell each hypothesis final once found, each goes into the file as it is found and is not held.
    GenerationOutcome Run(const std::function<bool()>& keepGoing);
    // The task's former results are deleted and the hypotheses found stored (only when asked), all or nothing,
    // with the ranges of the quantifiers' values. keepLock is asked before each hypothesis; false (the lock was
    // lost) stores nothing.
    bool Store(bool bHypotheses, const std::function<bool()>& keepLock);
    // Each hypothesis's JSON text, as the result model writes it, into the run's hypothesis file, whether or not
    // the hypotheses were stored; nothing without a file. False when a hypothesis could not be made, here or as it
    // was handed over; a file that cannot be written is the run bracket's to report.
    bool WriteHypothesisFile();
    // Whether the hypotheses go into the run's file alone and a write into it failed: nothing found is kept
    // anywhere, and the run is to end at once. The hand-over stops the generation at such a write.
    bool IsFileLost() const;

protected:
    // Stores a record, or keeps it; a record refused is freed and the answer is false.
    using RecordInsert = std::function<bool(CDBObject* pRecord)>;

    // The procedure's own description from the task's settings.
    virtual bool PrepareProcedure(std::string& strError) = 0;
    virtual GenerationProgress RunProcedure(const GenerationLimits& limits) = 0;
    // The hypotheses held.
    virtual long FoundCount() const = 0;
    // Whether each hypothesis is final once found (no later one makes it go), so that it may be handed over then.
    virtual bool IsFinalWhenFound() const { return false; }
    // The held hypotheses go, once handed over.
    virtual void ReleaseFound() = 0;
    // The i-th hypothesis's frequencies that the header row keeps (4ft's table); nothing by default.
    virtual void FillHeader(long /*nFound*/, CDBHypothesis& /*header*/) const {}
    // The records of the i-th hypothesis below its header: the literals of its cedents and the procedure's rows,
    // each handed to insert; false at the first refused.
    virtual bool InsertFound(long nFound, CDBHypothesis& header, const RecordInsert& insert) = 0;
    // The ranges of values into the quantifiers' rows that ask for them; false when a row could not be written.
    virtual bool StoreRanges() = 0;

    // The attribute's index among the generation's attributes, its category cards prepared at the first use; -1
    // with the reason when they cannot be.
    int AttributeIndex(COVAttribute* pAttribute, std::string& strError);
    AttributeIndexer GetAttributeIndexer() {
        return [this](COVAttribute* pAttribute, std::string& strError) { return AttributeIndex(pAttribute, strError); };
    }
    // The task as the model class of its procedure (Task) and the parameter row that get answers; null with the
    // reason when the task has none.
    template <class Task, class Record>
    Record* FindParameters(Task*& pTask, Record* (Task::*get)() const, const char* pszProcedure, std::string& strError) {
        pTask = dynamic_cast<Task*>(&m_task);
        Record* pRecord = pTask != nullptr ? (pTask->*get)() : nullptr;
        if (pRecord == nullptr) {
            NoteMissingParameters(pszProcedure, strError);
        }
        return pRecord;
    }
    // The plan of the task's 4ft cedent of that type (its partial cedents and literals, and its bag's lengths).
    bool AddFTCedent(long nCedentType, CedentPlan& plan, std::string& strError);
    // The condition, the first and the second set of a set-difference task, compared as the construction type (a
    // row of tsSDConstructionType) says.
    bool AddSetPairCedents(SetPairTask& task, const CDBObject* pConstructionType, bool bStrictDisjunction,
                           std::string& strError);
    // What the cells of the task's tables hold, from its aggregate type (a row of tsAggregateType) and aggregate
    // attribute.
    bool PrepareCells(const CDBObject* pAggregateType, COVAttribute* pAggregate, CellMeasure& cells,
                      std::string& strError) const;
    // The literals of one 4ft cedent of a hypothesis, with their coefficients; those of an action rule's variable
    // part carry the state they belong to (a row of tsActionStateType), the others none.
    bool InsertFTLiterals(CDBHypothesis& header, long nCedentType, const std::vector<HypothesisLiteral>& literals,
                          const RecordInsert& insert, long nActionState = 0) const;

    // Those of the condition and of the two sets.
    bool InsertSetPairLiterals(CDBHypothesis& header, const SetPairLiterals& literals,
                               const RecordInsert& insert) const;
    // While the hypotheses are stored, the records stored since a mark may go from memory once their rows are
    // written: a store then holds a few thousand records at a time, whatever it stores, and takes little memory
    // beyond what the run found. ReleaseStored writes and frees them once there are many, and answers false when
    // a write failed; the records before the mark stay. A procedure whose hypothesis is large marks after the
    // records that the rest refers to (an ETree forest's splits and branches) and releases as it goes (tree by
    // tree). Outside the store it does nothing.
    std::size_t StoredMark() const;
    bool ReleaseStored(std::size_t nMark);

    COVTask& GetTask() const { return m_task; }
    int GetRecordCount() const { return m_nRecords; }
    const std::vector<GenerationAttribute>& GetAttributeCards() const { return m_cards; }
    COVAttribute* GetAttribute(int nAttribute) const { return m_attributes.at(nAttribute); }
    QuantifierRanges& GetRanges() { return m_ranges; }

private:
    void NoteMissingParameters(const char* pszProcedure, std::string& strError) const;
    // The records of one found hypothesis, each handed to insert; null at the first refused.
    CDBHypothesis* InsertHypothesis(long nFound, long nOrd, const RecordInsert& insert);
    // Whether the cards reckoned so far and nMore bytes of cards stay within the memory the run may hold; so, they
    // are counted, and if not, the reason names the attribute and its part, nBytes.
    bool CardsFit(std::uint64_t nMore, const COVAttribute& attribute, std::uint64_t nBytes, std::string& strError);
    bool LiteralCardsFit(std::string& strError);
    // The held hypotheses into the file, numbered after those handed over.
    bool WriteHeld();
    bool WriteHypotheses(COVTaskTop& task);
    // The held hypotheses into the file, then out of memory; false when one could not be made or the file
    // failed.
    bool HandOverFound();

    COVTask& m_task;
    int m_nRecords = 0;
    std::vector<COVAttribute*> m_attributes;
    std::vector<GenerationAttribute> m_cards;
    // The bytes of the cards of the literals' forms, by attribute.
    std::vector<std::uint64_t> m_literalCardBytes;
    std::optional<MemoryBudget> m_memory;
    std::uint64_t m_nCardBytes = 0;
    std::map<long, CDBFTLiteralSettings*> m_literalSettings;
    QuantifierRanges m_ranges;
    long m_nHandedOver = 0;
    bool m_bHandOverFailed = false;
};

// A procedure's generation over the shared parts: Description is its generation's description (with the data's
// rows, the attributes' cards and the limits), Result what run finds (with the hypotheses).
template <class Description, class Result, Result (*run)(const Description&)>
class ProcedureGenerationOf : public TaskGeneration {
public:
    using TaskGeneration::TaskGeneration;

protected:
    GenerationProgress RunProcedure(const GenerationLimits& limits) override {
        DescribeRun(limits);
        m_result = run(m_generation);
        return m_result;
    }
    void DescribeRun(const GenerationLimits& limits) {
        m_generation.nRecords = GetRecordCount();
        m_generation.attributes = GetAttributeCards();
        static_cast<GenerationLimits&>(m_generation) = limits;
    }
    long FoundCount() const override { return static_cast<long>(m_result.hypotheses.size()); }
    void ReleaseFound() override { m_result.hypotheses.clear(); }

    Description m_generation;
    Result m_result;
};
