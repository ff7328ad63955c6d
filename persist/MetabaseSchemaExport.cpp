// The SQL script that recreates a new metabase on another platform: the empty template's tables in schema order
// and their rows, with the parameters that tell the other programs how that platform writes truth values, dates
// and type names.

#include "base/AutoGuards.h"
#include "base/DateTime.h"
#include "base/StringArrays.h"
#include "base/Version.h"
#include "persist/DBMetabase.h"
#include "persist/DBParams.h"
#include "persist/DatabaseMode.h"
#include "persist/MetabaseMaintenance.h"
#include "persist/SQLPlatform.h"
#include "persist/SortDBObjectArray.h"

#include <array>
#include <cstdio>

namespace {

// The parameters of a metabase on the platform. The date formats are ISO on PostgreSQL, so that its dates sort
// and compare right whatever the server's date style.
struct PlatformParams {
    int platform;
    const char* trueText; // null: the template's own
    const char* falseText;
    bool yearFirstRow;
    bool monthFirst;
    bool yearFirst;
    const char* dateFormat;
    const char* dateTimeFormat;
    std::array<const char*, CSortDBParamsArray::kTypeParamCount> typeNames;
};

constexpr PlatformParams kPlatformParams[] = {
    {kSQLPlatformPostgreSQL,
     nullptr,
     nullptr,
     true,
     false,
     true,
     "'%04d-%02d-%02d'",
     "'%04d-%02d-%02d %02d:%02d:%02d'",
     {"text", "integer", "double precision", "smallint", "timestamp", "text"}},
    {kSQLPlatformSQLServer,
     "1",
     "0",
     true,
     false,
     true,
     "'%d-%d-%d'",
     "'%d-%d-%d %d:%d:%d'",
     {"VARCHAR(255)", "INTEGER", "FLOAT", "BIT", "DATETIME", "VARCHAR(MAX)"}},
};

const PlatformParams* FindPlatformParams(int nPlatform) {
    for (const PlatformParams& params : kPlatformParams) {
        if (params.platform == nPlatform) {
            return &params;
        }
    }
    return nullptr;
}

void SetText(CSortDBParamsArray& params, const char* name, const char* text) {
    if (text != nullptr) {
        params.FindOrAddParam(name)->m_strValue = text;
    }
}

// Changes the rows in memory only: database mode is off, so the template keeps its own values.
void AdjustParams(CSortDBParamsArray& params, const PlatformParams& platform) {
    params.AddMissingSQLTypeParams();
    SetText(params, "TRUEStr", platform.trueText);
    SetText(params, "FALSEStr", platform.falseText);
    params.FindOrAddParam("DateYearFirst")->m_bBoolValue = platform.yearFirstRow;
    g_bDateMonthFirst = platform.monthFirst;
    g_bDateYearFirst = platform.yearFirst;
    SetText(params, "DateFormatStr", platform.dateFormat);
    SetText(params, "DBDateFormatStr", platform.dateTimeFormat);
    for (int i = 0; i < CSortDBParamsArray::kTypeParamCount; ++i) {
        params.GetTypeParam(static_cast<CSortDBParamsArray::TypeParam>(i))->m_strValue = platform.typeNames[i];
    }
}

std::string FormatLine(const char* format, const std::string& value) {
    char text[512];
    std::snprintf(text, sizeof(text), format, value.c_str());
    return text;
}

void AddHeader(CExtStringArray& lines, int nPlatform, const std::string& strPlatformName) {
    lines.Add("/****** Orveda Metabase schema  ******/");
    lines.Add(FormatLine("/* Orveda version: %s  */", kProgramVersion));
    lines.Add(FormatLine("/* Metabase version: %s  */", std::to_string(kMetabaseSchemaVersion)));
    lines.Add(FormatLine("/* Date: %s  */", GetCurrentDateTime().Format()));
    lines.Add(FormatLine("/* SQL platform specific syntax: %s  */", strPlatformName.empty() ? "-" : strPlatformName));
    lines.Add("");
    if (nPlatform == kSQLPlatformPostgreSQL) {
        // Dropping the schema destroys whatever it holds, so the reader enables it on purpose.
        lines.Add("/* To replace everything in the schema public, enable the next two lines. */");
        lines.Add("-- drop schema public cascade;");
        lines.Add("-- create schema public;");
        lines.Add("");
    }
}

} // namespace

bool ExportMetabaseSchemaScript(CExtStringArray& lines, const std::string& strPlatformName) {
    const int nPlatform = SQLPlatformFromName(strPlatformName);
    AddHeader(lines, nPlatform, strPlatformName);

    const DateOrderScope dateOrder;
    CDBMetabase metabase;
    CurrentMetabaseScope current(&metabase);
    if (!ConnectToEmptyMetabaseTemplate(metabase) || !metabase.DBLoadData()) {
        metabase.UnloadData();
        metabase.DBDone();
        return false;
    }
    if (const PlatformParams* pParams = FindPlatformParams(nPlatform)) {
        const CAutoOffOn memoryOnly(&g_bDatabaseMode);
        AdjustParams(metabase.GetParams(), *pParams);
    }

    CDBObjectArrayArray tables;
    metabase.GetTableArrays(tables);
    tables.WriteSchemaScript(lines, nPlatform);
    lines.Add("");
    tables.WriteDataScript(lines, nPlatform);

    metabase.UnloadData();
    metabase.DBDone();
    if (nPlatform == kSQLPlatformPostgreSQL) {
        lines.Add("");
        lines.Add("commit;");
    }
    return true;
}
