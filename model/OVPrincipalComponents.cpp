/*
 * Turns data columns into principal component weights in two steps. The values at the chosen rows
 * are gathered into a matrix of centred columns, and the singular value decomposition of that
 * matrix yields the weights. Compute chains the steps and skips the second when the first refuses.
 * The means go back to the caller, since other values must be centred by them before the weights
 * apply.
 */
#include "model/OVPrincipalComponents.h"

#include "base/AppLog.h"
#include "model/OVDataColumn.h"
#include "model/OVLinRMatrix.h"

#include <algorithm>

namespace {

constexpr int kMaxSources = 500;
constexpr int kMaxRows = 100000;

bool Refuse(const std::string& strText) {
    WriteAppLog(strText);
    return false;
}

} // namespace

bool COVPrincipalComponents::PrepareMatrixA(const std::vector<COVDataColumn*>& sources, const std::vector<int>& rows,
                                            COVLinRMatrix& A, std::vector<double>& means) {
    const int m = static_cast<int>(rows.size());
    const int n = static_cast<int>(sources.size());
    const std::string strPrefix = "COVPrincipalComponents::PrepareMatrixA -- ";
    // This refusal alone leaves no line in the log.
    if (m == 0) {
        return false;
    }
    if (n > kMaxSources) {
        return Refuse(strPrefix + "vector size too large " + std::to_string(n));
    }
    if (n < 2) {
        return Refuse(strPrefix + std::to_string(n) + " vector size too small");
    }
    if (m > kMaxRows) {
        return Refuse(strPrefix + "too many lines " + std::to_string(m));
    }
    // Centred columns sum to zero, so m rows carry at most m - 1 independent directions; n
    // components need n + 1 rows. With 3 sources, 3 rows are refused and 4 pass.
    if (m <= n) {
        return Refuse(strPrefix + "too short history " + std::to_string(n));
    }
    // The outputs are filled source by source, so a refusal at a later source leaves them partly
    // filled.
    A.SetSize(m, n);
    means.assign(static_cast<std::size_t>(n), 0.0);
    for (int i = 0; i < n; ++i) {
        const COVDataColumn& source = *sources[static_cast<std::size_t>(i)];
        const CDoubleArray& values = source.GetRowValues();
        // Each row index is checked against this source's own length before any value is read.
        if (!source.HasValueList() || std::any_of(rows.begin(), rows.end(), [&values](int r) {
                return r < 0 || r >= values.GetSize();
            })) {
            return Refuse(strPrefix + "attribute " + source.GetName() + " not initialized");
        }
        double dSum = 0;
        for (const int r : rows) {
            dSum += values[r];
        }
        const double dMean = dSum / m;
        means[static_cast<std::size_t>(i)] = dMean;
        for (int k = 0; k < m; ++k) {
            // Matrix row k is the position in the row list, not the data row itself. Values 1, 9,
            // 2, 6 at rows 0, 2, 3 have mean 3 and give -2, -1, 3.
            A.At(k, i) = values[rows[static_cast<std::size_t>(k)]] - dMean;
        }
    }
    return true;
}

bool COVPrincipalComponents::CalcPCA_XY(const COVLinRMatrix& A, int k, COVLinRMatrix& weights) {
    const int n = A.GetColumns();
    if (k > n || k < 0) {
        return false;
    }
    COVLinRMatrix U;
    COVLinRMatrix W;
    COVLinRMatrix V;
    if (!A.SVD(U, W, V)) {
        return Refuse("COVPrincipalComponents::CalcPCA_XY -- SVD error (" + std::to_string(A.GetRows()) + ", " +
                      std::to_string(n) + ")");
    }
    weights.SetSize(n, k);
    // The columns are taken in the order SVD delivers them; nothing is sorted here, so which
    // components count as the first rests on SVD.
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < k; ++j) {
            weights.At(i, j) = V.At(i, j);
        }
    }
    return true;
}

bool COVPrincipalComponents::Compute(const std::vector<COVDataColumn*>& sources, const std::vector<int>& rows, int k,
                                     COVLinRMatrix& weights, std::vector<double>& means) {
    COVLinRMatrix A;
    return PrepareMatrixA(sources, rows, A, means) && CalcPCA_XY(A, k, weights);
}
