#pragma once

// The named parameters of an object database (table tpParamsDB): how the database writes truth values, dates
// and type names, its schema version, and in a metabase the analysed-data source, the change stamps and the
// generation locks. The table is held whole in a parameter array; the program reads and writes parameters
// through the array's references, never by SQL of its own.

#include "base/DateTime.h"
#include "persist/DBObjectName.h"
#include "persist/SortDBObjectArray.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class CDBDatabase;
class CDBObjectDatabase;

// The program-wide date order of dates in SQL and texts, set from the parameter rows or the DateFormat setting.
inline bool g_bDateMonthFirst = false;
inline bool g_bDateYearFirst = false;
// Keeps the caller's date order across a scope in which another database's parameter rows are loaded (a template
// read for a moment sets the order from its own rows).
class DateOrderScope {
public:
    DateOrderScope() = default;
    ~DateOrderScope() {
        g_bDateMonthFirst = m_bMonthFirst;
        g_bDateYearFirst = m_bYearFirst;
    }
    DateOrderScope(const DateOrderScope&) = delete;
    DateOrderScope& operator=(const DateOrderScope&) = delete;

private:
    bool m_bMonthFirst = g_bDateMonthFirst;
    bool m_bYearFirst = g_bDateYearFirst;
};

// The program setting DateFormat: 1 day-month-year, 2 month-day-year, 3 year first; anything else defers to the
// database's parameter rows.
inline int g_nDateFormatSetting = 0;

// Which value column a parameter uses.
enum class ParamColumn { Text, Long, Double, DateTime, Bool };

// One row of tpParamsDB.
class CDBParams : public CDBObjectName {
public:
    explicit CDBParams(CDBObjectDatabase* pDatabase = nullptr) : m_pDatabase(pDatabase) {}
    // Notice "-"; the description stays in memory only.
    CDBParams(long nID, std::string strName, std::string strDescription, CDBObjectDatabase* pDatabase)
        : CDBObjectName(nID, std::move(strName)), m_strDescription(std::move(strDescription)), m_pDatabase(pDatabase) {}

    // The row joins (leaves) the parameter array of its database once its row is stored (deleted).
    bool DBInsert() override;
    bool DBDelete() override;
    bool IsInMetabase() const override;
    std::string TableNameSQL() const override { return "tpParamsDB"; }
    std::string ColumnIDNameSQL() const override { return "ParamsID"; }
    void DefineColumns(CDBColumnArray& columns) const override { DefineTableColumns(columns); }
    int GetDBObjectType() const override { return 9999; }
    // The owner database, else the current metabase.
    CDBObjectDatabase* GetDatabase() const override;

    static void DefineTableColumns(CDBColumnArray& columns);

    const std::string& GetDescription() const { return m_strDescription; }

    std::string m_strValue;
    std::int32_t m_nLongValue = 0;
    double m_dDoubleValue = 0.0;
    SDateTime m_dateValue;
    bool m_bBoolValue = false;

private:
    std::string m_strDescription;
    CDBObjectDatabase* m_pDatabase = nullptr;
};

// An unsorted work list of parameter rows.
class CDBParamsArray : public CDBObjectArray {
public:
    CDBParams* GetParamAt(int nIndex) const { return static_cast<CDBParams*>(GetAt(nIndex)); }
};

// The rows a load creates when they are missing: name, column, value and description. The value comes from the
// text, or the number for the integer and Boolean columns.
struct ParamDef {
    const char* name;
    ParamColumn column;
    const char* text;
    long number;
    const char* description;
    // The store's own value, which a new row takes instead of the text when the array has a database.
    std::string (*storeValue)(const CDBDatabase& database) = nullptr;
};

// The whole table of one object database, sorted by ID; it owns its rows.
class CSortDBParamsArray : public CSortDBObjectArray {
public:
    // The rows every object database holds after a load, in their creation order.
    enum FormatParam {
        SendCommit,
        TRUEStr,
        FALSEStr,
        DateFormatStr,
        DBDateFormatStr,
        DateYearFirst,
        DateMonthFirst,
        NameLengthMax,
        kFormatParamCount
    };
    // The type-name rows, present only when AddMissingSQLTypeParams or another program made them.
    enum TypeParam {
        SQLTextName,
        SQLIntegerName,
        SQLFloatName,
        SQLBooleanName,
        SQLDateTimeName,
        SQLMemoName,
        kTypeParamCount
    };

    CSortDBParamsArray();

    CDBParams* GetParamAt(int nIndex) const { return static_cast<CDBParams*>(GetRecordAt(nIndex)); }

    // Reads the table (database mode only) and creates the missing format rows.
    bool DBLoadTable() override;
    CDBObjectDatabase* GetDatabase() const override { return m_pDatabase; }
    void SetDatabase(CDBObjectDatabase* pDatabase) { m_pDatabase = pDatabase; }
    CDBObject* NewObject() const override { return new CDBParams(m_pDatabase); }

    // The first row in ID order with the name, without regard to case; null when there is none.
    CDBParams* FindParam(std::string_view strName) const;
    // The row of the name, created and stored at once when missing.
    CDBParams* FindOrAddParam(const std::string& strName);
    // Creates the missing type-name rows with the store's own type names.
    bool AddMissingSQLTypeParams();
    // The date-order flags from the DateFormat setting, or from the DateMonthFirst and DateYearFirst rows.
    void ApplyDateOrder();
    // Frees every row and forgets the references to them, so that nothing reads a freed row before the next load.
    virtual void FreeRows();
    // Copies the format rows of another loaded array into this one, storing each.
    virtual void CopyFormatParams(const CSortDBParamsArray& source);

    CDBParams* GetFormatParam(FormatParam param) const { return m_formatParams.at(param); }
    CDBParams* GetTypeParam(TypeParam param) const { return m_typeParams.at(param); }
    CDBParams* GetVersionDBParam() const { return m_pVersionDB; }
    long GetNameLengthMax() const { return m_formatParams.at(NameLengthMax)->m_nLongValue; }

protected:
    // A new row of the definition with the ID, owned by the caller; its value is the store's own where the
    // database has one (ISO dates, "1" for TRUE, the store's type names).
    CDBParams* NewParam(const ParamDef& def, long nID) const;
    // Stores a missing row once, by its name (other programs loading the database may store it at the same moment);
    // a row whose INSERT failed is still the reference: the program works on with its value in memory.
    void StoreMissingParam(CDBParams* pParam);
    // For each definition: the reference from FindParam, or a new row stored at once. nNextID rises per row made.
    void LoadOrAddParams(const ParamDef* pDefs, std::size_t nCount, CDBParams** pRefs, long& nNextID);

    CDBParams* m_pVersionDB = nullptr;

private:
    std::array<CDBParams*, kFormatParamCount> m_formatParams{};
    std::array<CDBParams*, kTypeParamCount> m_typeParams{};
    CDBObjectDatabase* m_pDatabase = nullptr;
};
