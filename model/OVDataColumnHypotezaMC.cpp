#include "model/OVDataColumnHypotezaMC.h"

#include "base/DoubleArray.h"
#include "base/Numbers.h"
#include "model/hypotheses/OVHypothesisMC.h"
#include "model/tasks/OVTaskMC.h"
#include "persist/codes/DBValueSubType.h"

#include <cmath>
#include <cstdint>

namespace {

// The row of "tsMCDistanceType" under which points are compared by their directions only.
constexpr long kCosineDistance = 2;

// The point divided by its Euclidean length; a point of length 0 stays as it is.
void ScaleToUnitLength(CDoubleArray& point) {
    double dSquares = 0.0;
    for (int i = 0; i < point.GetSize(); ++i) {
        dSquares += point[i] * point[i];
    }
    const double dLength = std::sqrt(dSquares);
    if (IsEqualDouble(dLength, 0.0)) {
        return;
    }
    for (int i = 0; i < point.GetSize(); ++i) {
        point[i] /= dLength;
    }
}

} // namespace

COVDataColumnHypotezaMC::COVDataColumnHypotezaMC(COVDataTable* pDataTable, CDBDataColumn* pRecord)
    : COVDataColumnHypoteza(pDataTable, pRecord), m_clusterMap(GetName()) {
    m_literals.SetOwning(false);
}

COVDataColumnHypotezaMC::COVDataColumnHypotezaMC(COVDataTable* pDataTable, const std::string& strName,
                                                 COVHypothesisMC* pHypothesis)
    : COVDataColumnHypoteza(pDataTable, strName, ValueSubType::Integer, pHypothesis), m_clusterMap(strName) {
    m_literals.SetOwning(false);
}

bool COVDataColumnHypotezaMC::PrepareSourceData() {
    if (m_bPrepared) {
        return true;
    }
    if (!BeginPreparation()) {
        return false;
    }
    COVHypothesisMC& hypothesis = Hypothesis();
    m_literals.RemoveAll();
    hypothesis.GetAttributes(m_literals);
    NormalizeMCLiteralWeights(m_literals);
    m_clusterMap.RemoveAll();
    for (int i = 0; i < hypothesis.GetClusters().GetSize(); ++i) {
        m_clusterMap.SetAt(MapKey(hypothesis.GetClusters().GetAt(i)), i + 1);
    }
    m_clusterMap.SetReady(true);
    CollectCedentAttributes(HypothesisRole::Condition);
    for (int i = 0; i < m_literals.GetSize(); ++i) {
        AddSourceAttribute(static_cast<COVMCLiteralSettings*>(m_literals.GetAt(i))->GetAttribute());
    }
    AddSourceAttribute(hypothesis.GetMCTask().GetTargetClass());
    // Without the cards of its attributes no row would have a point: the column cannot give its values.
    if (!m_attributes.PrepareBitStrings()) {
        return false;
    }
    m_generator.RandomInit(static_cast<std::uint32_t>(hypothesis.GetTask()->GetID()));
    m_bPrepared = true;
    return true;
}

bool COVDataColumnHypotezaMC::ReadValue(COVValue& value, int nRow) {
    SetNullValue(value);
    if (!m_condition.Contains(nRow)) {
        return true;
    }
    // The stored clusters say which rows they hold, and the column agrees with them: the centre nearest to a row
    // need not be its cluster's (a bisection divides each cluster by the centres of its own halves, and k-means
    // may stop at its iteration limit before the rows settle).
    COVHypothesisMC& hypothesis = Hypothesis();
    const COVMCCluster* pCluster =
        hypothesis.HasMemberRows() ? hypothesis.FindMemberCluster(nRow) : NearestCluster(nRow);
    if (pCluster != nullptr) {
        SetIntegerValue(value, m_clusterMap.Lookup(MapKey(pCluster)));
    }
    return true;
}

const COVMCCluster* COVDataColumnHypotezaMC::NearestCluster(int nRow) {
    COVHypothesisMC& hypothesis = Hypothesis();
    const long nDistanceType = hypothesis.GetMCTask().GetDistanceTypeID();
    CDoubleArray point;
    if (!hypothesis.GetMCTask().BuildPointVector(nRow, m_literals, point)) {
        return nullptr;
    }
    if (nDistanceType == kCosineDistance) {
        ScaleToUnitLength(point);
    }
    double dDistance = 0.0;
    return hypothesis.FindNearestCluster(nRow, point, dDistance, m_literals, nDistanceType, m_generator);
}

COVHypothesisMC& COVDataColumnHypotezaMC::Hypothesis() const {
    return static_cast<COVHypothesisMC&>(*m_pSourceHypothesis);
}
