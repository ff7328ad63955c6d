#pragma once

// The common base of the task classes of the procedures: a task of a procedure knows its task group and is
// listed in the root's tasks of the procedure classes and in its group's tasks while it is registered. It owns
// the results of the task: it loads its hypotheses and hypothesis groups, deletes them from the metabase in one
// go and puts the task back to "not generated". Its run bracket honours the storing options of the task's
// notice and writes the hypothesis file of a run.

#include "model/OVTask.h"
#include "model/hypotheses/OVFTCedent.h"
#include "model/hypotheses/OVHypothesis.h"
#include "model/hypotheses/OVHypothesisGroup.h"

#include <memory>
#include <span>

class AtomicFileWriter;

class COVTaskTop : public COVTask {
public:
    // The group is the root's task group that wraps the record's group, or none.
    explicit COVTaskTop(CDBTask* pRecord);
    // A new task of the group; not stored.
    COVTaskTop(const std::string& strName, CDBTaskSubType* pTaskSubType, COVTaskGroup* pTaskGroup,
               COVDataTable* pDataTable);
    ~COVTaskTop() override;

    // The results, then the hypothesis groups, then the task with its settings.
    bool Delete() override;
    // The task base's check, then every loaded hypothesis must be unused; a refusal of a hypothesis is shown as
    // "Can't remove hypotheses because one or more are used!" when messages are wanted.
    bool CanDelete(bool bReport) override;
    // "HypothesisCountWeight": the sum of the weights of the loaded hypotheses with three decimals; any other
    // name as the task base answers it.
    bool GetParam(std::string& strText, std::string_view strName) override;
    // The task base's arrays, then "Hypothesis", "HypothesisGroup", "HypothesisAttribute", "HypothesisFTLiteralI"
    // and "HypothesisFTCedentI".
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;
    // Into (out of) the root's tasks of the procedure classes, the group's tasks, then all tasks.
    void Attach() override;
    void Detach() override;
    // The task base's, then the results.
    bool InitFromDB() override;
    // The task base's idleness, and the task is neither solved, interrupted nor failed and has no results
    // loaded: a run may start.
    bool IsIdle() const override;

    // No hypotheses are loaded.
    virtual bool HasNoResults() const;
    // Deletes the stored results of the task: the memberships of its hypothesis groups and its hypotheses with
    // their parts, by one DELETE per result table keyed by the task, all in one transaction, and the loaded
    // records with them; then the state is reset. Off the main thread or without the database only the state is
    // reset. False when the deletes failed (the results stay, in the store and in memory) or the state could
    // not be stored.
    virtual bool DeleteResults();
    // A finished run becomes "not generated", its counters are cleared, the task is stored and the metabase's
    // tasks and control panel are stamped as changed. False when the task could not be stored.
    virtual bool ResetState();

    // The run bracket with the storing options of the notice. The check refuses a maximal number of hypotheses
    // above 50000 when they go into the metabase. The start opens the hypothesis file the options ask for under
    // "ImEx/Export", never over an earlier run's file, with the task's name shortened where the whole name would
    // be too long for a file; when it cannot be opened the run goes on without it, with the reason among its
    // messages, unless the hypotheses are stored nowhere else: then the run fails. The end closes the JSON
    // envelope and the file. A file that a write fails, or whose run does not reach its end, is removed. The file
    // is written under a temporary name and takes its own when the run ends, so that no reader finds it half
    // written under that name.
    bool CheckGenerovani(COVValidator& validator) override;
    bool InitGenerovani(int nPlatformType) override;
    void DoneGenerovani() override;
    // The run's hypothesis file, while it is open, is closed and removed.
    void DiscardRunFiles() override;
    // The temporary hypothesis files of the task's runs, which only a run whose program died leaves.
    void RemoveLeftRunFiles() override;
    // DeleteResults, noting among the run's messages when the hypotheses could not be removed.
    void RemoveEarlierResults() override;
    // The options of the notice: "Hypo-no-DBStore" sets the record's HypothesesInTxtFlag, "Hypo-to-File-CSV",
    // "Hypo-to-File-JSON" and "Hypo-to-DB-JSON" the flags of the run; case counts.
    void ParseStoringOptions();
    // Writes one hypothesis's JSON text into the open file of the run, after ",\n" from the second on, and counts
    // it when the hypotheses are stored nowhere else. False without a file or when the write failed.
    bool WriteHypothesisToFile(const std::string& strJSON);
    // Writes one hypothesis into the open file of the run: its JSON text as above when the JSON option is set
    // (also in a file named ".csv"); with the CSV option alone a CSV line of its values, after the header line
    // before the first. Counted and answered as above.
    bool WriteHypothesisToFile(const COVHypothesis& hypothesis);
    bool IsStoringToFile() const { return m_bToFile; }
    // Whether a write into the run's file failed (the file is then gone).
    bool HasFileFailed() const { return m_bFileFailed; }
    bool IsStoringCSV() const { return m_bCSVFile; }
    bool IsStoringJSON() const { return m_bJSONFile; }
    bool IsStoringDBJSON() const { return m_bDBJSON; }
    // The path of the run's hypothesis file; empty when none was opened or it was removed.
    const std::string& GetHypothesisFilePath() const { return m_strHypothesisFile; }

    // The hypotheses, then the groups; false at the first that refuses.
    virtual bool LoadResults();
    // One object per valid stored hypothesis, each initialised; false at the first that refuses.
    virtual bool LoadHypotheses();
    // The hypotheses and the groups leave memory; their rows stay.
    virtual void FreeResults();
    // Prepares the data columns and the category cards of the attributes the task uses, then collects the data
    // columns, literals and parts of the loaded hypotheses. False at the first column or attribute that cannot
    // be prepared.
    virtual bool InitAttributes();
    // Forgets the collected data columns, literals and parts.
    virtual bool ClearAttributes();

    // Kept sorted by the hypotheses' and groups' Attach and Detach.
    void AddHypothesis(COVHypothesis* pHypothesis);
    void RemoveHypothesis(const COVHypothesis* pHypothesis);
    void ReserveHypotheses(int nCount);
    void AddHypothesisGroup(COVHypothesisGroup* pGroup);
    void RemoveHypothesisGroup(const COVHypothesisGroup* pGroup);
    const CSortOVHypothesisOrderArray& GetHypotheses() const { return m_hypotheses; }
    const CSortOVHypothesisGroupNameArray& GetHypothesisGroups() const { return m_hypothesisGroups; }
    const CSortOVDataColumnNameArray& GetHypothesisAttributes() const { return m_hypothesisAttributes; }
    const CSortOVFTLiteralArray& GetHypothesisLiterals() const { return m_hypothesisLiterals; }
    const CSortOVFTCedentPartArray& GetHypothesisCedentParts() const { return m_hypothesisCedentParts; }
    // The construction of the sets of the set-difference procedures (SDKL, RI4vi, SDCF); null for the others.
    CDBObject* GetSDConstructionType() const;

    COVTaskGroup* GetTaskGroup() const { return m_pTaskGroup; }
    // Moves the task out of its group's list into the new group's (none for null), with the record's link; an
    // unchanged group does nothing. Update stores the link.
    void SetTaskGroup(COVTaskGroup* pTaskGroup);

protected:
    // The result tables of the task's procedure besides the hypotheses with their parts, which DeleteResults
    // empties of the task's rows after the group memberships and before the parts: rows that hang on another go
    // before it. None in the base.
    virtual std::span<const char* const> GetProcedureResultTables() const { return {}; }

private:
    // The derived lists of the results only point to objects the hypotheses own.
    void SetResultListsOwning();
    // The deletes of DeleteResults, in one transaction.
    bool DeleteStoredResults();
    // The folder of the hypothesis files and the start of the names of the task's: its name made valid and
    // shortened, so that the longest name of a run's file fits with its temporary suffix, and its ID.
    std::string HypothesisFileStem() const;
    // Creates the run's hypothesis file under a name no earlier file has; false when it cannot.
    bool OpenHypothesisFile();
    // Writes the text into the file; on a failure the file is removed, the run's file flags are cleared and the
    // failure is noted as a message of the run.
    bool WriteToHypothesisFile(std::string_view text);
    // Writes the entry of one hypothesis and counts it.
    bool WriteHypothesisEntry(const std::string& strEntry);

    COVTaskGroup* m_pTaskGroup;
    bool m_bToFile = false;
    bool m_bCSVFile = false;
    bool m_bJSONFile = false;
    bool m_bDBJSON = false;
    std::unique_ptr<AtomicFileWriter> m_pHypothesisFile;
    std::string m_strHypothesisFile;
    int m_nHypothesesInFile = 0;
    // A write of the run's file failed: with "Hypo-no-DBStore" the run ends failed.
    bool m_bFileFailed = false;
    CSortOVHypothesisOrderArray m_hypotheses;
    CSortOVHypothesisGroupNameArray m_hypothesisGroups;
    CSortOVDataColumnNameArray m_hypothesisAttributes;
    CSortOVFTLiteralArray m_hypothesisLiterals;
    CSortOVFTCedentPartArray m_hypothesisCedentParts;
};
