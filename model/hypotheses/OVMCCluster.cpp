#include "model/hypotheses/OVMCCluster.h"

#include "base/AppLog.h"
#include "base/Numbers.h"
#include "base/Texts.h"
#include "model/OVAttribute.h"
#include "model/OVCategory.h"
#include "model/TagOVObjectMap.h"
#include "model/hypotheses/OVHypothesisMC.h"
#include "model/tasks/OVTaskMC.h"
#include "persist/data/RecordMessages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

int CompareLongs(long nFirst, long nSecond) {
    return nFirst < nSecond ? -1 : (nFirst > nSecond ? 1 : 0);
}

std::string Fixed(const char* pszFormat, double dValue) {
    char text[64];
    std::snprintf(text, sizeof text, pszFormat, dValue);
    return text;
}

} // namespace

int CompareMCLiterals(const COVMCLiteralSettings& first, const COVMCLiteralSettings& second) {
    if (int nResult = CompareLongs(first.GetCedent()->GetOrder(), second.GetCedent()->GetOrder()); nResult != 0) {
        return nResult;
    }
    if (int nResult = CompareLongs(first.GetOrder(), second.GetOrder()); nResult != 0) {
        return nResult;
    }
    return CompareLongs(first.GetID(), second.GetID());
}

// ---- COVMCVector

COVMCVector::COVMCVector(COVMCCluster* pCluster, CDBMCVectorI* pRecord)
    : CDBWrap(pRecord), m_pCluster(pCluster),
      m_pLiteral(FindLiteralSettingsByRecord<COVMCCedentSettings>(
          pCluster->GetHypothesis()->GetMCTask().GetMCCedentList(), pRecord->m_pLiteral)) {}

bool COVMCVector::IsValid() const {
    return IsInModelArray(m_pCluster->GetVectors(), this);
}

void COVMCVector::Attach() {
    m_pCluster->AddVector(this);
}

void COVMCVector::Detach() {
    m_pCluster->RemoveVector(this);
}

bool COVMCVector::InitFromDB() {
    // The order of the centre follows the literals: a coordinate of no literal has no place in it.
    if (m_pLiteral == nullptr) {
        WriteAppLog(FormatRecordMessage("The MCluster literal of the centre value (ID= %d) was not found!", GetID()));
        return false;
    }
    Attach();
    return true;
}

bool COVMCVector::GetParam(std::string& strText, std::string_view strName) {
    if (strName.empty() || CompareNoCase(strName, "Name") == 0) {
        strText = GetText();
        return true;
    }
    return CDBWrap::GetParam(strText, strName);
}

std::string COVMCVector::GetText() const {
    const COVAttribute* pAttribute = m_pLiteral != nullptr ? m_pLiteral->GetAttribute() : nullptr;
    return (pAttribute != nullptr ? pAttribute->GetName() : std::string("?")) + "= " + Fixed("%.8f", GetValue());
}

std::string COVMCVector::GetValueText() const {
    const COVAttribute* pAttribute = m_pLiteral != nullptr ? m_pLiteral->GetAttribute() : nullptr;
    if (pAttribute == nullptr) {
        return "?";
    }
    const CSortOVCategoryOrderArray& categories = pAttribute->GetCategories();
    const bool bNumeric = pAttribute->HasNumericCategories();
    std::vector<std::string> names;
    std::vector<double> values;
    for (int i = 0; i < categories.GetSize(); ++i) {
        names.push_back(categories.GetAt(i)->GetName());
        if (bNumeric) {
            values.push_back(categories.GetAt(i)->GetMeanValue());
        }
    }
    return MCCoordinateText(GetValue(), names, values);
}

std::string MCCoordinateText(double dValue, const std::vector<std::string>& names, const std::vector<double>& values) {
    const int m = static_cast<int>(names.size());
    if (m == 0) {
        return "?";
    }
    // One category has nothing to lie between.
    if (m == 1) {
        return names.front();
    }
    const double b = dValue * (m - 1);
    if (static_cast<int>(values.size()) == m) {
        const int e = std::clamp(static_cast<int>(b) + 1 == m ? m - 2 : static_cast<int>(b), 0, m - 2);
        const double d = b - e;
        return Fixed("%.0f",
                     (1.0 - d) * values[static_cast<std::size_t>(e)] + d * values[static_cast<std::size_t>(e) + 1]);
    }
    const long nNearest = RoundToLong(b);
    if (std::fabs(b - static_cast<double>(nNearest)) < 0.01 && nNearest >= 0 && nNearest < m) {
        return names[static_cast<std::size_t>(nNearest)];
    }
    const int i = std::clamp(static_cast<int>(b), 0, m - 2);
    const double d = b - i;
    char text[64];
    std::snprintf(text, sizeof text, " {%.0f %% : %.0f %%} ", (1.0 - d) * 100.0, d * 100.0);
    return names[static_cast<std::size_t>(i)] + text + names[static_cast<std::size_t>(i) + 1];
}

int CSortOVMCVectorOrderArray::Compare(const CObject* pElement, const CObject* pSought) const {
    const auto& first = *static_cast<const COVMCVector*>(pElement);
    const auto& second = *static_cast<const COVMCVector*>(pSought);
    if (int nResult = CompareMCLiterals(*first.GetLiteral(), *second.GetLiteral()); nResult != 0) {
        return nResult;
    }
    return CompareLongs(first.GetID(), second.GetID());
}

// ---- COVMCCluster

int CSortOVMCClusterOrderArray::Compare(const CObject* pElement, const CObject* pSought) const {
    const auto& first = *static_cast<const COVMCCluster*>(pElement);
    const auto& second = *static_cast<const COVMCCluster*>(pSought);
    if (int nResult = CompareLongs(first.GetLevel(), second.GetLevel()); nResult != 0) {
        return nResult;
    }
    if (int nResult = CompareLongs(first.GetRecord()->m_nClusterIndex, second.GetRecord()->m_nClusterIndex);
        nResult != 0) {
        return nResult;
    }
    return CompareLongs(first.GetID(), second.GetID());
}

COVMCCluster::COVMCCluster(COVHypothesisMC* pHypothesis, COVMCCluster* pParent, CDBMCCluster* pRecord)
    : CDBWrap(pRecord), m_pHypothesis(pHypothesis), m_pParent(pParent) {
    m_subClusters.SetOwning(false);
}

bool COVMCCluster::Delete() {
    return DeleteLastFirst(m_subClusters) && DeleteLastFirst(m_vectors) && CDBWrap::Delete();
}

bool COVMCCluster::IsValid() const {
    return m_pParent != nullptr ? IsInModelArray(m_pParent->GetSubClusters(), this)
                                : IsInModelArray(m_pHypothesis->GetClusters(), this);
}

void COVMCCluster::Attach() {
    m_pHypothesis->AddCluster(this);
    if (m_pParent != nullptr) {
        m_pParent->AddSubCluster(this);
    }
}

void COVMCCluster::Detach() {
    if (m_pParent != nullptr) {
        m_pParent->RemoveSubCluster(this);
    }
    m_pHypothesis->RemoveCluster(this);
}

bool COVMCCluster::InitFromDB() {
    Attach();
    const CDBMCCluster& record = *GetRecord();
    if (!InitModelObjects<COVMCVector>(this, record.m_vectors)) {
        return false;
    }
    m_center.RemoveAll();
    for (int i = 0; i < m_vectors.GetSize(); ++i) {
        m_center.Add(m_vectors.GetAt(i)->GetValue());
    }
    for (int i = 0; i < record.m_subClusters.GetSize(); ++i) {
        if (!InitModelObject(new COVMCCluster(m_pHypothesis, this, record.m_subClusters.GetAt(i)))) {
            return false;
        }
    }
    return true;
}

bool COVMCCluster::GetParam(std::string& strText, std::string_view strName) {
    if (strName.empty() || CompareNoCase(strName, "Name") == 0) {
        strText = GetText();
        return true;
    }
    if (CompareNoCase(strName, "IsTopLevel") == 0) {
        strText = IsTopLevel() ? "Y" : "N";
        return true;
    }
    if (CompareNoCase(strName, "ClusterLevel") == 0) {
        strText = std::to_string(GetLevel());
        return true;
    }
    return CDBWrap::GetParam(strText, strName);
}

bool COVMCCluster::GetArray(CExtObArray*& pArray, std::string_view strName) {
    CTagOVObjectArrayMap arrays("ZurExport.OVMCCluster.Array");
    arrays.AddArray("MCVector", &m_vectors);
    arrays.AddArray("MCCluster", &m_subClusters);
    return arrays.FindArray(strName, pArray);
}

bool COVMCCluster::GetReferencedObjects(CExtObArray& objects) {
    CDBWrap::GetReferencedObjects(objects);
    if (m_pParent != nullptr) {
        objects.Add(m_pParent);
    }
    return true;
}

int COVMCCluster::GetLevel() const {
    int nLevel = 0;
    for (const COVMCCluster* pAncestor = m_pParent; pAncestor != nullptr; pAncestor = pAncestor->m_pParent) {
        ++nLevel;
    }
    return nLevel;
}

bool COVMCCluster::IsAssignable() const {
    constexpr long kKMeans = 1;
    constexpr long kHAC = 3;
    switch (m_pHypothesis->GetMCTask().GetAlgorithmTypeID()) {
    case kKMeans:
        return true;
    case kHAC:
        return IsTopLevel();
    default:
        return IsLeaf();
    }
}

std::string COVMCCluster::GetPathName() const {
    const std::string strParent = m_pParent != nullptr ? m_pParent->GetPathName() : std::string();
    return (strParent.empty() ? strParent : strParent + ".") + std::to_string(GetRecord()->m_nClusterIndex + 1);
}

std::string COVMCCluster::GetText() const {
    std::string strVectors;
    for (int i = 0; i < m_vectors.GetSize(); ++i) {
        strVectors += (i == 0 ? "" : ", ") + m_vectors.GetAt(i)->GetText();
    }
    return GetPathName() + ": Size= " + std::to_string(GetRecord()->m_nFreq) + "; {" + strVectors + "}";
}

std::string COVMCCluster::GetCenterText() const {
    std::string strText = "(";
    for (int i = 0; i < m_vectors.GetSize(); ++i) {
        strText += (i == 0 ? "" : "; ") + FormatDouble(m_vectors.GetAt(i)->GetValue(), 8);
    }
    return strText + ")";
}

COVCategory* COVMCCluster::GetClassCategory() const {
    const COVAttribute* pClass = m_pHypothesis->GetMCTask().GetTargetClass();
    const CDBCategory* pRecord = GetRecord()->m_pClassCategory;
    if (pClass == nullptr || pRecord == nullptr) {
        return nullptr;
    }
    return static_cast<COVCategory*>(FindWrapByDBObject(pClass->GetCategories(), pRecord));
}

bool COVMCCluster::HasMemberRow(long nRow) const {
    for (int i = 0; i < m_memberRows.GetSize(); ++i) {
        if (m_memberRows.GetAt(i) == nRow) {
            return true;
        }
    }
    return false;
}

bool COVMCCluster::ParseMemberRows() {
    if (m_bRowsParsed) {
        return !m_bRowsFailed;
    }
    m_bRowsParsed = true;
    const std::string& strRows = GetRecord()->m_strRowIndexStr;
    std::string strPiece;
    // A piece ends at a comma or a closing brace; blanks around a number are allowed, an empty piece ("{}") is none.
    const auto take = [&]() {
        const std::string strNumber(TrimChars(strPiece, " \t"));
        strPiece.clear();
        if (strNumber.empty()) {
            return true;
        }
        char* pEnd = nullptr;
        const long nRow = std::strtol(strNumber.c_str(), &pEnd, 10);
        if (*pEnd != '\0') {
            return false;
        }
        m_memberRows.Add(nRow);
        return true;
    };
    for (const char ch : strRows) {
        if (ch == '{') {
            continue;
        }
        if ((ch == ',' || ch == '}') && !take()) {
            m_bRowsFailed = true;
            return false;
        }
        if (ch != ',' && ch != '}') {
            strPiece += ch;
        }
    }
    m_bRowsFailed = !take();
    return !m_bRowsFailed;
}
