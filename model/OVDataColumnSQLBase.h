#pragma once

// The columns whose value is one SQL expression over the analysed database (a database field, an expression, a
// part of a date): instead of reading row by row they ask the database, with one statement ordered by the
// table's primary key for the values and aggregate statements for the statistics.

#include "model/AnalysedFirstRows.h"
#include "model/OVDataColumn.h"

#include <vector>

class CAnalysedQuery;
class COVValue;
struct CDBVariant;

class COVDataColumnSQLBase : public COVDataColumn {
public:
    using COVDataColumn::COVDataColumn;

    // One SELECT of the column's expression ordered by the table's key; refused unless the analysed data are
    // connected, the table passes its check (a defined and unique key gives the rows their order) and the
    // column is ready.
    bool LoadValues(CExtObArray& values, bool bStop, int nMax, bool& bLimit) override;
    bool LoadValueList(bool bBuildList, CSortOVValueArray& values, CLongArray& frequencies, bool bStop, int nMax,
                       bool& bLimit, bool bRowValues, CDoubleArray& rowValues, bool bHistogram, CLongArray& histogram,
                       int nBins) override;
    // From the value index when it holds fewer values than the cap and no two of them compare as equal; else
    // one grouped SELECT: each distinct value with its count, in the database's order, values that the
    // conversion makes equal counted together.
    bool LoadDistinctValues(CSortOVValueArray& values, CLongArray& frequencies, bool bStop, int nMax,
                            bool& bLimit) override;
    // The value takes the fetched field.
    virtual void SetValueFromVariant(COVValue& value, const CDBVariant& field) const;

    // The minimum, maximum and average of the values (of the texts' lengths for a text column), for numbers
    // also their standard deviation; for a Boolean column the counts of false and true rows and the share of
    // the true ones; for dates the earliest and latest as day numbers. Stored in the record, which is then
    // ready. False, with the column no longer ready and the message reported, when a statement fails.
    bool LoadStatInfo() override;
    // Whether LoadStatInfo is the one aggregate statement below, so that the table may read it beside other
    // columns' statements; not for a column that computes its statistics another way.
    virtual bool HasStatisticsStatement() const { return true; }
    // Begins the statistics (see BeginStatistics) and makes their statement: none for a kind that no statement
    // measures. False when the column cannot be measured.
    bool PrepareStatistics(SAnalysedStatement& statement);
    // Stores in the record what the statement's first row gives, and the column is ready. When there is no row
    // the column is no longer ready and the failure is reported; false then, or when the record cannot be saved.
    bool StoreStatistics(const SAnalysedStatement& statement, const SAnalysedFirstRow& row);
    // From the value index when the column holds it, else one SELECT ordered by the table's key; each row goes
    // to the attribute at its shifted row.
    bool LoadAttributeValues(COVAttribute& attribute, long nTaskID) override;

protected:
    // The preconditions of every read of values; a column that is not ready is reported.
    bool CanReadValues() const;
    // Executes the SELECT of the column's expression, ordered by the table's key, with the field fetched in the
    // type the database delivers the value in. False, with the failure reported, when it cannot run.
    bool ExecuteKeyOrderedSelect(CAnalysedQuery& query) const;
    // The same SELECT of several columns of the table, field i being that of columns[i].
    bool ExecuteKeyOrderedSelect(CAnalysedQuery& query, const std::vector<const COVDataColumnSQLBase*>& columns) const;
    // The kinds whose value the program takes out of a field of the table (Formula names it): the parent's
    // expression in a view, else that field, quoted.
    std::string SourceFieldExpression() const;
    // Before statistics are computed: the analysed data connected, the cached values dropped, the stored SQL
    // passing its check (else the column is no longer ready) and the query able to run.
    bool BeginStatistics(const CAnalysedQuery& query);
    // A new value of the column's type.
    COVValue* NewValue() const;
    // A new value of the kind that the categories of an attribute over the column hold: a text for a date column,
    // whose categories hold their dates as digits (the day alone at midnight), else the column's type.
    COVValue* NewCategoryValue() const;
    // Reads the value index in key order unless the column holds it; false, with no index kept, when the read
    // fails or finds more than nMaxValues distinct values. The same read fills the indexes of the table's other
    // columns that are likely to need one (see SharesIndexRead), so that a run that categorises several columns
    // walks the table in key order once rather than once a column.
    bool EnsureValueIndex(int nMaxValues);

private:
    // A plain field of texts, of Booleans or of integers whose range holds fewer values than an index may, out of
    // the key, whose index is not held and not known to be too large: a column whose read for the index is
    // likely to end with one.
    bool SharesIndexRead() const;
    // The columns of the read for this column's index: this one first, then the others of the table that share
    // it, as many as the row entries of all the indexes allow.
    std::vector<COVDataColumnSQLBase*> CollectIndexReadColumns();
};
