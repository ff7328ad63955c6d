// The text reports of an MCluster hypothesis: the full report of the cluster set (its input attributes, its
// clustering characteristics, the table of its final clusters, the hierarchy of a tree of clusters and its
// statistics) and the one-line row of its statistics.

#include "model/hypotheses/OVHypothesisMC.h"

#include "base/OutputASCII.h"
#include "model/OVAttribute.h"
#include "model/hypotheses/HypothesisValueTexts.h"
#include "model/tasks/OVTaskMC.h"
#include "persist/tasks/DBTaskMC.h"

#include <cmath>
#include <cstdio>

namespace {

// A distance of the final clusters' table; "undef." for none (a set without leaf clusters).
std::string DistanceText(double dValue) {
    // Tested first because the text printf gives for NaN differs between platforms. An ordinary
    // 0.5 reads 0.50000000.
    if (std::isnan(dValue)) {
        return "undef.";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.8f", dValue);
    return text;
}

// A missing code row gives an empty text, so the report line keeps its label and shows no value.
std::string RowName(const CDBCodeTableRow* pRow) {
    return pRow != nullptr ? pRow->m_strName : std::string();
}

std::string LiteralName(const CObject* pLiteral) {
    // The cast is unchecked; callers pass elements of the literal lists, which hold
    // COVMCLiteralSettings.
    const COVAttribute* pAttribute = static_cast<const COVMCLiteralSettings*>(pLiteral)->GetAttribute();
    return pAttribute != nullptr ? pAttribute->GetLiteralName() : std::string("?");
}

// One line of the final clusters' table.
std::string ClusterRow(const std::string& strCluster, long nFreq, const std::string& strValues,
                       const std::string& strCenter, double dAvg, double dMin, double dMax) {
    // The field order has to match the heading line in WriteFinalClusters. strValues and strCenter
    // may contain TABs of their own and so fill several columns.
    return strCluster + '\t' + std::to_string(nFreq) + '\t' + strValues + '\t' + strCenter + '\t' + DistanceText(dAvg) +
           '\t' + DistanceText(dMin) + '\t' + DistanceText(dMax);
}

} // namespace

// Writes its own title line in place of the shared WriteReportHeader, then goes from the inputs to
// the results. The literals collected at the start serve both the attribute list and the count of
// distinct attributes.
void COVHypothesisMC::WriteReport(COutputASCII& document) const {
    document.AddLine("*** Cluster-set ID: " + std::to_string(GetRecord()->m_nOrd));
    document.AddEmptyLine();

    CExtObArray literals;
    GetAttributes(literals);
    document.AddColumns2("Input Attributes", "Number of categories", 1);
    for (int i = 0; i < literals.GetSize(); ++i) {
        const COVAttribute* pAttribute = static_cast<const COVMCLiteralSettings*>(literals.GetAt(i))->GetAttribute();
        document.AddColumns2(LiteralName(literals.GetAt(i)),
                             std::to_string(pAttribute != nullptr ? pAttribute->GetCategories().GetSize() : 0), 1);
    }
    document.AddEmptyLine();
    // WriteCedentGroup ends with an empty line of its own, so a set without a condition leaves no
    // extra gap.
    if (HasLiterals(HypothesisRole::Condition)) {
        WriteCedentGroup(document, {HypothesisRole::Condition});
    }

    const COVTaskMC& task = GetMCTask();
    const CDBHypothesisMC& detail = *GetDetail();
    document.AddLine("Clustering characteristics:");
    document.AddColumns2("Distinct attributes:", std::to_string(literals.GetSize()), 1);
    document.AddColumns2("Total objects:", std::to_string(detail.m_nFreq), 1);
    // The class count has a meaning only when the task names a target class, so the line is left
    // out otherwise.
    if (task.GetTargetClass() != nullptr) {
        document.AddColumns2("Class match objects:", std::to_string(detail.m_nFreqClass), 1);
    }
    document.AddEmptyLine();
    const CDBTaskMC* pProcedure = task.GetProcedureRecord();
    // Without a procedure record, or without a type in it, the label is still written with an
    // empty name.
    document.AddColumns2("Algorithm type:", RowName(pProcedure != nullptr ? pProcedure->m_pMCAlgorithmType : nullptr),
                         1);
    document.AddColumns2(
        "Distance measurement:", RowName(pProcedure != nullptr ? pProcedure->m_pMCDistanceType : nullptr), 1);
    document.AddEmptyLine();

    WriteFinalClusters(document);
    CExtObArray finals;
    GetFinalClusters(finals);
    // Fewer assignable clusters than clusters means that some serve only as tree nodes: 3 of 5,
    // for example, brings the hierarchy. When each cluster is assignable, as in a flat set, the
    // tree would repeat the table and is skipped.
    if (finals.GetSize() < m_clusters.GetSize()) {
        document.AddEmptyLine();
        WriteHierarchy(document);
    }
    // No empty line is needed before this call, as WriteValueSection starts with one.
    WriteValueSection(document, "Additional characteristics:", SReportValueTable::Of(m_statistics));
    document.AddEmptyLine();
}

// Lists the leaf clusters, one line each, and closes with a total line taken from the detail row
// and the statistics.
void COVHypothesisMC::WriteFinalClusters(COutputASCII& document) const {
    document.AddLine("Final clusters overview");
    document.AddEmptyLine();
    // The two leading TABs pass over the ID and frequency columns, so the caption stands above the
    // first attribute.
    document.AddIndentedLine("\t\tCenter\t", 1);
    const CExtObArray& literals = DistinctLiterals();
    std::string strNames;
    std::string strDashes;
    // Names and dashes are built together, one per literal, to keep the heading and the total line
    // equally wide.
    for (int i = 0; i < literals.GetSize(); ++i) {
        strNames += (i == 0 ? "" : "\t") + LiteralName(literals.GetAt(i));
        strDashes += i == 0 ? "-" : "\t-";
    }
    document.AddIndentedLine("Cluster ID\tFreq\t" + strNames + "\tVector\tIntraD Avg\tIntraD Min\tIntraD Max", 1);
    for (int i = 0; i < m_clusters.GetSize(); ++i) {
        const COVMCCluster& cluster = *m_clusters.GetAt(i);
        if (!cluster.IsLeaf()) {
            continue;
        }
        std::string strValues;
        for (int j = 0; j < cluster.GetVectors().GetSize(); ++j) {
            // The values follow the order of the cluster's vectors while the heading follows
            // DistinctLiterals; the columns agree only while both are in the same literal order.
            strValues += (j == 0 ? "" : "\t") + cluster.GetVectors().GetAt(j)->GetValueText();
        }
        const CDBMCCluster& record = *cluster.GetRecord();
        document.AddIndentedLine(ClusterRow(cluster.GetPathName(), record.m_nFreq, strValues, cluster.GetCenterText(),
                                            record.m_dIntraDistanceAvg, record.m_dIntraDistanceMin,
                                            record.m_dIntraDistanceMax),
                                 1);
    }
    // The single dash and strDashes together fill the attribute columns and the Vector column.
    // With two attributes that is 1 + 2 dashes under two names and Vector.
    document.AddIndentedLine(ClusterRow("Total", GetDetail()->m_nFreq, "-", strDashes,
                                        m_statistics.GetIntraAverageWeighted(), m_statistics.GetLowestIntraMin(),
                                        m_statistics.GetHighestIntraMax()),
                             1);
}

void COVHypothesisMC::WriteHierarchy(COutputASCII& document) const {
    document.AddLine("Cluster hierachy");
    document.AddEmptyLine();
    for (int i = 0; i < m_clusters.GetSize(); ++i) {
        // Sub-clusters are in m_clusters too; starting from them as well would print each branch
        // again.
        if (m_clusters.GetAt(i)->IsTopLevel()) {
            WriteHierarchyOf(document, *m_clusters.GetAt(i), std::string());
        }
    }
}

void COVHypothesisMC::WriteHierarchyOf(COutputASCII& document, const COVMCCluster& cluster,
                                       const std::string& strPrefix) const {
    // Prints the cluster, then calls itself for the sub-clusters with a prefix five characters
    // longer. Below a root that has a later root, the prefix is two blanks, a bar and two blanks,
    // so the bar runs on beside the children; below the last root a dot takes its place.
    if (cluster.IsTopLevel()) {
        document.AddIndentedLine(strPrefix + "  Root " + cluster.GetText(), 1);
    } else {
        document.AddIndentedLine(strPrefix + "  |", 1);
        document.AddIndentedLine(strPrefix + "  #-- " + cluster.GetText(), 1);
    }
    // The line down the left of the sub-clusters goes on while the cluster has later siblings.
    const std::string strChildPrefix = strPrefix + "  " + (IsLastSibling(cluster) ? '.' : '|') + "  ";
    for (int i = 0; i < cluster.GetSubClusters().GetSize(); ++i) {
        WriteHierarchyOf(document, *cluster.GetSubClusters().GetAt(i), strChildPrefix);
    }
}

bool COVHypothesisMC::IsLastSibling(const COVMCCluster& cluster) const {
    if (const COVMCCluster* pParent = cluster.GetParent()) {
        const CSortOVMCClusterOrderArray& siblings = pParent->GetSubClusters();
        // Identity is decided by address. The parent's list holds at least this cluster, so it has
        // a last element.
        return siblings.GetAt(siblings.GetUpperBound()) == &cluster;
    }
    // Top-level clusters share m_clusters with sub-clusters, so the last element may be no sibling
    // at all. The scan looks for a later top-level cluster instead.
    bool bSeen = false;
    for (int i = 0; i < m_clusters.GetSize(); ++i) {
        const COVMCCluster* pCluster = m_clusters.GetAt(i);
        if (bSeen && pCluster->IsTopLevel()) {
            return false;
        }
        // Updated after the test above, so that the cluster is not taken for its own later
        // sibling.
        bSeen = bSeen || pCluster == &cluster;
    }
    return true;
}

void COVHypothesisMC::WriteValueRow(COutputASCII& document) const {
    WriteValueRowOf(document, GetValueTables());
}

std::vector<SReportValueTable> COVHypothesisMC::GetValueTables() const {
    // The same statistics table that WriteReport prints, so the value row and the full report show
    // the same figures in the same order.
    return {SReportValueTable::Of(m_statistics)};
}
