#pragma once

// A column from an MCluster hypothesis: the cluster that a row satisfying the hypothesis's condition belongs to,
// as the cluster's 1-based position among the hypothesis's clusters; NULL outside the condition and for a row
// that no cluster takes. A row belongs to the stored cluster that lists it; only a result stored without its
// member rows assigns a row to the nearest cluster, and a row whose point cannot be built then has none. Ties
// between equally near clusters are drawn by a generator seeded with the task's identifier, so a column reads
// the same values every time.

#include "base/ExtObArray.h"
#include "base/RandMother.h"
#include "base/SortedMaps.h"
#include "model/OVDataColumnHypoteza.h"

class COVHypothesisMC;
class COVMCCluster;

class COVDataColumnHypotezaMC : public COVDataColumnHypoteza {
public:
    COVDataColumnHypotezaMC(COVDataTable* pDataTable, CDBDataColumn* pRecord);
    // A new integer column of the hypothesis, not stored; its cluster map is named by the column's name.
    COVDataColumnHypotezaMC(COVDataTable* pDataTable, const std::string& strName, COVHypothesisMC* pHypothesis);

    // The condition, the hypothesis's literals with their weights normalised, the cluster map, the attributes of
    // the condition, the literals and the task's class with their cards, and the generator seeded; false when the
    // cards cannot be built.
    bool PrepareSourceData() override;
    bool ReadValue(COVValue& value, int nRow) override;

private:
    COVHypothesisMC& Hypothesis() const;
    // The cluster nearest to the row's point; null when the point cannot be built or no cluster is near.
    const COVMCCluster* NearestCluster(int nRow);

    CExtObArray m_literals;
    // Cluster -> its position, from 1.
    CPtrLongMap m_clusterMap;
    CRandMother m_generator;
};
