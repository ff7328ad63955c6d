#pragma once

// What a 4ft (or Tvx) task looks for, described by its settings: the length bounds of each kind of cedent
// ("tdFTCedentBagD"), the partial cedents with their Boolean operator ("tdCedentD"), the literals of each partial
// cedent, one attribute each with the kind and length of its coefficient ("tdLiteralD"), and the named classes of
// equivalence that literals of one partial cedent may share ("tdEquivalenceClass"). The records hang on their
// task's lists while the metabase is loaded; a literal counts as a use of its attribute and fixed categories.

#include "persist/DBObjectName.h"
#include "persist/DBObjectOrder.h"
#include "persist/codes/CodeTableClasses.h"
#include "persist/data/DBRecordOf.h"
#include "persist/data/SortDBRecordArray.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class CDBAttribute;
class CDBCategory;
class CDBFTEquivalenceClass;
class CDBFTLiteralSettings;
class CDBTask;

class CDBFTCedentBagSettings : public CDBRecordOf<CDBFTCedentBagSettings, CDBObject> {
public:
    static constexpr const char* kTableName = "tdFTCedentBagD";
    static constexpr const char* kIDColumn = "FTCedentBagDID";
    static constexpr int kObjectType = 409;
    static constexpr int kDataGroup = 2;
    static std::span<const DBColumnDef> Columns();

    CDBFTCedentBagSettings() = default;
    // Lengths 0 to 5.
    CDBFTCedentBagSettings(long nID, CDBTask* pTask, CDBCedentType* pCedentType);

    // Refused while the task has hypotheses, unless the task is being deleted or its settings are being replaced:
    // deleting the bag deletes every partial cedent of its cedent type.
    bool CanDelete(bool bShowMessage) override;
    bool IsValid() const override;
    std::string GetName() const override;
    bool BelongsToTask(const CDBObject* pTask, bool bFlag) const override;
    bool BelongsToOwner(const CDBObject* pOwner) const override;
    void AttachToOwner() override;
    void DetachFromOwner() override;

    // A new bag of the task and cedent type with this bag's bounds and note; not stored.
    CDBFTCedentBagSettings* CreateCopy(CDBTask* pTask, CDBCedentType* pCedentType) const;
    // Copies and stores every bag of the list for the target task; false at the first copy that cannot be stored,
    // which is deleted again (the copies before it stay).
    static bool CopyArray(CDBTask* pTarget, const CDBTask* pSource,
                          const CSortDBChildArray<CDBFTCedentBagSettings>& source);

    CDBTask* m_pTask = nullptr;
    CDBCedentType* m_pCedentType = nullptr;
    std::int32_t m_nMinLen = 0;
    std::int32_t m_nMaxLen = 0;
    std::string m_strNotice;
};

class CDBFTCedentSettings : public CDBRecordOf<CDBFTCedentSettings, CDBObjectOrder> {
public:
    static constexpr const char* kTableName = "tdCedentD";
    static constexpr const char* kIDColumn = "CedentDID";
    static constexpr int kObjectType = 401;
    static constexpr int kDataGroup = 2;
    static std::span<const DBColumnDef> Columns();

    CDBFTCedentSettings() = default;
    // Lengths 0 to 5, joined by conjunction.
    CDBFTCedentSettings(long nID, CDBTask* pTask, CDBCedentType* pCedentType, const std::string& strName, long nOrd);

    // Refused for the last partial cedent of its type, and while the task has hypotheses, unless the task is
    // being deleted or its settings are being replaced.
    bool CanDelete(bool bShowMessage) override;
    bool IsValid() const override;
    std::string GetName() const override { return m_strName; }
    bool BelongsToTask(const CDBObject* pTask, bool bFlag) const override;
    bool BelongsToOwner(const CDBObject* pOwner) const override;
    void AttachToOwner() override;
    void DetachFromOwner() override;

    // Leaves and rejoins the task's lists around the change; the row is not stored.
    void SetBoolOpType(CDBBoolOpType* pBoolOpType);

    void AddEquivalenceClass(CDBFTEquivalenceClass* pClass);
    void RemoveEquivalenceClass(const CDBFTEquivalenceClass* pClass);
    void AddLiteral(CDBFTLiteralSettings* pLiteral);
    void RemoveLiteral(const CDBFTLiteralSettings* pLiteral);

    // A new partial cedent of the target task with this one's definition and no classes or literals; not stored.
    CDBFTCedentSettings* CreateCopy(CDBTask* pTask, CDBCedentType* pCedentType, long nOrd) const;
    // Copies and stores every partial cedent of the list for the target task, each with its classes of
    // equivalence and then its literals; false at the first failure (the copies before it stay).
    static bool CopyArray(CDBTask* pTarget, const CDBTask* pSource, const CSortDBChildArray<CDBFTCedentSettings>& source);

    CDBTask* m_pTask = nullptr;
    CDBCedentType* m_pCedentType = nullptr;
    std::string m_strName;
    std::int32_t m_nMinLen = 0;
    std::int32_t m_nMaxLen = 0;
    CDBBoolOpType* m_pBoolOpType = nullptr;
    bool m_bSequenceOfLiteralsOnlyFlag = false;
    bool m_bLinkedCoefficientsFlag = false;
    std::string m_strNotice;

    CSortDBChildArray<CDBFTEquivalenceClass> m_equivalenceClasses;
    CSortDBChildArray<CDBFTLiteralSettings> m_literals;
};

class CDBFTLiteralSettings : public CDBRecordOf<CDBFTLiteralSettings, CDBObjectOrder> {
public:
    static constexpr const char* kTableName = "tdLiteralD";
    static constexpr const char* kIDColumn = "LiteralDID";
    static constexpr int kObjectType = 402;
    static constexpr int kDataGroup = 2;
    static std::span<const DBColumnDef> Columns();

    CDBFTLiteralSettings() = default;
    // A basic, positive subset literal of length 1, in no class and with no fixed category.
    CDBFTLiteralSettings(long nID, CDBFTCedentSettings* pCedentSettings, CDBAttribute* pAttribute, long nOrd);

    // Refused while the task has hypotheses, unless the task is being deleted.
    bool CanDelete(bool bShowMessage) override;
    bool IsValid() const override;
    bool BelongsToTask(const CDBObject* pTask, bool bFlag) const override;
    bool BelongsToOwner(const CDBObject* pOwner) const override;
    void AttachToOwner() override;
    void DetachFromOwner() override;
    std::vector<CDBObject*> CountedReferences() const;

    // The setters keep the lists and the stored use counts in step; none of them stores the literal's row.
    void SetAttribute(CDBAttribute* pAttribute);
    void SetCategory(CDBCategory* pCategory);
    void SetCategoryVarAfter(CDBCategory* pCategory);
    void SetEquivalenceClass(CDBFTEquivalenceClass* pClass);
    void SetGaceType(CDBFTGaceType* pGaceType) { m_pGaceType = pGaceType; }

    // A new literal of the target partial cedent with this one's definition; its class is the target's class at
    // the position this literal's class has in its own partial cedent. Null when that class cannot be found
    // there. Not stored.
    CDBFTLiteralSettings* CreateCopy(CDBFTCedentSettings* pTarget) const;
    // Copies and stores every literal of the source partial cedent for the target; false at the first failure.
    static bool CopyArray(CDBFTCedentSettings* pTarget, const CDBFTCedentSettings* pSource);

    CDBFTCedentSettings* m_pCedentSettings = nullptr;
    CDBAttribute* m_pAttribute = nullptr;
    CDBFTLiteralType* m_pLiteralType = nullptr;
    CDBFTGaceType* m_pGaceType = nullptr;
    CDBFTEquivalenceClass* m_pEquivalenceClass = nullptr;
    CDBFTCoefficientType* m_pCoefficientType = nullptr;
    std::int32_t m_nMinLen = 0;
    std::int32_t m_nMaxLen = 0;
    bool m_bHideCoefficient = false;
    CDBCategory* m_pCategory = nullptr;
    CDBCategory* m_pCategoryVarAfter = nullptr;
    std::string m_strNotice;

private:
    CDBTask* GetTask() const;
};

class CDBFTEquivalenceClass : public CDBRecordOf<CDBFTEquivalenceClass, CDBObjectName> {
public:
    static constexpr const char* kTableName = "tdEquivalenceClass";
    static constexpr const char* kIDColumn = "EquivalenceClassID";
    static constexpr int kObjectType = 407;
    static constexpr int kDataGroup = 2;
    static std::span<const DBColumnDef> Columns();

    CDBFTEquivalenceClass() = default;
    CDBFTEquivalenceClass(long nID, const std::string& strName, CDBFTCedentSettings* pCedentSettings)
        : CDBRecordOf(nID, strName), m_pCedentSettings(pCedentSettings) {}

    // Refused while a literal belongs to the class.
    bool CanDelete(bool bShowMessage) override;
    bool IsValid() const override;
    bool BelongsToTask(const CDBObject* pTask, bool bFlag) const override;
    bool BelongsToOwner(const CDBObject* pOwner) const override;
    void AttachToOwner() override;
    void DetachFromOwner() override;

    void AddLiteral(CDBFTLiteralSettings* pLiteral);
    void RemoveLiteral(const CDBFTLiteralSettings* pLiteral);

    // Copies and stores every class of the source partial cedent for the target, same names, note "-".
    static bool CopyArray(CDBFTCedentSettings* pTarget, const CDBFTCedentSettings* pSource);

    CDBFTCedentSettings* m_pCedentSettings = nullptr;
    // The literals of the class, by Ord, then ID.
    CSortDBObjectOrderOrderArray m_literals;
};

using CSortDBFTCedentBagSettingsArray = CSortDBRecordArray<CDBFTCedentBagSettings>;
using CSortDBFTCedentSettingsArray = CSortDBRecordArray<CDBFTCedentSettings>;
using CSortDBFTLiteralSettingsArray = CSortDBRecordArray<CDBFTLiteralSettings>;
using CSortDBFTEquivalenceClassArray = CSortDBRecordArray<CDBFTEquivalenceClass>;
