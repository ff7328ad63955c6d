#pragma once

// A column whose value in a row is the row's score on one principal component of numeric columns of the same
// table: the sum over the sources of (value − the source's mean) × the component's weight of the source. The
// column keeps its component, sources, weights and means in PCAParams and reads no statement of its own.

#include "model/OVDataColumn.h"

#include <string>
#include <vector>

class COVLinRMatrix;

class COVDataColumnPCA : public COVDataColumn {
public:
    COVDataColumnPCA(COVDataTable* pDataTable, CDBDataColumn* pRecord);
    // A new floating-point column of the parameter text.
    COVDataColumnPCA(COVDataTable* pDataTable, const std::string& strName, const std::string& strParams);
    // A new floating-point column of component j of an analysis: the weights are column j of the matrix.
    COVDataColumnPCA(COVDataTable* pDataTable, const std::string& strName, const std::vector<COVDataColumn*>& sources,
                     int nComponent, const COVLinRMatrix& weights, const std::vector<double>& means);

    // "%d;%s;%s;%s": the component, the sources' IDs joined by ",", the weights and the means, each with 14
    // decimals (trailing zeros dropped) and followed by ",".
    static std::string FormatParams(int nComponent, const std::vector<COVDataColumn*>& sources,
                                    const std::vector<double>& weights, const std::vector<double>& means);
    // Reads PCAParams into the members; false for a source that is no column of the table, a number that cannot
    // be read, or lists of unequal lengths.
    bool ParseParams();

    bool Insert() override;
    bool Delete() override;
    bool IsDerived() const override { return true; }
    bool IsPCA() const override { return true; }
    bool CheckInDatabase(COVValidator& validator) override;
    // The parameters, and the sources' row values, read again whenever they were dropped.
    bool PrepareSourceData() override;
    // NULL for a row where a source has no number.
    bool ReadValue(COVValue& value, int nRow) override;

    int GetComponent() const { return m_nComponent; }
    const std::vector<COVDataColumn*>& GetSources() const { return m_sources; }
    const std::vector<double>& GetWeights() const { return m_weights; }
    const std::vector<double>& GetMeans() const { return m_means; }

private:
    int m_nComponent = -1;
    std::vector<COVDataColumn*> m_sources;
    std::vector<double> m_weights;
    std::vector<double> m_means;
};
