#pragma once

#include "base/OutputASCII.h"
#include "model/OVAttribute.h"
#include "model/OVCategory.h"
#include "model/hypotheses/HypothesisCSVColumns.h"
#include "model/tasks/OVTaskTop.h"
#include "persist/data/DBAttribute.h"
#include "persist/tasks/DBFTCedentSettings.h"
#include "tests/model/TaskModel.h"
#include "tests/persist/data/CategoryRows.h"
#include "tests/support/BuildPaths.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

// A value by name of a model object: whether the object knows the name, and its text.
struct SParamCase {
    const char* pszName;
    bool bFound;
    std::string text;
};

// The value of the named column of a hypothesis file's line; "missing" without the column.
inline std::string ColumnValue(const SHypothesisCSVColumns& columns, const std::string& strName) {
    const auto found = std::find(columns.names.begin(), columns.names.end(), strName);
    return found == columns.names.end() ? "missing" : columns.values[found - columns.names.begin()];
}

// The task model's metabase with helpers that store attributes, partial cedents and hypotheses with their
// literals as the pooler programs store them, by plain INSERTs into the result tables.
class HypothesisStoreTest : public TaskModelTest {
protected:
    // An attribute of the table showing its name, with one enumeration category per name, in that order.
    CDBAttribute* StoreAttribute(const std::string& strName, const std::string& strShortName, CDBDataTable* pTable,
                                 const std::vector<std::string>& categories) {
        auto* pGroups = GetMainMetabase().GetTable<CSortDBAttributeGroupArray>();
        auto* pAttribute =
            new CDBAttribute(CDBAttribute::NewID(), strName, StoreColumn(strName, pTable), pGroups->FindByID(1));
        pAttribute->m_strShortName = strShortName;
        pAttribute->m_bShowName = true;
        EXPECT_TRUE(pAttribute->DBInsert()) << m_reports.Log();
        for (std::size_t i = 0; i < categories.size(); ++i) {
            m_categories[categories[i]] =
                StoreCategory(pAttribute, categories[i], COVCategory::SubTypeEnumeration, static_cast<long>(i + 1))
                    ->GetID();
        }
        return pAttribute;
    }
    CDBFTCedentSettings* StoreCedent(const std::string& strName, long nCedentType, long nOrd, long nBoolOp) {
        auto* pCedent = new CDBFTCedentSettings(CDBFTCedentSettings::NewID(), m_pTask, FindDBCedentType(nCedentType),
                                                strName, nOrd);
        pCedent->m_pBoolOpType = FindDBBoolOpType(nBoolOp);
        EXPECT_TRUE(pCedent->DBInsert()) << m_reports.Log();
        return pCedent;
    }
    long StoreLiteralSettings(CDBFTCedentSettings* pCedent, CDBAttribute* pAttribute, long nOrd) {
        auto* pLiteral = new CDBFTLiteralSettings(CDBFTLiteralSettings::NewID(), pCedent, pAttribute, nOrd);
        EXPECT_TRUE(pLiteral->DBInsert()) << m_reports.Log();
        return pLiteral->GetID();
    }
    void StoreHypothesis(long nID, bool bValid, const std::vector<int>& freq) {
        Run(GetMainMetabase(), "INSERT INTO tiHypothesis (HypothesisID, Ord, TaskID, DBObjectValid, FreqA, FreqB, "
                               "FreqC, FreqD, Weight, wSavedCountUsed) VALUES (" +
                                   std::to_string(nID) + ", " + std::to_string(nID) + ", " + m_strTask + ", " +
                                   (bValid ? "1" : "0") + ", " + std::to_string(freq[0]) + ", " +
                                   std::to_string(freq[1]) + ", " + std::to_string(freq[2]) + ", " +
                                   std::to_string(freq[3]) + ", 0.5, 0)");
    }
    // A literal of the hypothesis with its categories; an action state of 0 is none.
    void StoreLiteral(long nHypothesis, long nCedentType, long nSettings, bool bNegation,
                      const std::vector<long>& categories, long nActionState = 0) {
        const std::string strLiteral = std::to_string(++m_nLiterals);
        Run(GetMainMetabase(),
            "INSERT INTO tiLiteralI (LiteralIID, HypothesisID, CedentTypeID, ActionStateTypeID, "
            "LiteralDID, ChildIndex, Negation, TaskID) VALUES (" +
                strLiteral + ", " + std::to_string(nHypothesis) + ", " + std::to_string(nCedentType) + ", " +
                (nActionState == 0 ? std::string("NULL") : std::to_string(nActionState)) + ", " +
                std::to_string(nSettings) + ", 0, " + (bNegation ? "1" : "0") + ", " + m_strTask + ")");
        for (long nCategory : categories) {
            Run(GetMainMetabase(),
                "INSERT INTO tiCoefficient (CoefficientID, LiteralIID, CategoryID, TaskID) VALUES (" +
                    std::to_string(++m_nCoefficients) + ", " + strLiteral + ", " + std::to_string(nCategory) + ", " +
                    m_strTask + ")");
        }
    }
    static void ExpectParams(COVObject& object, std::span<const SParamCase> cases) {
        for (const SParamCase& c : cases) {
            SCOPED_TRACE(c.pszName);
            std::string strText;
            EXPECT_EQ(object.GetParam(strText, c.pszName), c.bFound);
            EXPECT_EQ(strText, c.text);
        }
    }
    // The loaded hypothesis of the task with the identifier, of its procedure's class.
    template <class Hypothesis> static Hypothesis& Find(const COVTaskTop& task, long nID) {
        for (int i = 0; i < task.GetHypotheses().GetSize(); ++i) {
            if (task.GetHypotheses().GetAt(i)->GetID() == nID) {
                return dynamic_cast<Hypothesis&>(*task.GetHypotheses().GetAt(i));
            }
        }
        throw std::logic_error("hypothesis " + std::to_string(nID) + " is not loaded");
    }
    // The document's lines, each ended by a line feed.
    static std::string Lines(const COutputASCII& document) {
        std::string text;
        for (int i = 0; i < document.GetLines().GetSize(); ++i) {
            text += document.GetLines().GetAt(i) + "\n";
        }
        return text;
    }
    // The expected report of the file under the test data's "model" folder.
    static std::string ExpectedReport(const char* pszFile) {
        std::ifstream file(std::string(kTestDataDir) + "/model/" + pszFile, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // The ID of the category of the name.
    long CategoryID(const std::string& strName) { return m_categories[strName]; }
    // The task that StoreCedent and the hypothesis rows belong to.
    void SetTask(CDBTask* pTask) {
        m_pTask = pTask;
        m_strTask = std::to_string(pTask->GetID());
    }

    CDBTask* m_pTask = nullptr;
    std::string m_strTask;
    std::map<std::string, long> m_categories;
    long m_nLiterals = 0;
    long m_nCoefficients = 0;
};
