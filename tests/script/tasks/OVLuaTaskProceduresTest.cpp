// The tasks of the Ra4ze, RI4vi, ETree and MCluster procedures as scripts meet them:
// tests/scripts/task_procedures_af_df_et_mc.lua run by ovexec on the loans metabase. A task made by a script loses the
// model's default settings but the whole cedents and the ETree class cedent; its switches, parameters and codes are
// stored.
#include "binding/OVLuaClass.h"
#include "host/ScriptClassRegistry.h"
#include "persist/tasks/DBTaskCF.h"
#include "persist/tasks/DBTaskKL.h"
#include "script/tasks/OVLuaTask.h"
#include "tests/host/ExpectLoggedInOrder.h"
#include "tests/host/RunOVExec.h"
#include "tests/script/tasks/LoanTaskScript.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

std::string Script() {
    return std::string(kTestScriptsDir) + "/task_procedures_af_df_et_mc.lua";
}

class OVLuaTaskProceduresTest : public LoanTaskScriptTest {
protected:
    RunResult Run(const std::string& phase) {
        return RunOVExec({"-Quiet", "-Input:" + Script(), "-ScriptParam:phase=" + phase});
    }

    // "'<shown>' (<class>, ID= <id>)" of the task stored under the name (the script may rename it after showing).
    std::string TaskText(const std::string& name, const std::string& className, const std::string& shown = "") {
        return "'" + (shown.empty() ? name : shown) + "' (" + className +
               ", ID= " + std::to_string(StoredLong("SELECT TaskID FROM taTask WHERE Name = '" + name + "'")) + ")";
    }
    long CountOfTask(const std::string& table, const std::string& name) {
        return StoredLong("SELECT COUNT(*) FROM " + table + " t, taTask k WHERE t.TaskID = k.TaskID AND k.Name = '" +
                          name + "'");
    }
};

TEST_P(OVLuaTaskProceduresTest, ScriptsCreateTasksOfEachProcedureAndSetTheirParameters) {
    const RunResult run = Run("define");
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    struct Class {
        const char* name;
        int nSubType;
    };
    std::vector<std::string> expected;
    for (const Class& cls : {Class{"TaskAF", 11}, Class{"TaskDF", 9}, Class{"TaskET", 12}, Class{"TaskMC", 13}}) {
        const std::string prefix = std::string(cls.name) + " ";
        const std::string message = "error *** Error: COVLua" + std::string(cls.name) + "::new - ";
        expected.push_back(prefix + "not a table: " + message + "parameters must be passed as a table");
        expected.push_back(prefix + "no name: " + message + "no name specified");
        expected.push_back(prefix + "no group: " + message + "no parent TaskGroup specified");
        expected.push_back(prefix + "no data table: " + message + "no DataTable specified");
        expected.push_back("* Warning: COVLua" + std::string(cls.name) +
                           "::new - name has to be changed to 'repayment (01)' to be unique Continue?");
        expected.push_back(prefix + "new: " + TaskText("Unique " + std::string(cls.name), cls.name, "repayment (01)") +
                           " " + std::to_string(cls.nSubType) + " Default group of tasks true");
    }
    const std::string sets = TaskText("Sets", "TaskDF");
    const std::string trees = TaskText("Trees", "TaskET");
    const std::string clusters = TaskText("Clusters", "TaskMC");
    expected.insert(
        expected.end(),
        {
            "af defaults: 0 true true 5 nil nil",
            "af set: false true",
            "df defaults: 0 true 1 Deleting Delete 1 Simple FirstSet versus SecondSet",
            "df set: false Ignore JoinedSet",
            std::string("df construction unknown: error *** Error: Invalid code 4 for 'SDConstructionType' - ") + sets,
            std::string("df missings unknown: error *** Error: Invalid code 0 for 'MissingsType' - ") + sets,
            "df unchanged: JoinedSet Ignore",
            "et defaults: 0 1 TrainingSet Use training set false 0.8 0.99 20 5 1 1 false 0.05 500 9999 true true "
            "true false false 10 66",
            "et set: 0.95 7 0 false true true 80 CrossValidation",
            std::string("et testing unknown: error *** Error: Invalid code 4 for 'TestingType' - ") + trees,
        });
    ExpectLoggedInOrder(run.logTexts, expected);
    EXPECT_TRUE(run.LoggedMatching(" *et depth not a number: error .*number expected.*"));
    ExpectLoggedInOrder(
        run.logTexts,
        {
            "et unchanged: CrossValidation 7",
            "mc defaults: 0 false nil 1 KMeans 1 Euclidean 3 Average 2 2 10 1 false 1 false 0.9 5 500 number",
            "mc class: true Paid",
            "mc no class: false nil",
            "mc set: Paid 5 2 3 7 0.5 true VariableMutability HAC Simple",
            "mc distance unknown: error *** Error: Invalid code 7 for 'MCDistanceType' - " + clusters,
            "ET groups: 2 2 true First true nil",
            "MC groups: 2 2 true First true nil",
            "stored af: " + TaskText("Actions", "TaskAF") + " false true 2",
            "stored df: " + sets + " false Ignore JoinedSet 2",
            "stored et: " + trees + " 0.95 7 false true CrossValidation 2 true",
            "stored mc: " + clusters + " Paid 5 3 7 VariableMutability Simple 2",
            "by type: 2 2",
        });
    for (const char* label : {"ET", "MC"})
        EXPECT_TRUE(run.LoggedMatching(" *" + std::string(label) +
                                       " find not a table: error \\*\\*\\* Error: "
                                       "COVLuaTask::Find" +
                                       label +
                                       "PartialGroupSetting - parameters must be passed as "
                                       "a table - .*"))
            << label;
    EXPECT_TRUE(run.LoggedMatching(" *et target: ETAttributeSetting \\(ID= [0-9]+\\) nil nil"));
    EXPECT_TRUE(run.LoggedMatching(" *mc class not an attribute: error \\*\\*\\* Error: SetOVWrap parameter \\('Paid0' "
                                   "\\(CategoryEnumeration, ID= [0-9]+\\)\\) is not an object of class Attribute - "
                                   "'Clusters' \\(TaskMC, ID= [0-9]+\\)"));

    // The model's defaults of a new task are gone from the store too, but for the whole cedents and the class
    // cedent with its literal, which the script gives its target.
    for (const char* name : {"Actions", "Sets", "Trees", "Clusters"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(CountOfTask("tdCedentD", name), 0);
    }
    EXPECT_EQ(CountOfTask("tdFTCedentBagD", "Actions"), 5);
    // The class cedent and the two groups the script made.
    EXPECT_EQ(CountOfTask("tdETCedentD", "Trees"), 3);
    EXPECT_EQ(CountOfTask("tdMCCedentD", "Clusters"), 2);
}

// The text as a regular expression that matches it alone.
std::string Literally(const std::string& text) {
    std::string pattern;
    for (char c : text) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos)
            pattern += '\\';
        pattern += c;
    }
    return pattern;
}

// A value outside a setting's range is refused with the property and the range, and the setting keeps its value;
// the values at the edges of the ranges are taken.
TEST_P(OVLuaTaskProceduresTest, SettingsRefuseValuesOutOfTheirRange) {
    const RunResult run = Run("ranges");
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    struct Case {
        const char* label;
        const char* message;
    };
    const Case cases[] = {
        {"et TreeDepthMax -1", "The value of 'TreeDepthMax' must be at least 1 (given -1)"},
        {"et TreeDepthMax 0", "The value of 'TreeDepthMax' must be at least 1 (given 0)"},
        {"et NodeFrequencyMin -5", "The value of 'NodeFrequencyMin' must be at least 0 (given -5)"},
        {"et TestingDataSplitPercentage 150",
         "The value of 'TestingDataSplitPercentage' must be from 1 to 99 (given 150)"},
        {"et TestingFolds 1", "The value of 'TestingFolds' must be at least 2 (given 1)"},
        {"et NodePurityMin nan", "The value of 'NodePurityMin' must be from 0 to 1 (given nan)"},
        {"mc ClusterCountMax 0", "The value of 'ClusterCountMax' must be at least 1 (given 0)"},
        {"mc ClassMatchRatioMin 1.5", "The value of 'ClassMatchRatioMin' must be from 0 to 1 (given 1.5)"},
        {"task HypothesisCountMax -1", "The value of 'HypothesisCountMax' must be at least 0 (given -1)"},
        {"literal MinLen -3", "The value of 'MinLen' must be at least 1 (given -3)"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        EXPECT_TRUE(run.LoggedMatching(
            " *" + Literally(std::string(test.label) + ": error *** Error: " + test.message) + " - .+"));
        EXPECT_TRUE(run.LoggedMatching(" *" + Literally(test.label) + " kept: true"));
    }
    ExpectLoggedInOrder(run.logTexts, {"edges taken: 1 0 0 99 1 1"});
}

// The classes of the registry that wrap a task or a setting, of which a script can hold an object: those derived from
// Task and those of the settings' namespace. Task itself is the base of every task class, whose objects are swept
// with its members. A class added to the registry is swept without a change here.
std::vector<const SOVWrapClass*> TaskAndSettingClasses() {
    const std::span<SOVWrapClass> classes = GetScriptClasses();
    const auto find = [&](const char* name) -> const SOVWrapClass* {
        for (const SOVWrapClass& cls : classes)
            if (name != nullptr && std::string_view(cls.className) == name)
                return &cls;
        return nullptr;
    };
    std::vector<const SOVWrapClass*> swept;
    for (const SOVWrapClass& cls : classes) {
        bool bTask = false;
        for (const SOVWrapClass* pAt = find(cls.baseClassName); pAt != nullptr && !bTask;
             pAt = find(pAt->baseClassName))
            bTask = std::string_view(pAt->className) == COVLuaTask::kClassName;
        if (bTask || (cls.namespacePath != nullptr && std::string_view(cls.namespacePath) == "ov.tasks.settings"))
            swept.push_back(&cls);
    }
    return swept;
}

// The script parameters "<class>_methods", "<class>_getters" and "<class>_setters" that name the members of the class
// (a method a class drops is not among them), and the lines the script logs when each of them refused its stale
// wrapper. The members of a base class are tried on the first class derived from it that the sweep meets (swept
// names the bases met so before): each member of each class is tried once, and the sweep takes seconds, not
// minutes, as every try opens the metabase again.
void AddMembers(const SOVWrapClass& cls, std::set<std::string>& swept, std::vector<std::string>& arguments,
                std::vector<std::string>& expected) {
    const std::span<SOVWrapClass> classes = GetScriptClasses();
    // In the order the script tries them.
    std::pair<const char*, std::set<std::string>> members[] = {{"methods", {}}, {"getters", {}}, {"setters", {}}};
    std::set<std::string> removed(cls.removedMethods.begin(), cls.removedMethods.end());
    for (const char* name = cls.className; name != nullptr && swept.insert(name).second;) {
        const auto at = std::find_if(classes.begin(), classes.end(),
                                     [&](const SOVWrapClass& row) { return std::string_view(row.className) == name; });
        if (at == classes.end())
            break;
        for (const COVLuaBind::SMethodRefType& method : at->ownMethods)
            if (!removed.count(method.name))
                members[0].second.insert(method.name);
        for (const COVLuaBind::SPropertyRefType& property : at->ownProperties) {
            members[1].second.insert(property.name);
            if (property.setter)
                members[2].second.insert(property.name);
        }
        name = at->baseClassName;
    }
    for (const auto& [kind, names] : members) {
        std::string list;
        for (const std::string& name : names)
            list += (list.empty() ? "" : ",") + name;
        arguments.push_back("-ScriptParam:" + std::string(cls.className) + "_" + kind + "=" + list);
        expected.push_back(std::string(cls.className) + " stale " + kind + ": " + std::to_string(names.size()) +
                           " tried; not refused: []");
    }
}

// A wrapper of a task or a setting kept across a close of the metabase holds nothing: every member of every such
// class says so, none reaches for its object first. Each refusal closes the metabase, which is opened again for the
// next member: the check comes before the store is read, so the embedded store alone runs it. Beside the tasks that
// the script makes, the store holds one of each kind that scripts cannot make: an SDCF and an SDKL task.
class OVLuaStaleTaskTest : public OVLuaTaskProceduresTest {
protected:
    void StoreTask() override {
        OVLuaTaskProceduresTest::StoreTask();
        Store(new CDBTaskDC(CDBTaskDC::NewID(), StoreBareTask("Stale SDCF", 10)));
        Store(new CDBTaskDK(CDBTaskDK::NewID(), StoreBareTask("Stale SDKL", 8)));
    }
    CDBTask* StoreBareTask(const std::string& strName, long nType) {
        CDBTask* pTask = StoreTaskRow(strName, nType);
        EXPECT_TRUE(pTask->SetValid(1));
        return pTask;
    }
};

TEST_P(OVLuaStaleTaskTest, StaleTasksAndSettingsRefuseEveryMember) {
    std::vector<std::string> arguments = {"-Quiet", "-Input:" + Script(), "-ScriptParam:phase=stale"};
    std::vector<std::string> expected;
    std::string classes;
    std::set<std::string> swept;
    for (const SOVWrapClass* pClass : TaskAndSettingClasses()) {
        classes += (classes.empty() ? "" : ",") + std::string(pClass->className);
        AddMembers(*pClass, swept, arguments, expected);
    }
    arguments.push_back("-ScriptParam:classes=" + classes);
    const RunResult run = RunOVExec(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    ExpectLoggedInOrder(run.logTexts, expected);
}

// The loans of an amount class (or of a region) with a repayment outcome, counted by a plain loop.
int CountLoans(bool (*of)(int nLoan, int nCategory), int nCategory, int nPaid) {
    int nCount = 0;
    for (int nLoan = 1; nLoan <= kLoans; ++nLoan)
        nCount += of(nLoan, nCategory) && PaidOf(nLoan) == nPaid ? 1 : 0;
    return nCount;
}
bool HasAmount(int nLoan, int nAmount) {
    return AmountOf(nLoan) == nAmount;
}
bool HasRegion(int nLoan, int nRegion) {
    return RegionOf(nLoan) == nRegion;
}

// The rules of the scripts' tasks: a category of the first table (the amount before, the first region) and another
// of the second (the amount after, the second region) with a repayment outcome, a >= 2 in the first and a >= 1 in
// the second.
int ExpectedPairRules(bool (*of)(int nLoan, int nCategory), int nCategories) {
    int nRules = 0;
    for (int nFirst = 0; nFirst < nCategories; ++nFirst)
        for (int nSecond = 0; nSecond < nCategories; ++nSecond)
            for (int nPaid = 0; nPaid < 2 && nFirst != nSecond; ++nPaid)
                nRules += CountLoans(of, nFirst, nPaid) >= 2 && CountLoans(of, nSecond, nPaid) >= 1 ? 1 : 0;
    return nRules;
}

// The loans under each condition of the ETree and MCluster tasks, one region's, counted by a plain loop.
struct ConditionLoans {
    int nRows = 0;
    int nPaid = 0;
};
std::vector<ConditionLoans> LoansPerCondition() {
    std::vector<ConditionLoans> conditions;
    for (int nRegion = 0; nRegion < 3; ++nRegion) {
        ConditionLoans loans;
        for (int nLoan = 1; nLoan <= kLoans; ++nLoan) {
            if (RegionOf(nLoan) == nRegion) {
                ++loans.nRows;
                loans.nPaid += PaidOf(nLoan);
            }
        }
        conditions.push_back(loans);
    }
    return conditions;
}

// The least number of loans under a condition the script's MCluster task clusters.
constexpr int kClusteredLoansMin = 13;

int ConditionsWithLoans(int nLeast) {
    int nConditions = 0;
    for (const ConditionLoans& loans : LoansPerCondition())
        nConditions += loans.nRows >= nLeast ? 1 : 0;
    return nConditions;
}

// Each procedure's task made by a script runs through the same road as 4ft: runAsync, waitForResults, and its
// results read after reloadResults.
TEST_P(OVLuaTaskProceduresTest, ScriptsRunTheTasksInThePoolerAndCountTheirResults) {
    struct Case {
        const char* phase;
        const char* table;
        int nExpected;
    };
    const Case cases[] = {
        {"run_af", "tiHypothesisAF", ExpectedPairRules(&HasAmount, 4)},
        {"run_df", "tiHypothesisDF", ExpectedPairRules(&HasRegion, 3)},
        // A forest under every condition with loans.
        {"run_et", "tiHypothesisET", ConditionsWithLoans(1)},
        // A cluster set under every condition with enough loans: the threshold passes over two of the regions.
        {"run_mc", "tiHypothesisMC", ConditionsWithLoans(kClusteredLoansMin)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.phase);
        ASSERT_GT(test.nExpected, 0) << "the fixture should give some hypotheses";
        const RunResult run = Run(test.phase);
        ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
        const std::string count = std::to_string(test.nExpected);
        ExpectLoggedInOrder(run.logTexts, {"started: 1", "finished: Solved " + count + " " + count});
        EXPECT_EQ(StoredLong(std::string("SELECT COUNT(*) FROM ") + test.table), test.nExpected);
    }

    // Each forest's root holds its condition's loans, and its class their most frequent repayment; the two regions
    // of as many loans are told apart by the count of hypotheses alike.
    std::map<std::pair<int, int>, int> roots;
    for (const ConditionLoans& loans : LoansPerCondition())
        ++roots[{loans.nRows, std::max(loans.nPaid, loans.nRows - loans.nPaid)}];
    for (const auto& [root, nForests] : roots) {
        SCOPED_TRACE("root of " + std::to_string(root.first));
        EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiHypothesisET WHERE FreqTree = " + std::to_string(root.first) +
                             " AND FreqClass = " + std::to_string(root.second)),
                  nForests);
    }
    // The final clusters of a set (k-means keeps no others) divide its condition's loans among them.
    std::map<int, int> clustered;
    for (const ConditionLoans& loans : LoansPerCondition())
        clustered[loans.nRows] += loans.nRows >= kClusteredLoansMin ? 1 : 0;
    for (const auto& [nRows, nSets] : clustered) {
        SCOPED_TRACE("condition of " + std::to_string(nRows));
        EXPECT_EQ(StoredLong("SELECT COUNT(*) FROM tiHypothesisMC d WHERE d.Freq = " + std::to_string(nRows) +
                             " AND (SELECT SUM(c.Freq) FROM tiMCCluster c WHERE c.HypothesisMCID = "
                             "d.HypothesisMCID) = " +
                             std::to_string(nRows)),
                  nSets);
    }
}

OV_METABASE_STORES(OVLuaTaskProceduresTest);
INSTANTIATE_TEST_SUITE_P(Stores, OVLuaStaleTaskTest, ::testing::Values(kStores[0]), StoreName);

} // namespace
