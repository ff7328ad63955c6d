#include "model/OVTask.h"
#include "model/tasks/OVTaskTop.h"

#include "base/AppLog.h"
#include "base/AtomicFileWriter.h"
#include "base/CSVRecord.h"
#include "base/Calendar.h"
#include "base/ClockSource.h"
#include "base/ExtStdioFile.h"
#include "base/FilePaths.h"
#include "base/Folders.h"
#include "base/MessageBoxes.h"
#include "base/QuietMode.h"
#include "base/Utf8Text.h"
#include "base/Version.h"
#include "model/OVValidator.h"
#include "model/hypotheses/HypothesisCSVColumns.h"
#include "persist/DBMetabase.h"
#include "persist/TaskPoolerClaim.h"
#include "persist/TemplatePaths.h"
#include "persist/data/RecordMessages.h"
#include "persist/tasks/DBTask.h"

// The run bracket: the generic part of checking, starting, finishing and failing a generation of the task. The
// generation lock in the metabase's parameters keeps two programs from generating at once; it is held from a
// successful start until the end of the run.

namespace {

CSortDBParamsMBArray& Params() {
    return GetMainMetabase().GetParams();
}

// How often the judgement of an abandoned run looks at the lock when other programs take it between a look and
// this program's taking; each lost race means that another program took the lock, which then holds it for a
// while or is gone at the next look.
constexpr int kAbandonedRunLockLooks = 5;

} // namespace

void COVTask::NoteGenerationMsg(const std::string& strMessage) {
    WriteAppLog(strMessage);
    std::string& strMessages = GetRecord()->m_strGenerationMsg;
    if (!strMessages.empty()) {
        strMessages += "; ";
    }
    strMessages += strMessage;
    Update();
}

void COVTask::AddGenerationMsg(const std::string& strMessage) {
    NoteGenerationMsg(strMessage);
    if (!g_bQuietMode) {
        ShowErrorMessage(strMessage);
    }
}

void COVTask::AddGenerationMsgChecked(const std::string& strMessage, COVValidator& validator) {
    NoteGenerationMsg(strMessage);
    validator.AddError(strMessage);
    if (!g_bQuietMode && !validator.m_bCollecting) {
        ShowErrorMessage(strMessage);
    }
}

std::string COVTask::AlreadyRunningText() const {
    return FormatRecordMessage("The task is already running (%d, %s)", GetID(), GetName().c_str());
}

bool COVTask::CheckGenerovani(COVValidator& validator) {
    GetRecord()->m_strGenerationMsg.clear();
    if (!Params().LockTaskGeneration(GetID())) {
        AddGenerationMsgChecked(AlreadyRunningText(), validator);
        return false;
    }
    if (GetRecord()->m_bDisabledFlag) {
        AddGenerationMsgChecked(FormatRecordMessage("Task '%s' is disabled!", GetName().c_str()), validator);
        // A check that collects goes on over the other tasks; the message is among its errors.
        return validator.m_bCollecting;
    }
    return true;
}

bool COVTask::InitGenerovani(int nPlatformType) {
    if (!Params().LockTaskGeneration(GetID())) {
        AddGenerationMsg(AlreadyRunningText());
        return false;
    }
    Params().RefreshTaskGenLock(GetID());
    m_bGenerating = true;
    CDBTask& task = *GetRecord();
    task.m_nTaskGenerationStatus = TaskGenerationStatus::Running;
    task.m_bHypothesisGenerated = false;
    task.m_bGenerationInterrupted = false;
    task.m_nGenerationPlatformType = nPlatformType;
    task.m_nGridProjectStatus = 1;
    task.m_nGenerationNrOfTests = 0;
    task.m_nGenerationNrOfTestsHi = 0;
    task.m_nGridStreamedResultsCount = 0;
    task.m_GenerationStartTime = GetClockDateTime();
    task.m_nGenerationTotalTime = 0;
    ++task.m_nGenerationIterationIndex;
    // A start that was not stored would leave the pooler's readers believing the task idle, under a lock that
    // nobody releases.
    if (!Update()) {
        m_bGenerating = false;
        Params().UnlockTaskGeneration();
        return false;
    }
    return true;
}

void COVTask::DoneGenerovani() {
    CDBTask& task = *GetRecord();
    task.m_nTaskGenerationStatus =
        task.m_bGenerationInterrupted ? TaskGenerationStatus::Interrupted : TaskGenerationStatus::Solved;
    task.m_bHypothesisGenerated = true;
    m_bGenerating = false;
    task.m_strGenerationVersionTag = kProgramVersionTag;
    task.m_nGridProjectStatus = 3;
    Update();
    SetLastMetaTaskChangeNow();
    SetLastMetaControlPanelChangeNow();
    Params().UnlockTaskGeneration();
}

void COVTask::AbandonGenerovani() {
    DiscardRunFiles();
    m_bGenerating = false;
    SetGenerationFailed();
    Params().UnlockTaskGeneration();
}

void COVTask::UpdateAndUnlock() {
    Update();
    Params().UnlockTaskGeneration();
}

bool COVTask::UpdateGenerationTotalTime() {
    if (!Params().LockTaskGeneration(GetID())) {
        return false;
    }
    Params().RefreshTaskGenLock(GetID());
    CDBTask& task = *GetRecord();
    task.m_nGenerationTotalTime =
        static_cast<std::int32_t>(SecondsBetween(task.m_GenerationStartTime, GetClockDateTime()) * 1000);
    return true;
}

bool COVTask::IsRunAbandoned(long nLockHolder, const std::string& strEndedClaim) {
    if (nLockHolder == GetID()) {
        return false;
    }
    // A running task's pooler holds the lock for it until the run has been stored.
    if (GetRecord()->IsGenerationRunning()) {
        return true;
    }
    // A requested task's pooler may wait for another task's run: the claim on the task, written with the request,
    // tells whether the run still has somebody behind it. This program's own pooler that ended says nothing of a
    // run that another program requested since; a task without a claim has a pooler of a program that writes none.
    return IsTaskPoolerGone(GetMainMetabase(), GetID(), strEndedClaim).value_or(false);
}

std::string COVTask::EndAbandonedRun(const std::string& strEndedClaim, std::string& strFailure) {
    if (!GetRecord()->IsGenerationPending()) {
        return {};
    }
    CSortDBParamsMBArray& params = Params();
    // Whatever the metabase refuses from here on is a write of this judgement: a lost race is no failure.
    const CDBMetabase& metabase = GetMainMetabase();
    const long nFailures = metabase.GetFailureCount();
    const auto noteFailure = [&] {
        if (const std::string strDriverText = metabase.GetFailureSince(nFailures); !strDriverText.empty()) {
            strFailure = FormatRecordMessage("The run of task (%d, %s), whose pooler is gone, could not be ended: ",
                                             GetID(), GetName().c_str()) +
                         strDriverText;
        }
    };
    // Whether this program took the lock to end the run under it.
    bool bTaken = false;
    for (int nLook = 1;; ++nLook) {
        // A lock or a state that could not be read judges nothing: the run may be well.
        const std::optional<long> holder = params.ReadTaskGenLockHolder();
        if (!holder || !IsRunAbandoned(*holder, strEndedClaim)) {
            return {};
        }
        // While another task holds the lock, no pooler can start this one: the run is ended without the lock.
        if (*holder != -1) {
            break;
        }
        // With the lock free, this program takes it while it ends the run, so that no pooler starts the task in
        // between. Another program that took it first (a pooler starting its own task, or a program ending
        // another dead run after the same restart) leaves the run to be judged again under that program's lock;
        // a lock that could not be written ends the judgement with its reason.
        bTaken = params.TryLockTaskGeneration(GetID());
        if (bTaken) {
            break;
        }
        noteFailure();
        if (!strFailure.empty() || nLook == kAbandonedRunLockLooks) {
            return {};
        }
    }
    // The judgement above may rest on a state read before the lock: the run seen running may have been stored
    // since, and the task requested again by another program whose pooler waits for the lock. Only the state read
    // now, judged afresh, ends the run; under this program's lock, the lock says nothing of the task's pooler.
    const bool bRead = RefreshGenerationState();
    const std::optional<long> holderNow = bTaken ? std::optional<long>(-1) : params.ReadTaskGenLockHolder();
    std::string strReason;
    if (bRead && holderNow && GetRecord()->IsGenerationPending() && IsRunAbandoned(*holderNow, strEndedClaim)) {
        strReason =
            FormatRecordMessage("The pooler of task (%d, %s) ended without finishing it", GetID(), GetName().c_str());
        // The claim goes while the task is still in process: once it is failed, another program may request it
        // with a claim of its own.
        RemoveTaskPoolerClaim(GetMainMetabase(), GetID());
        // What the dead pooler noted before it died did not end its run: the reason stays, first.
        GetRecord()->m_strGenerationMsg.clear();
        NoteGenerationMsg(strReason);
        // As for every run that ends failed; the results go while the task is in process, as their removal puts a
        // finished task back to not generated.
        RemoveLeftRunFiles();
        RemoveEarlierResults();
        SetGenerationFailed();
    }
    if (bTaken) {
        params.UnlockTaskGeneration();
    }
    noteFailure();
    return strReason;
}

void COVTask::SetGenerationWaiting(int nPlatformType) {
    CDBTask& task = *GetRecord();
    task.m_nTaskGenerationStatus = TaskGenerationStatus::Waiting;
    task.m_bHypothesisGenerated = false;
    task.m_bGenerationInterrupted = false;
    task.m_nGenerationPlatformType = nPlatformType;
    Update();
    SetLastMetaTaskChangeNow();
    SetLastMetaControlPanelChangeNow();
}

void COVTask::SetGenerationFailed() {
    CDBTask& task = *GetRecord();
    task.m_nTaskGenerationStatus = TaskGenerationStatus::Failed;
    task.m_bHypothesisGenerated = false;
    task.m_bGenerationInterrupted = false;
    if (task.m_nGridProjectIDNumber >= 0) {
        task.m_nGridProjectStatus = 0;
    }
    Update();
}

// The hypothesis storing options of a run and its hypothesis file.

namespace {

// More hypotheses than this are refused when they go into the metabase.
constexpr int kHypothesesCountMaxInDB = 50000;
constexpr char kJSONEnvelopeOpen[] = "{\"Hypotheses\":[\n";
constexpr char kJSONEnvelopeClose[] = "]}\n";
// Runs of one task that start within the same second get the names with these counters after the first.
constexpr int kSameSecondNamesMax = 1000;
// The longest file name, in bytes, that the usual file systems take.
constexpr std::size_t kFileNameMaxBytes = 255;
// The start time's "yyyymmddhhmmss", and the longer of the two extensions: a task's files of either kind share the
// start of their names, by which those its dead runs left are found.
constexpr std::size_t kTimeStampLength = 14;
constexpr std::string_view kLongestExtension = "json";

std::string SameSecondSuffix(int nCounter) {
    return nCounter > 1 ? "-" + std::to_string(nCounter) : std::string();
}

} // namespace

void COVTaskTop::ParseStoringOptions() {
    const std::string& strNotice = GetNote();
    const auto has = [&strNotice](const char* pszOption) { return strNotice.find(pszOption) != std::string::npos; };
    GetRecord()->m_bHypothesesInTxtFlag = has("Hypo-no-DBStore");
    m_bCSVFile = has("Hypo-to-File-CSV");
    m_bJSONFile = has("Hypo-to-File-JSON");
    m_bDBJSON = has("Hypo-to-DB-JSON");
    m_bToFile = m_bCSVFile || m_bJSONFile;
}

bool COVTaskTop::CheckGenerovani(COVValidator& validator) {
    if (!COVTask::CheckGenerovani(validator)) {
        return false;
    }
    ParseStoringOptions();
    const CDBTask& task = *GetRecord();
    if (task.m_nHypothesesCountMax > kHypothesesCountMaxInDB && !task.m_bHypothesesInTxtFlag) {
        AddGenerationMsgChecked(FormatRecordMessage("Task '%s' maximal number of hypotheses is too high at %d",
                                                    GetName().c_str(), static_cast<int>(task.m_nHypothesesCountMax)),
                                validator);
        return false;
    }
    return true;
}

std::string COVTaskTop::HypothesisFileStem() const {
    std::string strName = GetName();
    MakeValidFileName(strName);
    const std::string strID = "." + std::to_string(GetID()) + ".Hypotheses.";
    // A longer name would leave the run without its file: the task's name gives way, by whole characters, so that
    // the ID, the time, any counter, the extension and the temporary suffix stay.
    const std::size_t nRest = strID.size() + kTimeStampLength + SameSecondSuffix(kSameSecondNamesMax).size() + 1 +
                              kLongestExtension.size() + AtomicFileWriter::kTemporarySuffix.size();
    strName.resize(Utf8PrefixWithin(strName, kFileNameMaxBytes - nRest));
    return GetExportFolder() + strName + strID;
}

bool COVTaskTop::OpenHypothesisFile() {
    const std::string strStem = HypothesisFileStem() + GetClockDateTime().FormatCompact();
    const std::string strExtension = m_bCSVFile ? "csv" : "json";
    m_pHypothesisFile = std::make_unique<AtomicFileWriter>();
    // A file of an earlier run is never written over: a run that starts in the same second as another of the
    // task takes the name with the next free counter.
    for (int nCounter = 1; nCounter <= kSameSecondNamesMax; ++nCounter) {
        const std::string strPath = strStem + SameSecondSuffix(nCounter) + "." + strExtension;
        if (m_pHypothesisFile->Create(strPath)) {
            m_strHypothesisFile = strPath;
            return true;
        }
        if (errno != EEXIST) {
            m_strHypothesisFile = strStem + "." + strExtension;
            break;
        }
    }
    m_pHypothesisFile.reset();
    return false;
}

bool COVTaskTop::InitGenerovani(int nPlatformType) {
    if (!COVTask::InitGenerovani(nPlatformType)) {
        return false;
    }
    ParseStoringOptions();
    CDBTask& task = *GetRecord();
    if (task.m_bHypothesesInTxtFlag) {
        task.m_nHypothesesInTxtCount = 0;
    }
    m_strHypothesisFile.clear();
    m_nHypothesesInFile = 0;
    m_bFileFailed = false;
    if (m_bToFile && !OpenHypothesisFile()) {
        const std::string strMessage =
            "COVTaskTop::InitGenerovani -- could not open '" + m_strHypothesisFile + "' file to store hypotheses";
        m_strHypothesisFile.clear();
        m_bToFile = m_bCSVFile = m_bJSONFile = false;
        // The message stays with the task, so that a run that goes on without its file does not pass for one
        // that wrote it; without the file the hypotheses would be stored nowhere: the run must not start.
        AddGenerationMsg(strMessage);
        if (task.m_bHypothesesInTxtFlag) {
            AbandonGenerovani();
            return false;
        }
    }
    if (m_bJSONFile && !WriteToHypothesisFile(kJSONEnvelopeOpen) && task.m_bHypothesesInTxtFlag) {
        AbandonGenerovani();
        return false;
    }
    return true;
}

bool COVTaskTop::WriteToHypothesisFile(std::string_view text) {
    try {
        m_pHypothesisFile->WriteString(text);
        return true;
    } catch (const CFileException& error) {
        DiscardRunFiles();
        m_bFileFailed = true;
        AddGenerationMsg(std::string("Error writing the hypothesis file: ") + error.what());
        return false;
    }
}

bool COVTaskTop::WriteHypothesisToFile(const std::string& strJSON) {
    return WriteHypothesisEntry((m_nHypothesesInFile > 0 ? ",\n" : "") + strJSON);
}

bool COVTaskTop::WriteHypothesisToFile(const COVHypothesis& hypothesis) {
    if (m_bJSONFile || !m_bCSVFile) {
        return WriteHypothesisToFile(hypothesis.GetJSONText());
    }
    const SHypothesisCSVColumns columns = GetHypothesisCSVColumns(hypothesis);
    return WriteHypothesisEntry((m_nHypothesesInFile == 0 ? FormatCSVRecord(columns.names) : std::string()) +
                                FormatCSVRecord(columns.values));
}

bool COVTaskTop::WriteHypothesisEntry(const std::string& strEntry) {
    if (!m_bToFile || m_pHypothesisFile == nullptr) {
        return false;
    }
    if (!WriteToHypothesisFile(strEntry)) {
        return false;
    }
    ++m_nHypothesesInFile;
    if (GetRecord()->m_bHypothesesInTxtFlag) {
        ++GetRecord()->m_nHypothesesInTxtCount;
    }
    return true;
}

void COVTaskTop::DoneGenerovani() {
    // The file is complete before the task is stored as solved, so that a file that could not be written turns
    // the run into a failed one when the hypotheses are stored nowhere else.
    if (m_bJSONFile && m_pHypothesisFile != nullptr) {
        WriteToHypothesisFile(kJSONEnvelopeClose);
    }
    if (m_bToFile && m_pHypothesisFile != nullptr) {
        try {
            m_pHypothesisFile->Commit();
        } catch (const CFileException& error) {
            DiscardRunFiles();
            m_bFileFailed = true;
            AddGenerationMsg(std::string("Error writing the hypothesis file: ") + error.what());
        }
        m_pHypothesisFile.reset();
    }
    if (m_bFileFailed && GetRecord()->m_bHypothesesInTxtFlag) {
        AbandonGenerovani();
        return;
    }
    COVTask::DoneGenerovani();
}

void COVTaskTop::DiscardRunFiles() {
    if (m_pHypothesisFile == nullptr) {
        return;
    }
    m_pHypothesisFile->Discard();
    m_pHypothesisFile.reset();
    m_strHypothesisFile.clear();
    m_bToFile = m_bCSVFile = m_bJSONFile = false;
}

void COVTaskTop::RemoveLeftRunFiles() {
    const std::string strStem = HypothesisFileStem();
    const std::size_t nFolder = GetExportFolder().size();
    DeleteFolderFiles(strStem.substr(0, nFolder),
                      strStem.substr(nFolder) + "*" + std::string(AtomicFileWriter::kTemporarySuffix));
}

void COVTaskTop::RemoveEarlierResults() {
    if (!DeleteResults()) {
        NoteGenerationMsg(FormatRecordMessage("The hypotheses of an earlier run of task '%s' could not be removed",
                                              GetRecord()->m_strName.c_str()));
    }
}
