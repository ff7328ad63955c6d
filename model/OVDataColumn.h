#pragma once

// A data column in the model: the twin of one "tmAttribute" row, held by its data table's column array. It is a
// field of the analysed database or a column derived from other data; each kind is a class, built from a loaded
// record by CreateDataColumnObject. The base fixes what every kind shares: the column's place in its table, the
// SQL expression that names its value, the statistics kept in its record, and the caches of its values: the
// sorted list of distinct values with their frequencies, the histogram and the value of every row as a number
// (rows numbered from 0 in the table's key order), and the short list of distinct values for template export.

#include "base/DoubleArray.h"
#include "base/ExtObArray.h"
#include "base/LongArray.h"
#include "base/TypedObArray.h"
#include "model/DBWrap.h"
#include "model/OVValueArray.h"
#include "model/SortDBWrapArray.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CColumnValueIndex;
class CDBDataColumn;
class CDBValueSubType;
class COVAttribute;
class COVDataTable;
class COVValidator;
class CSortOVAttributeNameArray;
class COVValue;
class COVTaskTop;
struct SCatalogColumn;

class COVDataColumn : public CDBWrapName {
public:
    // The kinds of column, as "AttributeSubTypeID" stores them.
    enum EKind {
        KindDBField = 1,
        KindFormula = 2,
        KindMCField = 3,
        KindDatePart = 4,
        KindHypothesis = 5,
        KindPCA = 6,
        KindQuery = 7,
        KindGeo = 8,
    };
    // The rows of "tsDatePartSubType"; NotSet marks a column that is no part of a date.
    enum EDatePart {
        DatePartNotSet = 1,
        DatePartYear = 2,
        DatePartMonth = 3,
        DatePartDay = 4,
        DatePartHour = 5,
        DatePartMin = 6,
        DatePartSec = 7,
        DatePartDayOfWeek = 8,
        DatePartDayOfYear = 9,
        DatePartWeekOfYear = 10,
        DatePartQuarter = 11,
        DatePartDayOfRange = 12,
        DatePartMonthOfRange = 13,
    };

    // A column built from a loaded record, which it wraps unchanged.
    COVDataColumn(COVDataTable* pDataTable, CDBDataColumn* pRecord);
    // A new column of the table, its record made with these (the parent's record as its parent), not stored.
    COVDataColumn(COVDataTable* pDataTable, const std::string& strName, long nKind, long nValueSubType,
                  COVDataColumn* pParent, long nDatePart);
    ~COVDataColumn() override;

    // Into (out of) the table's column array.
    void Attach() override;
    void Detach() override;
    // Still in its table's column array.
    bool IsValid() const override;

    // The expression that gives the column's value in a statement on the analysed data: the parent column's
    // expression when the column stands for a column of another table of a view, else the table's and the
    // column's names, each quoted for the analysed database.
    virtual std::string GetSQLExpression() const;
    // What kind of column it is. The kinds whose values this model does not compute are columns of this class
    // (see CreateDataColumnObject); for them the answers follow the record's kind.
    virtual bool IsDerived() const { return GetKind() != KindDBField; }
    bool IsDBField() const { return !IsDerived(); }
    virtual bool IsFormula() const { return false; }
    virtual bool IsDatePart() const { return false; }
    virtual bool IsQuery() const { return GetKind() == KindQuery; }
    virtual bool IsMCField() const { return GetKind() == KindMCField; }
    virtual bool IsHypothesisDerived() const { return GetKind() == KindHypothesis; }
    virtual bool IsPCA() const { return GetKind() == KindPCA; }
    virtual bool IsGeo() const { return GetKind() == KindGeo; }
    // The column's definition as a user reads it; the expression unless a kind says otherwise.
    virtual std::string GetDefinition() const { return GetSQLExpression(); }
    // A stored copy of the column in the same table, under the same name; the kinds that can be copied say so.
    // Null when the copy cannot be stored.
    virtual COVDataColumn* Clone() const { return nullptr; }
    // The limits of the caches.
    static constexpr int kRowValuesMax = 250000;
    static constexpr int kValueListMax = 20000;
    static constexpr int kDistinctValuesMax = 1000;

    // The kinds that compute their values in the program read them row by row: ReadValue gives the value of
    // row r (0-based, key order) between BeginReadValues and EndReadValues, once PrepareSourceData has made the
    // sources ready. The base reads nothing.
    virtual bool ReadValue(COVValue& /*value*/, int /*nRow*/) { return false; }
    virtual bool BeginReadValues() { return true; }
    virtual bool EndReadValues() { return true; }
    virtual bool PrepareSourceData() {
        m_bPrepared = true;
        return true;
    }

    // The values of the rows in key order, one new value each, into the array (emptied first; it owns them).
    // With bStop, reading stops with bLimit set once nMax values (at most 250000) are read; at 250000 values
    // that is a failure. The base reads row by row; a user break ends the read early, with what was read.
    virtual bool LoadValues(CExtObArray& values, bool bStop, int nMax, bool& bLimit);
    // One pass over the rows in key order. With bBuildList the distinct values go into the sorted list with
    // their frequencies, up to nMax (20000 at most; with bStop, or at 20000, the list stops growing with bLimit
    // set; at 20000 without a histogram the list is dropped, with the message, and the pass ends). With
    // bRowValues (tables of at most 250000 rows) each row's value as a number goes into rowValues, for a text
    // column its position in the final list. With bHistogram (a numeric range that is not empty) the values
    // are counted in nBins equal bins between the stored minimum and maximum. The base reads row by row.
    virtual bool LoadValueList(bool bBuildList, CSortOVValueArray& values, CLongArray& frequencies, bool bStop,
                               int nMax, bool& bLimit, bool bRowValues, CDoubleArray& rowValues, bool bHistogram,
                               CLongArray& histogram, int nBins);
    // The distinct values and their frequencies, as LoadValueList without row values and histogram.
    virtual bool LoadDistinctValues(CSortOVValueArray& values, CLongArray& frequencies, bool bStop, int nMax,
                                    bool& bLimit);
    // Computes the statistics of the column and stores them in its record. The base reads row by row: minimum,
    // maximum, average and standard deviation of numbers (NULL rows skipped, yet counted in the average) and
    // of the lengths of texts; dates keep what is stored.
    virtual bool LoadStatInfo();
    // Fills the cards of the attribute over the column, ready and empty: each row with a value goes to the
    // attribute, which places it. Card row c takes the value of data row c + the attribute's item shift. False
    // on a failed read or a user break.
    virtual bool LoadAttributeValues(COVAttribute& attribute, long nTaskID);
    // The information for template export: for a column whose type is not cardinal, at most 1000 distinct
    // values with their frequencies; for every column, the attributes defined over it.
    bool LoadColumnInfo();
    void ClearColumnInfo();
    // Whether the column was found in the analysed database and its statistics computed; when not, the error
    // goes to the validator and the log, and into the error box unless quiet or collecting silently.
    virtual bool CheckInDatabase(COVValidator& validator);
    // Why the values cannot be read, as the check says it: the column missing from the analysed table when it is
    // not ready; empty when the column knows no reason.
    virtual std::string GetUnreadableReason() const;

    // Template export: "PrimaryKey", "PrimaryKeyPosition", "DerivedColumn", "MCColumn", "GeoColumn",
    // "PCAColumn", "Cardinality", "DistinctValuesMax" and "DistinctValue.Value#i" or "DistinctValue.Frequency#i"
    // of the distinct list (names without regard to case); the record's columns otherwise.
    bool GetParam(std::string& strText, std::string_view strName) override;
    // "DistinctValue" (no array: its count is the distinct list's, at most 1000) and "Quantity" (the attributes
    // over the column, once LoadColumnInfo collected them).
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;
    int GetArrayCount(CExtObArray*& pArray, std::string_view strName) override;
    // Looks up the parent column (in the table that owns the parent's record) and the source column (in this
    // table) of the record's references; null when not found.
    virtual void ResolveReferences();
    // False, with the message in the log and (unless quiet) the error box, when the metabase stores an
    // expression for the column that could make a statement more than one statement.
    virtual bool CheckStoredSQL() const;

    // Drops the value list, its frequencies, the row values, the histogram and the value index.
    void ClearValues();
    // Whether the column holds the index of its values (what one read in key order gave) for every row of its
    // table as the table counts them now.
    bool HoldsValueIndex() const;
    // Deletes the cache files of the attributes over the column and releases their cards; false when a file
    // could not be deleted (that attribute keeps its cards).
    bool RemoveLocalDataCache();
    // Builds the value list (at most 20000 values), the row values of a table of at most 250000 rows and, for
    // numbers, a histogram of 100 bins. False when the analysed data are not connected or the read fails.
    bool PrepareValueList();
    // PrepareValueList unless the list is there.
    bool EnsureValueList();
    bool HasValueList() const { return m_bValueList; }
    bool HasTooManyValues() const { return m_bTooManyValues; }
    const CSortOVValueArray& GetValueList() const { return m_values; }
    const CLongArray& GetFrequencies() const { return m_frequencies; }
    const CLongArray& GetHistogram() const { return m_histogram; }
    const CDoubleArray& GetRowValues() const { return m_rowValues; }
    const CSortOVValueArray& GetDistinctList() const { return m_distinctValues; }
    const CLongArray& GetDistinctFrequencies() const { return m_distinctFrequencies; }

    CDBDataColumn* GetRecord() const;
    COVDataTable* GetDataTable() const { return m_pDataTable; }
    COVDataColumn* GetParentColumn() const { return m_pParent; }
    COVDataColumn* GetSourceColumn() const { return m_pSource; }
    void SetSourceColumn(COVDataColumn* pSource);
    long GetKind() const;
    long GetValueSubType() const;
    // A row of the main metabase's "tsValueSubType"; the record keeps its row as it was when not found.
    void SetValueSubType(long nValueSubType);
    long GetDatePart() const;
    const std::string& GetFormula() const;
    // The type in which the database delivers the raw value: text for an item of a multi-value field, a date
    // for a part of a date, else the column's own value type.
    long GetSourceValueSubType() const;
    // The column kind (persist/DBValue.h) in which a field of the column is fetched: that of the type the
    // database delivers the value in.
    int SourceFieldKind() const;
    double GetValueMin() const;
    double GetValueMax() const;
    double GetValueAvg() const;
    // The record's flag that the column exists and its statistics were computed.
    bool IsReady() const;
    void SetReady(bool bReady);
    bool IsUsed() const;

protected:
    // Clone for a kind: the record's copy is stored and the column that make builds over it is initialised; null,
    // with nothing stored, when the copy cannot be stored, and null when the new column refuses its record.
    COVDataColumn* CloneAs(COVDataColumn* (*make)(COVDataTable*, CDBDataColumn*)) const;
    // After the definition changed: the column is no longer ready, its values and the attributes' cards that
    // came from the old values are dropped, and with bRecompute its statistics are computed at once.
    void DefinitionChanged(bool bRecompute);
    // Makes sure each source column has its value list and row values: refused without a connection to the
    // analysed data or for a table of more than 250000 rows; false on a failed read or a user break.
    bool EnsureSourceValueLists(const std::vector<COVDataColumn*>& sources) const;
    // The check of the kinds computed from other columns' values: besides being ready, they need the analysed
    // data connected; the message names the kind ("PCA", "GeoDistance").
    bool CheckOnlineInDatabase(COVValidator& validator, const std::string& strKind);
    // Raises (lowers) the stored use count of each source column's record by one.
    static void CountSourceUses(const std::vector<COVDataColumn*>& sources, bool bRaise);
    // An error of a check: into the validator and the log, and into the error box unless quiet or collecting.
    static void ReportCheckError(COVValidator& validator, const std::string& strText);
    // The stored SQL text of the column, when it passes the check; else the refusal is reported.
    bool CheckStoredText(bool bPasses, const std::string& strWhat, const std::string& strRule) const;

    COVDataTable* m_pDataTable;
    COVDataColumn* m_pSource = nullptr;
    COVDataColumn* m_pParent = nullptr;
    // Set when the source data of the column are ready to be read.
    bool m_bPrepared = false;
    bool m_bValueList = false;
    bool m_bTooManyValues = false;
    CSortOVValueArray m_values;
    CLongArray m_frequencies;
    CLongArray m_histogram;
    CDoubleArray m_rowValues;
    CSortOVValueArray m_distinctValues;
    CLongArray m_distinctFrequencies;
    std::shared_ptr<const CColumnValueIndex> m_pValueIndex;
    // How many distinct values a read for the index found at least: an index of fewer is not tried again.
    int m_nIndexValuesAtLeast = 0;
    std::unique_ptr<CSortOVAttributeNameArray> m_pAttributes;
};

// A plain array of columns that does not own them: a table's primary key.
class COVDataColumnArray : public CTypedObArray<COVDataColumn, CExtObArray> {
public:
    COVDataColumnArray() { SetOwning(false); }
};

// Columns by name without regard to case, then by identifier: a table's columns.
class CSortOVDataColumnNameArray : public CTypedObArray<COVDataColumn, CSortDBWrapNameArray> {
public:
    // Brings the columns of the table in line with the analysed database. A plain table gets a database-field
    // column for each catalog column with a usable type and a valid name (an existing column takes a changed
    // type unless it is used), and each date column its twelve parts; a view gets a column for each field and
    // each part of a date of its parent and joined tables. Names, types and used columns that cannot be taken
    // are reported and skipped. True at once for a table that is not present; false when the catalog cannot be
    // read.
    bool UpdateAttributArray(COVDataTable& table);
    // Marks the columns of the plain table that the analysed database no longer has, by the table's columns as the
    // catalog lists them (a field by its name, a part of a date by its source column), as not ready, each reported.
    void CheckAttributesInDatabase(COVDataTable& table, const std::vector<SCatalogColumn>& catalog);
    // Marks the columns of the view whose source is gone as not ready, each reported: a part of a date whose
    // parent column is missing, not ready, or of a table the view does not join. Always true.
    bool CheckAttributesSource(COVDataTable& view);
    // Each column from a hypothesis that has no hypothesis yet takes the task's hypothesis its record names.
    void ResolveSourceHypotheses(const COVTaskTop& task);
    // The first column of the name (case ignored) that is the part of a date given (DatePartNotSet: no part).
    COVDataColumn* FindByNameAndDatePart(std::string_view strName, long nDatePart) const;
    // The first column whose Formula is the text (case ignored) and that is the part of a date given.
    COVDataColumn* FindByFormulaAndDatePart(std::string_view strFormula, long nDatePart) const;
};

// The model object of the record's kind, not yet initialised: the caller calls InitFromDB. An unknown kind gets
// null, and so does a column from a hypothesis of a task of a procedure whose hypotheses give no column values.
COVDataColumn* CreateDataColumnObject(COVDataTable* pDataTable, CDBDataColumn* pRecord);
