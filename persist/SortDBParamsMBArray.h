#pragma once

// The parameters of a metabase: beyond the format rows, the schema version, the analysed-data source, the
// change stamps that sibling programs watch, the model's limits, and the two generation locks by which the
// programs working on one metabase keep from generating tasks (or cases) at the same time.

#include "persist/DBParams.h"

#include <optional>

class CSortDBParamsMBArray : public CSortDBParamsArray {
public:
    // The metabase rows in their creation order.
    enum MetaParam {
        VersionDB,
        DSN,
        LastMetaChange,
        LastMetaTaskChange,
        LastMetaControlPanelChange,
        LastMetaZeqChange,
        LastMetaCTCaseChange,
        TaskGenLock,
        CTCaseGenLock,
        HypothesesCountMax,
        WeekStartIndex,
        CategoryCountMax,
        GeodataGISCoordType,
        GeodataMapaMirrorX,
        GeodataMapaMirrorY,
        GeodataMapaCylindricalProjection,
        GeodataMapsBasePath,
        Loquar_Domain,
        Loquar_Express,
        Loquar_Lang,
        kMetaParamCount
    };
    // The two generation locks.
    enum GenLock { TaskLock, CTCaseLock, kGenLockCount };

    CSortDBParamsMBArray();

    // The base load, then every missing metabase row with its value.
    bool DBLoadTable() override;
    void FreeRows() override;

    CDBParams* GetMetaParam(MetaParam param) const { return m_metaParams.at(param); }
    long GetHypothesesCountMax() const { return m_metaParams.at(HypothesesCountMax)->m_nLongValue; }
    long GetWeekStartIndex() const { return m_metaParams.at(WeekStartIndex)->m_nLongValue; }
    long GetCategoryCountMax() const { return m_metaParams.at(CategoryCountMax)->m_nLongValue; }
    long GetVersionDB() const { return m_metaParams.at(VersionDB)->m_nLongValue; }
    // Stores the number in its row; false when the row could not be written.
    bool SetVersionDB(long nVersion);
    bool SetDSN(const std::string& strDSN);
    bool SetLastMetaChange(const SDateTime& value) { return SetStamp(LastMetaChange, value); }
    bool SetLastMetaTaskChange(const SDateTime& value) { return SetStamp(LastMetaTaskChange, value); }
    bool SetLastMetaControlPanelChange(const SDateTime& value) { return SetStamp(LastMetaControlPanelChange, value); }
    bool SetLastMetaCTCaseChange(const SDateTime& value) { return SetStamp(LastMetaCTCaseChange, value); }

    // Whether the task may be generated now: the lock is free, this program's, or left by a holder that is gone
    // (a process of this machine that has ended; elsewhere, one that has not rewritten it for 15 seconds). The
    // holder is known by a token of its process and 64 random bits, compared whole. Taking it is one conditional
    // UPDATE, so of two programs that judge it free only one wins.
    bool LockTaskGeneration(long nTaskID) { return LockGeneration(TaskLock, nTaskID); }
    // As LockTaskGeneration, but a refusal is neither logged nor shown: for a program that keeps asking.
    bool TryLockTaskGeneration(long nTaskID) { return LockGeneration(TaskLock, nTaskID, false); }
    // The task whose generation holds the lock now (re-read), or -1 when the lock is free or its holder gone; none
    // when the row cannot be read, as the row last seen says nothing of the lock now.
    std::optional<long> ReadTaskGenLockHolder();
    // Rewrites this program's lock when it names another task or 9 seconds have passed since the last write.
    void RefreshTaskGenLock(long nTaskID) { RefreshGenLock(TaskLock, nTaskID); }
    // Frees the lock when it is still this program's.
    void UnlockTaskGeneration() { UnlockGeneration(TaskLock); }
    // Null when the row could not be read.
    CDBParams* ReadTaskGenLock() { return ReadGenLock(TaskLock); }
    bool LockCTCaseGeneration(long nCaseID) { return LockGeneration(CTCaseLock, nCaseID); }
    void RefreshCTCaseGenLock(long nCaseID) { RefreshGenLock(CTCaseLock, nCaseID); }
    void UnlockCTCaseGeneration() { UnlockGeneration(CTCaseLock); }
    CDBParams* ReadCTCaseGenLock() { return ReadGenLock(CTCaseLock); }

    bool LockGeneration(GenLock lock, long nID, bool bReportRefusal = true);
    void RefreshGenLock(GenLock lock, long nID);
    void UnlockGeneration(GenLock lock);
    // The lock row after re-reading its three values (the task, the holder's token, the stamp) together, as one
    // state of the row; null when they could not be read (the row in memory then holds what it held).
    CDBParams* ReadGenLock(GenLock lock);

private:
    bool SetStamp(MetaParam param, const SDateTime& value);
    CDBParams* LockRow(GenLock lock) const;
    // This program's token and a new stamp, written into the row in memory.
    void RenewLockStamp(GenLock lock);
    // Writes the lock with the ID, this program's token and a new stamp, only when the stored row still holds what the
    // row in memory held; false when another program changed it first (the memory then has the stored values).
    bool WriteGenLock(GenLock lock, long nID);
    bool IsOwnLock(GenLock lock) const;

    std::array<CDBParams*, kMetaParamCount> m_metaParams{};
    // This array's token as a lock holder: two metabases open in one program are two holders.
    std::string m_strOwnToken;
};

// The folder of the map layers and backgrounds of geographic columns: "Maps" under the root folder.
std::string GetGeodataMapsBasePath();
