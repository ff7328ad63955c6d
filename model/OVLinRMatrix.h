#pragma once

// A dense matrix of doubles in row-major order, with its singular value decomposition: the numeric core of the
// principal components of data columns.

#include "base/Object.h"

#include <vector>

class COVLinRMatrix : public CObject {
public:
    COVLinRMatrix() = default;
    COVLinRMatrix(int nRows, int nColumns) { SetSize(nRows, nColumns); }

    // A new size, every element 0.
    void SetSize(int nRows, int nColumns);
    int GetRows() const { return m_nRows; }
    int GetColumns() const { return m_nColumns; }
    double& At(int nRow, int nColumn) { return m_elements[Index(nRow, nColumn)]; }
    double At(int nRow, int nColumn) const { return m_elements[Index(nRow, nColumn)]; }

    // A = U · W · Vᵀ for this matrix A of m rows and n columns (m ≥ n): U (m × n) the left singular vectors, W
    // (n × n) the singular values on its diagonal, largest first, V (n × n) the right singular vectors. A is not
    // changed. False, logged, when the decomposition fails or the matrix has fewer rows than columns.
    bool SVD(COVLinRMatrix& U, COVLinRMatrix& W, COVLinRMatrix& V) const;

private:
    std::size_t Index(int nRow, int nColumn) const {
        return static_cast<std::size_t>(nRow) * static_cast<std::size_t>(m_nColumns) + static_cast<std::size_t>(nColumn);
    }

    int m_nRows = 0;
    int m_nColumns = 0;
    std::vector<double> m_elements;
};
