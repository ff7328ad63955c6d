#pragma once

// What the tests of the PMML import share: the people of tests/model/AnalysedDataStore.h keyed by ID, a file's
// header, data dictionary and transformation dictionary over them (the attributes "Nicks" and "Ages"), and a
// fixture that imports a text and counts what an import may add.

#include "import/pmml/ZurImport.h"

#include "base/QuietMode.h"
#include "model/OVMetabase.h"
#include "model/tasks/OVTaskFT.h"
#include "persist/MetabaseLoadOptions.h"
#include "platform/odbc/OdbcStatement.h"
#include "tests/model/AnalysedDataStore.h"

#include <gtest/gtest.h>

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
    // What an import may add, counted in the store (the tables given and those of the data description and the
    // 4ft settings) and in the model.
    std::vector<long> Fingerprint(std::initializer_list<const char*> tables = {}) {
        std::vector<long> counts;
        for (const char* table :
             {"tmQuantity", "tmQuantityGroup", "tmCategory", "tmCategoryEnumValue", "tmInterval", "tmAttribute",
              "tdFTQuantifier", "tdCedentD", "tdLiteralD", "tdFTCedentBagD", "tdEquivalenceClass"})
            counts.push_back(Count(std::string("SELECT COUNT(*) FROM ") + table));
        for (const char* table : tables)
            counts.push_back(Count(std::string("SELECT COUNT(*) FROM ") + table));
        counts.push_back(Count("SELECT COUNT(*) FROM taTask WHERE DBObjectValid <> 0"));
        counts.push_back(g_OVMetabase.GetTasks().GetSize());
        counts.push_back(g_OVMetabase.GetAttributes().GetSize());
        counts.push_back(Table("People")->GetPrimaryKey().GetSize());
        return counts;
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
