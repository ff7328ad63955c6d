/*
 * Loads the parameter rows of a metabase, creates missing ones from a table of defaults, and runs
 * the two generation locks kept in two of those rows. The row pointers in m_metaParams are the
 * shared state: DBLoadTable fills them, and the setters and lock methods work through them. A lock
 * row holds the ID being generated (-1 when free), the holder's token and a time stamp.
 * LockGeneration re-reads the row, judges it and takes it through WriteGenLock, whose conditional
 * UPDATE decides between rivals. The holder then calls RefreshGenLock while it works and
 * UnlockGeneration when it ends.
 */
#include "persist/SortDBParamsMBArray.h"

#include "base/AppLog.h"
#include "base/Calendar.h"
#include "base/ClockSource.h"
#include "base/FilePaths.h"
#include "base/MessageBoxes.h"
#include "base/QuietMode.h"
#include "persist/CountedUpdate.h"
#include "persist/DBModule.h"
#include "persist/DBObjectDatabase.h"
#include "persist/DatabaseMode.h"
#include "persist/SQLIdentifier.h"
#include "persist/SharedRowHolder.h"
#include "platform/process/ProcessHolder.h"

#include <cstdio>
#include <iterator>

namespace {

// Created date-time rows take the current time; these take 1 January of the current year at the current time
// of day, so that the sibling programs see them as older than any real change.
constexpr long kYearStart = 1;

// The text a new GeodataMapsBasePath row receives; the map folder is built from it, not from the stored row.
constexpr const char* kGeodataMapsBasePath = "Maps";

// MetaParam indexes this table, so each entry must stand at the place of its enumerator; the
// assertion below checks the count, not the order. The number is the value of a Long or Bool row,
// but in a DateTime row kYearStart is a mark that asks for the stamp of 1 January.
const ParamDef kMetaParams[] = {
    {"VersionDB", ParamColumn::Long, "", 157, "Version of this database structure"},
    {"DSN", ParamColumn::Text, "Orveda DataMining Data", 0, "Data source name for data mining data"},
    {"LastMetaChange", ParamColumn::DateTime, "", 0, "Last change made to metabase data"},
    {"LastMetaTaskChange", ParamColumn::DateTime, "", kYearStart, "Last change made to metabase data by a Task module"},
    {"LastMetaControlPanelChange", ParamColumn::DateTime, "", kYearStart,
     "Last change made to metabase data so the ZozirozEdozu module needs to reload data"},
    {"LastMetaZeqChange", ParamColumn::DateTime, "", kYearStart,
     "Last change made to metabase data by the ZEQManager module"},
    {"LastMetaCTCaseChange", ParamColumn::DateTime, "", kYearStart,
     "Last change made to metabase data by the Contravo module"},
    {"TaskGenLock", ParamColumn::Long, "", -1, "Locking time-stamp for currently generated task"},
    {"CTCaseGenLock", ParamColumn::Long, "", -1, "Locking time-stamp for currently generated case"},
    {"HypothesesCountMax", ParamColumn::Long, "", 1000,
     "Maximal number of hypotheses mined before task is interrupted"},
    {"WeekStartIndex", ParamColumn::Long, "", 0, "Index of the first day of each week (0...Monday)"},
    {"CategoryCountMax", ParamColumn::Long, "", 10000, "Maximal number of categories in an attribute"},
    {"GeodataGISCoordType", ParamColumn::Long, "", 1, "Geodata coordinate system"},
    {"GeodataMapaMirrorX", ParamColumn::Bool, "", 0, "Mirror x-axis"},
    {"GeodataMapaMirrorY", ParamColumn::Bool, "", 1, "Mirror y-axis"},
    {"GeodataMapaCylindricalProjection", ParamColumn::Bool, "", 1, "Use cylindrical projection (for WGS84 mainly)"},
    {"GeodataMapsBasePath", ParamColumn::Text, kGeodataMapsBasePath, 0,
     "Base path for vector layers and raster backgrounds"},
    {"Loquar_Domain", ParamColumn::Text, "", 0, "Loquar module: Name of directory with domain data"},
    {"Loquar_Express", ParamColumn::Text, "", 0, "LOQUAR module: Name of directory with elementary expressions"},
    {"Loquar_Lang", ParamColumn::Text, "", 0,
     "Loquar module: Two character code of language ISO 369 or empty for default"},
};
static_assert(std::size(kMetaParams) == CSortDBParamsMBArray::kMetaParamCount);

// The two locks differ only in their row and their refusals.
struct GenLockDef {
    CSortDBParamsMBArray::MetaParam row;
    const char* sameIDText;
    const char* otherIDText;
    // The task lock also logs its refusal, with the stored and current times.
    bool logRefusal;
};

const GenLockDef kGenLocks[] = {
    {CSortDBParamsMBArray::TaskGenLock,
     "The selected task is already running! Please check the date-format setting in the OV Workspace module if "
     "you have the U.S. format in Windows.",
     "Simultaneous running of different tasks from the same metabase is not allowed due to performance reasons! "
     "Also check proper setting of the date/time format!",
     true},
    {CSortDBParamsMBArray::CTCaseGenLock,
     "Generating of selected case is already running! Please check the date-format setting in the DU Zariv if you "
     "have the U.S. format in Windows.",
     "Simultaneous running of different casess from the same metabase is not allowed due to performance reasons! "
     "Also check proper setting of the DATE format!",
     false},
};
static_assert(std::size(kGenLocks) == CSortDBParamsMBArray::kGenLockCount);

// A holder that keeps calling RefreshGenLock rewrites its stamp once 9 seconds have passed, which
// leaves 6 seconds for delays before the 15 at which a stamp is stale. Keep the refresh well below
// the stale limit, or a working holder on another machine could be taken for gone.
constexpr int kStaleSeconds = 15;
constexpr int kRefreshSeconds = 9;

SDateTime YearStart(SDateTime value) {
    value.month = 1;
    value.day = 1;
    return value;
}

// Where this is false, LockGeneration grants without touching the row, and refreshing and
// unlocking do nothing.
bool LocksAct() {
    return g_bDatabaseMode && IsMainThread();
}

bool IsHolderGone(const CDBParams& row) {
    return IsSharedRowHolderGone(row.m_strValue, row.m_dateValue, kStaleSeconds);
}

} // namespace

CSortDBParamsMBArray::CSortDBParamsMBArray() : m_strOwnToken(NewHolderToken()) {}

bool CSortDBParamsMBArray::DBLoadTable() {
    if (!CSortDBParamsArray::DBLoadTable()) {
        return false;
    }
    // Only created rows use up an ID: if this gives 30 and two rows are missing, they get 30 and
    // 31.
    long nNextID = GetNewID();
    for (int i = 0; i < kMetaParamCount; ++i) {
        m_metaParams[i] = FindParam(kMetaParams[i].name);
        if (m_metaParams[i] != nullptr) {
            continue;
        }
        CDBParams* pParam = NewParam(kMetaParams[i], nNextID++);
        m_metaParams[i] = pParam;
        if (kMetaParams[i].column == ParamColumn::DateTime && kMetaParams[i].number == kYearStart) {
            pParam->m_dateValue = YearStart(pParam->m_dateValue);
        }
        // A new lock row gets this array's token from RenewLockStamp, which finds the row through
        // m_metaParams, so the pointer must be set before. The stamp then goes back to 1 January,
        // and the number stays -1: the row starts out free.
        for (int lock = 0; lock < kGenLockCount; ++lock) {
            if (kGenLocks[lock].row == i) {
                RenewLockStamp(static_cast<GenLock>(lock));
                pParam->m_dateValue = YearStart(pParam->m_dateValue);
            }
        }
        // Comes after the changes to stamp and token, so that the stored row carries them.
        StoreMissingParam(pParam);
    }
    m_pVersionDB = m_metaParams[VersionDB];
    return true;
}

void CSortDBParamsMBArray::FreeRows() {
    // The pointers go first, as the base call frees the rows they point to.
    m_metaParams.fill(nullptr);
    CSortDBParamsArray::FreeRows();
}

bool CSortDBParamsMBArray::SetVersionDB(long nVersion) {
    m_metaParams.at(VersionDB)->m_nLongValue = static_cast<std::int32_t>(nVersion);
    return m_metaParams.at(VersionDB)->DBUpdate();
}

bool CSortDBParamsMBArray::SetDSN(const std::string& strDSN) {
    m_metaParams.at(DSN)->m_strValue = strDSN;
    return m_metaParams.at(DSN)->DBUpdate();
}

bool CSortDBParamsMBArray::SetStamp(MetaParam param, const SDateTime& value) {
    CDBParams* pRow = m_metaParams.at(param);
    if (pRow == nullptr) {
        return false;
    }
    pRow->m_dateValue = value;
    return pRow->DBUpdate();
}

CDBParams* CSortDBParamsMBArray::LockRow(GenLock lock) const {
    return m_metaParams.at(kGenLocks[lock].row);
}

void CSortDBParamsMBArray::RenewLockStamp(GenLock lock) {
    CDBParams* pRow = LockRow(lock);
    pRow->m_dateValue = GetClockDateTime();
    pRow->m_strValue = m_strOwnToken;
}

// Compares the token in memory, so it speaks for the stored row only as of the last read or write.
bool CSortDBParamsMBArray::IsOwnLock(GenLock lock) const {
    return LockRow(lock)->m_strValue == m_strOwnToken;
}

CDBParams* CSortDBParamsMBArray::ReadGenLock(GenLock lock) {
    CDBParams* pRow = LockRow(lock);
    CDBObjectDatabase* pDatabase = GetDatabase();
    if (pDatabase == nullptr) {
        return pRow;
    }
    // One statement: other programs take and free the lock between any two reads, and the task of one holder with
    // the token of another would pass for a live holder of the task.
    const CDBDatabase::SelectedValue values[] = {{&pRow->m_nLongValue, kDBKindInteger, "longValue"},
                                                 {&pRow->m_strValue, kDBKindText, "strValue"},
                                                 {&pRow->m_dateValue, kDBKindDateTime, "dateValue"}};
    const std::string condition = "(ParamsID=" + std::to_string(pRow->GetID()) + ")";
    return pDatabase->SelectValues(values, "tpParamsDB", condition, "") ? pRow : nullptr;
}

std::optional<long> CSortDBParamsMBArray::ReadTaskGenLockHolder() {
    const CDBParams* pRow = ReadGenLock(TaskLock);
    if (pRow == nullptr) {
        return std::nullopt;
    }
    return pRow->m_nLongValue == -1 || IsHolderGone(*pRow) ? -1 : pRow->m_nLongValue;
}

// Grants at once for the ID -1, which marks a free lock and so cannot be held. Otherwise a fresh
// read comes first, as every later decision rests on the row in memory; when that read fails, the
// lock is refused without a message.
bool CSortDBParamsMBArray::LockGeneration(GenLock lock, long nID, bool bReportRefusal) {
    if (!LocksAct() || nID == -1) {
        return true;
    }
    CDBParams* pRow = ReadGenLock(lock);
    if (pRow == nullptr) {
        return false;
    }
    const SDateTime now = GetClockDateTime();
    const bool bFree = pRow->m_nLongValue == -1;
    const bool bOwn = IsOwnLock(lock);
    // Asking again for the ID already held writes nothing, so the stamp is not renewed here but by
    // RefreshGenLock. Our token with another ID goes on to the write below, which moves the lock
    // to the new ID.
    if (bOwn && pRow->m_nLongValue == nID) {
        return true;
    }
    // Judged free, left by a holder that is gone, or ours: take it, unless another program got there between
    // the read and the write.
    const CDBObjectDatabase* pDatabase = GetDatabase();
    // Counted before the write, so that GetFailureSince below finds just the failures of this
    // attempt and can tell a database error from a lock held by someone else.
    const long nFailures = pDatabase != nullptr ? pDatabase->GetFailureCount() : 0;
    if ((bFree || bOwn || IsHolderGone(*pRow)) && WriteGenLock(lock, nID)) {
        return true;
    }
    // A write the metabase refused is reported with the driver's words: no other generation holds the lock.
    if (!bReportRefusal || (pDatabase != nullptr && !pDatabase->GetFailureSince(nFailures).empty())) {
        return false;
    }
    const GenLockDef& def = kGenLocks[lock];
    // WriteGenLock re-reads the row when it loses, so the text follows the ID the winner stored.
    // With 12 stored, a request for 12 gets sameIDText and one for 15 gets otherIDText.
    const std::string text = pRow->m_nLongValue == nID ? def.sameIDText : def.otherIDText;
    if (def.logRefusal) {
        WriteAppLog(text);
    }
    if (!g_bQuietMode) {
        ShowErrorMessage(text);
    }
    if (def.logRefusal) {
        char line[200];
        std::snprintf(line, sizeof(line), "\tCheck DB: %s, %d - Task: %s, %ld", pRow->m_dateValue.Format().c_str(),
                      static_cast<int>(pRow->m_nLongValue), now.Format().c_str(), nID);
        WriteAppLog(line);
    }
    return false;
}

void CSortDBParamsMBArray::RefreshGenLock(GenLock lock, long nID) {
    if (!LocksAct() || nID == -1) {
        return;
    }
    const CDBParams* pRow = LockRow(lock);
    SDateTime due;
    // With a stamp of 10:00:00, due is 10:00:09: a call for the same ID at 10:00:05 writes
    // nothing, one at 10:00:10 does. The row is judged from memory, so frequent calls cost no
    // query.
    AddSecondsToDateTime(pRow->m_dateValue, kRefreshSeconds, due);
    if (pRow->m_nLongValue != nID || CompareDateTime(due, GetClockDateTime()) < 0) {
        WriteGenLock(lock, nID);
    }
}

void CSortDBParamsMBArray::UnlockGeneration(GenLock lock) {
    if (!LocksAct()) {
        return;
    }
    // The re-read shows whether another program has taken the lock over since our last write; its
    // lock must stay. Freeing changes the number to -1, while our token and a new stamp remain in
    // the row.
    if (ReadGenLock(lock) != nullptr && IsOwnLock(lock)) {
        WriteGenLock(lock, -1);
    }
}

bool CSortDBParamsMBArray::WriteGenLock(GenLock lock, long nID) {
    CDBParams* pRow = LockRow(lock);
    CDBObjectDatabase* pDatabase = GetDatabase();
    if (pDatabase == nullptr) {
        return false;
    }
    // The row as this program last saw it: the UPDATE wins only while the stored row still holds it.
    std::int32_t nSeenID = pRow->m_nLongValue;
    std::string strSeenToken = pRow->m_strValue;
    SDateTime seenStamp = pRow->m_dateValue;
    // The UPDATE binds the members of the row itself, so the new values go into memory before it
    // runs, and the old ones must be copied to locals first. Taking a free lock for task 12 thus
    // sets 12 where the stored number is still -1 and token and stamp are unchanged.
    pRow->m_nLongValue = static_cast<std::int32_t>(nID);
    RenewLockStamp(lock);

    const SQLDialect dialect = pDatabase->GetDialect();
    auto name = [dialect](const char* column) { return QuoteSQLIdentifier(column, dialect); };
    // A row never locked holds no token yet, which a store may keep as NULL and an empty text may be bound as.
    const std::string sql = "UPDATE " + name("tpParamsDB") + " SET " + name("longValue") + " = ?, " + name("strValue") +
                            " = ?, " + name("dateValue") + " = ? WHERE " + name("ParamsID") + " = ? AND " +
                            name("longValue") + " = ? AND COALESCE(" + name("strValue") +
                            ", '') = COALESCE(?, '') AND " + name("dateValue") + " = ?";
    std::int32_t nRowID = static_cast<std::int32_t>(pRow->GetID());
    // The order is that of the question marks in the statement: three new values, the row's ID,
    // then the three seen values. A change to one needs the same change to the other.
    const CountedUpdateValue values[] = {
        {kDBKindInteger, &pRow->m_nLongValue},
        {kDBKindText, &pRow->m_strValue},
        {kDBKindDateTime, &pRow->m_dateValue},
        {kDBKindInteger, &nRowID},
        {kDBKindInteger, &nSeenID},
        {kDBKindText, &strSeenToken},
        {kDBKindDateTime, &seenStamp},
    };
    // Anything but one changed row means that the lock was not written: either the stored row no
    // longer matched or the statement failed.
    if (RunCountedUpdate(*pDatabase, sql, values, "Error setting value in table 'tpParamsDB'!") != 1) {
        // Until the stored row is read again, the memory holds what was seen, not what failed to be written.
        pRow->m_nLongValue = nSeenID;
        pRow->m_strValue = strSeenToken;
        pRow->m_dateValue = seenStamp;
        ReadGenLock(lock);
        return false;
    }
    return true;
}

std::string GetGeodataMapsBasePath() {
    const std::string path = kGeodataMapsBasePath;
    // "Maps" is relative, so the result is the root folder with "Maps" and a trailing separator
    // appended; an absolute path would come back unchanged.
    return IsRelativePath(path) ? GetProgramRootFolder() + AddTrailingBackslash(path) : path;
}
