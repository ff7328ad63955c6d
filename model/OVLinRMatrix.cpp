/*
 * Computes the decomposition with Eigen on a view of the matrix's own elements and copies the
 * factors out. The outputs are written only after the shape and convergence checks, so a false
 * answer leaves them as they were.
 */
#include "model/OVLinRMatrix.h"

#include "base/AppLog.h"

#include <Eigen/SVD>

namespace {

using RowMajorMatrix = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

// Copied by index, because MatrixXd stores columns first and the target rows first.
void CopyInto(const Eigen::MatrixXd& source, COVLinRMatrix& target) {
    target.SetSize(static_cast<int>(source.rows()), static_cast<int>(source.cols()));
    for (int r = 0; r < target.GetRows(); ++r) {
        for (int c = 0; c < target.GetColumns(); ++c) {
            target.At(r, c) = source(r, c);
        }
    }
}

} // namespace

void COVLinRMatrix::SetSize(int nRows, int nColumns) {
    m_nRows = nRows;
    m_nColumns = nColumns;
    // Widened before multiplying, so the product cannot overflow int.
    m_elements.assign(static_cast<std::size_t>(nRows) * static_cast<std::size_t>(nColumns), 0.0);
}

bool COVLinRMatrix::SVD(COVLinRMatrix& U, COVLinRMatrix& W, COVLinRMatrix& V) const {
    // A 5 × 3 matrix passes and gives U 5 × 3, W and V 3 × 3.
    if (m_nRows < m_nColumns || m_nColumns == 0) {
        WriteAppLog("COVLinRMatrix::SVD -- matrix of fewer rows than columns");
        return false;
    }
    const Eigen::Map<const RowMajorMatrix> a(m_elements.data(), m_nRows, m_nColumns);
    // Two-sided Jacobi: accurate also for the small singular values of nearly dependent columns.
    const Eigen::JacobiSVD<Eigen::MatrixXd> svd(a, Eigen::ComputeThinU | Eigen::ComputeThinV);
    if (svd.info() != Eigen::Success) {
        WriteAppLog("COVLinRMatrix::SVD -- no convergence");
        return false;
    }
    CopyInto(svd.matrixU(), U);
    CopyInto(svd.matrixV(), V);
    // SetSize zeroes W, so only the diagonal is filled.
    W.SetSize(m_nColumns, m_nColumns);
    for (int i = 0; i < m_nColumns; ++i) {
        W.At(i, i) = svd.singularValues()(i);
    }
    return true;
}
