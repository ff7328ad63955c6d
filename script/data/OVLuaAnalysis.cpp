#include "script/data/OVLuaAnalysis.h"

#include "base/AutoWaitCursor.h"
#include "base/Numbers.h"
#include "base/ProgressService.h"
#include "binding/LuaCallLogScope.h"
#include "binding/OVLuaMembers.h"
#include "binding/OVLuaTable.h"
#include "model/OVDataColumnPCA.h"
#include "model/OVDataTable.h"
#include "model/OVLinRMatrix.h"
#include "model/OVPrincipalComponents.h"
#include "script/data/OVLuaDataColumn.h"
#include "script/data/OVLuaDataTable.h"

#include <lua.h>

#include <cstdio>
#include <vector>

namespace {

constexpr const char* kPath = "ov.analysis";

const COVLuaBind::SMethodRefType kMethods[] = {
    {"addPCAColumns", LuaMember(&COVLuaAnalysis::AddPCAColumns), kPath, "luaTable", nullptr, "luaTable", nullptr,
     "Runs a principal component analysis and adds the computed principal components as data columns of the data "
     "table. The components are those of the centred, unscaled values: each source's average over the rows where "
     "every source has a number is subtracted, and the values are not divided by their standard deviations, so a "
     "source of a larger spread weighs more"},
};

// The rows at which every source has a number.
std::vector<int> RowsWithNumbers(const std::vector<COVDataColumn*>& sources, int nRows) {
    std::vector<int> rows;
    for (int r = 0; r < nRows; ++r) {
        bool bNumbers = true;
        for (const COVDataColumn* pSource : sources) {
            const CDoubleArray& values = pSource->GetRowValues();
            bNumbers = bNumbers && r < values.GetSize() && !IsNaNDouble(values[r]);
        }
        if (bNumbers) {
            rows.push_back(r);
        }
    }
    return rows;
}

std::string ComponentName(const std::string& strBase, int nComponent) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d", nComponent + 1);
    return "PCA:" + strBase + ":PC" + number;
}

} // namespace

COVLuaAnalysis& COVLuaAnalysis::Get() {
    static COVLuaAnalysis instance;
    return instance;
}

COVLuaAnalysis::COVLuaAnalysis()
    : COVLuaOVNamespace(kPath, "Interactive analysis related classes and functions", {}, kMethods) {}

// @@luafnc: addPCAColumns
// @@luaname: pDataTable;DataTable;the table of the source columns, which receives the new columns
// @@luaname: dataColumnArray;luaTable;the numeric source columns (DataColumn objects)
// @@luaname: nCount;integer;the number of components to add, less than the number of source columns
// @@luaname: baseName;string;the middle part of the new columns' names;"N columns"
int COVLuaAnalysis::AddPCAColumns(lua_State* L) {
    CLuaCallLogScope scope(L, std::string(kPath) + ".addPCAColumns", kLevelCallChange);
    const std::string strPrefix = "COVLuaAnalysis::AddPCAColumns - ";
    if (!lua_istable(L, -1))
        RaiseError(L, strPrefix + "parameters must be passed as a table");
    COVLuaDataTable* pTableWrap = nullptr;
    OVLuaTable::findKeyPtr<COVLuaDataTable>(L, "pDataTable", pTableWrap);
    COVDataTable* pTable = pTableWrap != nullptr ? pTableWrap->GetTable() : nullptr;
    CExtObArray objects;
    objects.SetOwning(false);
    if (!OVLuaTable::findKeyArray(L, "dataColumnArray", objects))
        RaiseError(L, strPrefix + "no source data columns specified");
    if (objects.GetSize() == 0)
        RaiseError(L, strPrefix + "source data columns array cannot be empty");
    std::vector<COVDataColumn*> sources;
    for (int i = 0; i < objects.GetSize(); ++i) {
        auto* pColumn = dynamic_cast<COVDataColumn*>(objects.GetAt(i));
        if (pColumn == nullptr)
            RaiseError(L, strPrefix + "invalid item type in dataColumnArray");
        if (pTable == nullptr || pColumn->GetDataTable() != pTable)
            RaiseError(L, strPrefix + "dataColumn '" + pColumn->GetName() + "' is not from dataTable '" +
                              (pTable != nullptr ? pTable->GetName() : "?") + "'");
        sources.push_back(pColumn);
    }
    int nCount = 0;
    OVLuaTable::findKeyLong(L, "nCount", nCount);
    if (nCount < 0)
        RaiseError(L, strPrefix + "number of principal components cannot be negative");
    if (nCount >= static_cast<int>(sources.size()))
        RaiseError(L, strPrefix + "number of principal components cannot be greater than number of source data "
                                  "columns");
    std::string strBaseName;
    if (!OVLuaTable::findKeyString(L, "baseName", strBaseName) || strBaseName.empty())
        strBaseName = std::to_string(sources.size()) + " columns";
    if (pTable->GetRecordCount() > COVDataColumn::kRowValuesMax)
        RaiseError(L, strPrefix + "dataTable has too many rows");

    {
        CProgressLevel progress("Reading columns data from database", static_cast<int>(sources.size()));
        for (COVDataColumn* pSource : sources) {
            if (progress.IsUserBreak())
                RaiseError(L, strPrefix + "reading of the source data columns was broken by the user");
            if (!pSource->EnsureValueList())
                RaiseError(L, strPrefix + "values of dataColumn '" + pSource->GetName() + "' cannot be read");
            progress.Step();
        }
    }
    const std::vector<int> rows = RowsWithNumbers(sources, pTable->GetRecordCount());
    COVLinRMatrix weights;
    std::vector<double> means;
    bool bComputed = false;
    {
        CAutoWaitCursor waitCursor;
        bComputed = COVPrincipalComponents::Compute(sources, rows, nCount, weights, means);
    }
    if (!bComputed)
        RaiseError(L, strPrefix + "error computing PCA");

    lua_createtable(L, nCount, 0);
    for (int i = 0; i < nCount; ++i) {
        const std::string strName = pTable->GetColumns().MakeUniqueName(ComponentName(strBaseName, i));
        auto* pColumn = new COVDataColumnPCA(pTable, strName, sources, i, weights, means);
        if (!pColumn->Insert()) {
            pColumn->ReleaseDBObject();
            delete pColumn;
            RaiseError(L, strPrefix + "error adding dataColumn '" + strName + "'");
        }
        pColumn->LoadStatInfo();
        OVLuaClass<COVLuaDataColumn>::Push(L, pColumn);
        lua_rawseti(L, -2, i + 1);
    }
    return 1;
}
