#pragma once

// The principal components of numeric data columns: the centred matrix of the columns' values over chosen rows,
// and the weights of the components from its singular value decomposition. The reasons of a refusal go to the
// application log only: the script that asked reports its own error.

#include "base/Object.h"

#include <vector>

class COVDataColumn;
class COVLinRMatrix;

class COVPrincipalComponents : public CObject {
public:
    // A (rows × sources) holds each source's row values at the rows, less the source's mean over them. Refused
    // for no row, fewer than 2 or more than 500 sources, more than 100000 rows, no more rows than sources, or a
    // source without its value list.
    static bool PrepareMatrixA(const std::vector<COVDataColumn*>& sources, const std::vector<int>& rows,
                               COVLinRMatrix& A, std::vector<double>& means);
    // The weights (sources × k) of the first k components: the right singular vectors of A. Refused when k
    // exceeds the number of sources or the decomposition fails.
    static bool CalcPCA_XY(const COVLinRMatrix& A, int k, COVLinRMatrix& weights);
    // Both steps.
    static bool Compute(const std::vector<COVDataColumn*>& sources, const std::vector<int>& rows, int k,
                        COVLinRMatrix& weights, std::vector<double>& means);
};
