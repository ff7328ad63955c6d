#pragma once

// The partial cedents and literals of decision-tree ("tdETCedentD", "tdETLiteralD") and clustering
// ("tdMCCedentD", "tdMCLiteralD") tasks. A decision-tree literal may name a category of its attribute, counted
// as used like the attribute, and how the attribute is binarised; a clustering literal says how the centre of a
// cluster is computed on its attribute, whether fractions of categories may go into it, and its weight.

#include "persist/codes/CodeTableClasses.h"
#include "persist/data/DBCategory.h"
#include "persist/data/SortDBRecordArray.h"
#include "persist/tasks/DBCedentSettingsOf.h"
#include "persist/tasks/DBTaskET.h"
#include "persist/tasks/DBTaskMC.h"

#include <span>
#include <vector>

class CDBETLiteralSettings;
class CDBMCLiteralSettings;

class CDBETCedentSettings : public CDBCedentSettingsOf<CDBETCedentSettings, CDBETLiteralSettings> {
public:
    static constexpr const char* kTableName = "tdETCedentD";
    static constexpr const char* kIDColumn = "ETCedentDID";
    static constexpr int kObjectType = 440;
    static constexpr int kDataGroup = 2;
    static constexpr int kNewMinLen = 1;
    static constexpr int kNewMaxLen = 1;
    static constexpr bool kKeptForHypothesesAlways = false;

    using CDBCedentSettingsOf::CDBCedentSettingsOf;

    // The class or the attribute list of the task's ETree row, by the type.
    static CedentOwnerLists<CDBETCedentSettings> OwnerLists(CDBTask& task, const CDBCedentType* pCedentType);
};

class CDBETLiteralSettings : public CDBLiteralSettingsOf<CDBETLiteralSettings, CDBETCedentSettings> {
public:
    static constexpr const char* kTableName = "tdETLiteralD";
    static constexpr const char* kIDColumn = "ETLiteralDID";
    static constexpr const char* kCedentColumn = "ETCedentDID";
    static constexpr int kObjectType = 441;
    static constexpr int kDataGroup = 2;
    static std::span<const DBColumnDef> Columns();

    CDBETLiteralSettings() = default;
    // No category.
    CDBETLiteralSettings(long nID, CDBETCedentSettings* pCedent, CDBAttribute* pAttribute,
                         CDBAttributeBinarizeType* pBinarizeType, long nOrd)
        : CDBLiteralSettingsOf(nID, pCedent, pAttribute, nOrd), m_pBinarizeType(pBinarizeType) {}

    std::vector<CDBObject*> CountedReferences() const { return {m_pAttribute, m_pCategory}; }
    // Moves the literal's use from one category to another; the literal is not stored.
    void SetCategory(CDBCategory* pCategory);

    CDBCategory* m_pCategory = nullptr;
    CDBAttributeBinarizeType* m_pBinarizeType = nullptr;
};

class CDBMCCedentSettings : public CDBCedentSettingsOf<CDBMCCedentSettings, CDBMCLiteralSettings> {
public:
    static constexpr const char* kTableName = "tdMCCedentD";
    static constexpr const char* kIDColumn = "MCCedentDID";
    static constexpr int kObjectType = 442;
    static constexpr int kDataGroup = 2;
    static constexpr int kNewMinLen = 2;
    static constexpr int kNewMaxLen = 4;
    static constexpr bool kKeptForHypothesesAlways = false;

    using CDBCedentSettingsOf::CDBCedentSettingsOf;

    // The one cedent list of the task's MCluster row.
    static CedentOwnerLists<CDBMCCedentSettings> OwnerLists(CDBTask& task, const CDBCedentType* pCedentType);
};

class CDBMCLiteralSettings : public CDBLiteralSettingsOf<CDBMCLiteralSettings, CDBMCCedentSettings> {
public:
    static constexpr const char* kTableName = "tdMCLiteralD";
    static constexpr const char* kIDColumn = "MCLiteralDID";
    static constexpr const char* kCedentColumn = "MCCedentDID";
    static constexpr int kObjectType = 443;
    static constexpr int kDataGroup = 2;
    static std::span<const DBColumnDef> Columns();

    CDBMCLiteralSettings() = default;
    // The centre by the category's mode on a nominal attribute and by the mean otherwise; fractions of
    // categories allowed; weight 1.
    CDBMCLiteralSettings(long nID, CDBMCCedentSettings* pCedent, CDBAttribute* pAttribute, long nOrd);

    void SetCenterType(CDBMCCenterType* pRow) { m_pCenterType = pRow; }

    CDBMCCenterType* m_pCenterType = nullptr;
    bool m_bCategoryFractionFlag = false;
    double m_dWeight = 0.0;
};

using CSortDBETCedentSettingsArray = CSortDBRecordArray<CDBETCedentSettings>;
using CSortDBETLiteralSettingsArray = CSortDBRecordArray<CDBETLiteralSettings>;
using CSortDBMCCedentSettingsArray = CSortDBRecordArray<CDBMCCedentSettings>;
using CSortDBMCLiteralSettingsArray = CSortDBRecordArray<CDBMCLiteralSettings>;
