#pragma once

// What the tests of the PMML import share: the people of tests/model/AnalysedDataStore.h keyed by ID, a file's
// header, data dictionary and transformation dictionary over them (the attributes "Nicks" and "Ages"), and a
// fixture that imports a text and takes a fingerprint of the whole metabase, store and model, to compare.

#include "import/pmml/ZurImport.h"

#include "base/QuietMode.h"
#include "model/OVAttribute.h"
#include "model/OVCategory.h"
#include "model/OVMetabase.h"
#include "model/tasks/OVTaskFT.h"
#include "persist/DBObject.h"
#include "persist/MetabaseLoadOptions.h"
#include "platform/odbc/OdbcStatement.h"
#include "platform/odbc/OdbcTypes.h"
#include "tests/model/AnalysedDataStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

constexpr const char* kHeader = R"(<Header><Extension name="dataset" value="People"/></Header>)";
constexpr const char* kDataDictionary =
    R"(<DataDictionary><DataField name="ID"/><DataField name="Nick"/><DataField name="Age"/></DataDictionary>)";
constexpr const char* kTransformation = R"(<TransformationDictionary>
  <DerivedField name="Nicks"><MapValues><FieldColumnPair field="Nick"/><InlineTable>
    <row><field>short</field><column>a</column></row>
    <row><field>long</field><column>bo</column></row>
  </InlineTable></MapValues></DerivedField>
  <DerivedField name="Ages"><Discretize field="Age">
    <DiscretizeBin binValue="young"><Interval closure="closedOpen" leftMargin="0" rightMargin="30"/></DiscretizeBin>
    <DiscretizeBin binValue="old"><Interval closure="OPENCLOSED" leftMargin="29" rightMargin="100"/></DiscretizeBin>
  </Discretize></DerivedField>
</TransformationDictionary>)";

inline std::string Document(const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<PMML version=\"4.0\">\n" + body + "\n</PMML>\n";
}

inline std::string Replaced(std::string text, const std::string& what, const std::string& with) {
    const std::size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

class ZurImportTest : public AnalysedDataStoreTest {
protected:
    void SetUp() override {
        AnalysedDataStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        g_pMainMetabase = &GetMainMetabase();
        g_bQuietMode = true;
        KeyPeopleByID();
        // The tasks and their groups are part of the model the import works on.
        g_LoadOptions.LoadMain = true;
        g_LoadOptions.LoadTaskDescription = true;
        ASSERT_TRUE(Reload()) << m_reports.Log();
        ASSERT_TRUE(Import(Document(std::string(kHeader) + kDataDictionary + kTransformation))) << Errors();
    }
    void TearDown() override {
        g_bQuietMode = m_bQuiet;
        g_LoadOptions = m_loadOptions;
        AnalysedDataStoreTest::TearDown();
    }

    bool Import(const std::string& text, const std::string& alias = "") {
        std::ofstream(Path()) << text;
        return ImportFile(Path(), alias);
    }
    bool ImportFile(const std::string& path, const std::string& alias = "") {
        m_importer.emplace();
        return m_importer->ImportPMML(path, alias, true, true);
    }
    std::string Path() { return m_folder.Path("import.pmml"); }
    std::string Errors() const {
        std::string text;
        for (int i = 0; m_importer && i < m_importer->GetErrors().GetSize(); ++i)
            text += m_importer->GetErrors()[i] + "\n";
        return text;
    }
    std::string LastError(int nFromEnd = 0) const {
        const CExtStringArray& errors = m_importer->GetErrors();
        return errors.GetSize() > nFromEnd ? errors[errors.GetSize() - 1 - nFromEnd] : std::string();
    }

    long Count(const std::string& sql) {
        OdbcStatement statement(GetMainMetabase().GetConnection());
        std::optional<std::string> value;
        if (!statement.executeDirect(sql) || statement.fetch() != OdbcFetch::Row || !statement.getText(1, value))
            return -1;
        return value ? std::stol(*value) : -1;
    }
    // Every row of every table of the store, each value as text, the rows of a table sorted; then what the model
    // holds: its tasks, attributes and the table's key, and the use count in memory of every category.
    std::vector<std::string> Fingerprint() {
        std::vector<std::string> lines;
        CExtStringArray tables;
        EXPECT_TRUE(GetMainMetabase().LoadTablesArray(tables));
        for (int t = 0; t < tables.GetSize(); ++t) {
            OdbcStatement statement(GetMainMetabase().GetConnection());
            EXPECT_TRUE(statement.executeDirect("SELECT * FROM \"" + tables[t] + "\"")) << tables[t];
            std::vector<OdbcColumnDescription> columns;
            EXPECT_TRUE(statement.describeResult(columns));
            std::vector<std::string> rows;
            while (statement.fetch() == OdbcFetch::Row) {
                std::string row = tables[t] + ":";
                for (int c = 1; c <= static_cast<int>(columns.size()); ++c) {
                    std::optional<std::string> value;
                    EXPECT_TRUE(statement.getText(c, value));
                    row += " " + columns[static_cast<std::size_t>(c - 1)].name + "=" + value.value_or("NULL");
                }
                rows.push_back(row);
            }
            std::sort(rows.begin(), rows.end());
            lines.insert(lines.end(), rows.begin(), rows.end());
        }
        lines.push_back("tasks " + std::to_string(g_OVMetabase.GetTasks().GetSize()));
        lines.push_back("attributes " + std::to_string(g_OVMetabase.GetAttributes().GetSize()));
        lines.push_back("key " + std::to_string(Table("People")->GetPrimaryKey().GetSize()));
        lines.push_back("columns " + std::to_string(Table("People")->GetColumns().GetSize()));
        const CSortOVAttributeNameArray& attributes = g_OVMetabase.GetAttributes();
        for (int a = 0; a < attributes.GetSize(); ++a) {
            const CSortOVCategoryOrderArray& categories = attributes.GetAt(a)->GetCategories();
            for (int c = 0; c < categories.GetSize(); ++c)
                if (const long* pUsed = categories.GetAt(c)->GetDBObject()->GetUsedCounter())
                    lines.push_back(categories.GetAt(c)->GetName() + " used " + std::to_string(*pUsed));
        }
        return lines;
    }

    template <class Task = COVTaskFT> Task* FindTask(const std::string& name) {
        return dynamic_cast<Task*>(g_OVMetabase.GetTasks().FindName(name));
    }
    // The coded text with its "%s" (the file's path) and "%t" (the table's stored name) filled in.
    std::string Expected(std::string text) {
        if (const std::size_t at = text.find("%s"); at != std::string::npos)
            text.replace(at, 2, Path());
        // A server may keep the table's name in lower case.
        if (const std::size_t at = text.find("%t"); at != std::string::npos)
            text.replace(at, 2, Table("People")->GetName());
        return text;
    }

    std::optional<CZurImport> m_importer;
    bool m_bQuiet = g_bQuietMode;
    SMetabaseLoadOptions m_loadOptions = g_LoadOptions;
};

struct DamagedFile {
    const char* name;
    std::string text;
    // "%s" stands for the file's path, "%t" for the table's stored name.
    std::string error;
    // The reader had made the task, which the frame then deleted.
    bool bTaskMade;
};
