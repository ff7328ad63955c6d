// The derived columns of the program's database dictionary: one "DerivedColumn" element makes one column of the
// data table, of the kind its "columnType" names (formula, item of a multi-value field, principal component, SQL
// query or geographic), with the values that kind takes; the other kinds are passed over.

#include "import/pmml/PMMLReading.h"
#include "import/pmml/ZurImport.h"

#include "base/Texts.h"
#include "base/XMLUzel.h"
#include "model/OVDataColumnDBField.h"
#include "model/OVDataColumnGeo.h"
#include "model/OVDataColumnMCField.h"
#include "model/OVDataColumnPCA.h"
#include "model/OVDataColumnQuery.h"
#include "model/OVDataTable.h"
#include "persist/DBMessageText.h"
#include "persist/DBObjectList.h"
#include "persist/data/DBDataColumn.h"

#include <memory>

namespace {

// The kinds of derived column by their tsAttributeSubType row.
constexpr long kKindFormula = 2;
constexpr long kKindMCField = 3;
constexpr long kKindPCA = 6;
constexpr long kKindQuery = 7;
constexpr long kKindGeo = 8;

bool HasColumnWithDatePart(const COVDataTable& table, std::string_view strName, long nDatePart) {
    const CSortOVDataColumnNameArray& columns = table.GetColumns();
    for (int i = 0; i < columns.GetSize(); ++i)
        if (CompareNoCase(columns.GetAt(i)->GetName(), strName) == 0 && columns.GetAt(i)->GetDatePart() == nDatePart)
            return true;
    return false;
}

COVDataColumn* FindColumnByID(const COVDataTable& table, long nID) {
    const CSortOVDataColumnNameArray& columns = table.GetColumns();
    for (int i = 0; i < columns.GetSize(); ++i)
        if (columns.GetAt(i)->GetID() == nID)
            return columns.GetAt(i);
    return nullptr;
}

} // namespace

bool CZurImport::ImportDerivedColumn(COVDataTable& table, const CXMLUzel& column) {
    const std::string strName = column.GetAtributValue("name");
    // The code-table row that the attribute names; null after the error, with the text and the column's name.
    const auto codeRow = [&](const char* table, const char* attribute, const char* error) {
        const std::string text = column.GetAtributValue(attribute);
        const CDBObjectList* pRow = FindCodeRowByName(table, text);
        if (pRow == nullptr)
            RecordError(FillMessage(error, {text, strName}));
        return pRow;
    };
    const CDBObjectList* pDatePart = codeRow("tsDatePartSubType", "datePartSubType",
                                             "(DataDictionary.011) ZurImport.DatabaseDictionary - unknown "
                                             "datePartSubType '%s' for derived column '%s'");
    if (pDatePart == nullptr)
        return false;
    if (HasColumnWithDatePart(table, strName, pDatePart->GetID())) {
        NotePassedOver("<DerivedColumn> '" + strName + "'", "the table has a column of that name and date part");
        return true;
    }
    const CDBObjectList* pValueType =
        codeRow("tsValueSubType", "dataType",
                "(DataDictionary.010) ZurImport.DatabaseDictionary - unknown dataType '%s' for derived column '%s'");
    if (pValueType == nullptr)
        return false;
    const CDBObjectList* pKind =
        codeRow("tsAttributeSubType", "columnType",
                "(DataDictionary.010) ZurImport.DatabaseDictionary - unknown columnType '%s' for derived column '%s'");
    if (pKind == nullptr)
        return false;
    const std::string strFormula = column.GetAtributValue("formula");
    const long nValueType = pValueType->GetID();

    // Everything the kind reads is checked before its column is made, so that a refused element makes none.
    std::unique_ptr<COVDataColumn> pNew;
    switch (pKind->GetID()) {
    case kKindFormula:
        pNew = std::make_unique<COVDataColumnVyraz>(&table, strName);
        break;
    case kKindMCField: {
        std::int32_t nPosition = 0;
        std::int32_t nLength = 0;
        if (!ReadWhole32("MCPosition", column.GetAtributValue("MCPosition"), nPosition) ||
            !ReadWhole32("MCLength", column.GetAtributValue("MCLength"), nLength))
            return false;
        pNew = std::make_unique<COVDataColumnMCField>(&table, strName, strFormula, nPosition, nLength,
                                                      column.GetAtributValue("MCDelimiter"), nValueType, "-");
        break;
    }
    case kKindPCA:
        pNew = std::make_unique<COVDataColumnPCA>(&table, strName, column.GetAtributValue("PCAparams"));
        break;
    case kKindQuery:
        pNew = std::make_unique<COVDataColumnQuery>(&table, strName);
        break;
    case kKindGeo: {
        // The source columns by their identifiers; null after the error, with the text and the column's name.
        const auto sourceColumn = [&](const char* attribute, const char* error) -> COVDataColumn* {
            const std::string text = column.GetAtributValue(attribute);
            long nID = 0;
            if (!ReadWhole(attribute, text, nID))
                return nullptr;
            COVDataColumn* pSource = FindColumnByID(table, nID);
            if (pSource == nullptr)
                RecordError(FillMessage(error, {text, strName}));
            return pSource;
        };
        COVDataColumn* pX =
            sourceColumn("geoXAttributeID",
                         "(DataDictionary.201) ZurImport.DatabaseDictionary - unknown geoXColumn '%s' for column '%s'");
        COVDataColumn* pY = pX == nullptr ? nullptr
                                          : sourceColumn("geoYAttributeID", "(DataDictionary.202) ZurImport."
                                                                            "DatabaseDictionary - unknown geoYColumn "
                                                                            "'%s' for column '%s'");
        const CDBObjectList* pGeoKind =
            pY == nullptr ? nullptr
                          : codeRow("tsGeoColumnSubType", "geoColumnSubType",
                                    "(DataDictionary.203) ZurImport.DatabaseDictionary - unknown GeoColumnSubType '%s' "
                                    "for column '%s'");
        const CDBObjectList* pDistance =
            pGeoKind == nullptr ? nullptr
                                : codeRow("tsGeoDistanceType", "geoDistanceType",
                                          "(DataDictionary.203) ZurImport.DatabaseDictionary - unknown distance type "
                                          "'%s' for column '%s'");
        if (pDistance == nullptr)
            return false;
        // A threshold that is no number counts as 0; one beyond what the column holds is an error.
        const std::string strThreshold = column.GetAtributValue("geoThresholdValue");
        if (!CheckDecimalFits("geoThresholdValue", strThreshold))
            return false;
        double dThreshold = 0.0;
        ReadDecimalNumber(strThreshold, dThreshold);
        auto pGeo = std::make_unique<COVDataColumnGeo>(&table, strName, pX, pY);
        pGeo->SetGeoParameters(pGeoKind->GetID(), pDistance->GetID(), pX, pY, column.GetAtributValue("geoPathName"),
                               dThreshold, false);
        pNew = std::move(pGeo);
        break;
    }
    default:
        NotePassedOver("<DerivedColumn> '" + strName + "'",
                       "its columnType '" + column.GetAtributValue("columnType") + "' is no kind the import makes");
        return true;
    }
    if (!pNew->Insert()) {
        pNew->ReleaseDBObject();
        return RecordError(FillMessage(
            "(DataDictionary.101) ZurImport.DatabaseDictionary - error creating attribute '%s'", {strName}));
    }
    COVDataColumn* pColumn = pNew.release();
    NoteCreated(pColumn);
    switch (pKind->GetID()) {
    case kKindFormula:
        static_cast<COVDataColumnVyraz*>(pColumn)->SetFormula(strFormula, nValueType, false);
        break;
    case kKindPCA:
        pColumn->GetRecord()->m_strPCAParams = column.GetAtributValue("PCAparams");
        break;
    case kKindQuery: {
        const std::string strNULL = column.GetAtributValue("autoHandleNULLFlag");
        static_cast<COVDataColumnQuery*>(pColumn)->SetSQLQuery(strFormula, nValueType,
                                                               strNULL.empty() || IsYes(strNULL), false);
        break;
    }
    default:
        break;
    }
    // A new derived column is not ready until its statistics are computed, and no task could use it before; a
    // column whose statistics cannot be computed (a map file that is not there) stays as it is, not ready.
    pColumn->LoadStatInfo();
    return StoreChanges(*pColumn, "column", strName);
}
