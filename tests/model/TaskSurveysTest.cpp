/*
 * Compares the survey text of one task per procedure with an expected file. SetUp stores the
 * attributes and the two tasks that are not made through the model, then loads them; the other
 * tasks are made and inserted by the test itself. A table pairs each file with a function that
 * prepares its task, and one loop makes the task, writes its survey and compares the whole text.
 * The tasks are not removed in between, so later cases run beside the earlier ones.
 */
#include "base/DateTime.h"
#include "base/OutputASCII.h"
#include "model/tasks/OVFTCedentSettings.h"
#include "model/tasks/OVTaskAF.h"
#include "model/tasks/OVTaskCF.h"
#include "model/tasks/OVTaskDF.h"
#include "model/tasks/OVTaskET.h"
#include "model/tasks/OVTaskFT.h"
#include "model/tasks/OVTaskKL.h"
#include "model/tasks/OVTaskMC.h"
#include "tests/model/hypotheses/HypothesisStore.h"

#include <functional>
#include <string>

namespace {

// The survey of one task of each procedure, each with a literal on Age in the attribute list it surveys first (and
// on Sex in its second list), against the expected text. The new tasks have their default settings, whose empty
// condition partial cedent still makes a condition block; the SDCF and SDKL tasks are stored without one.
class TaskSurveysTest : public HypothesisStoreTest {
protected:
    // Everything is written as store rows first and becomes visible to the model with the Reload
    // at the end. A skip or a fatal failure in the base SetUp merely returns from it, hence the
    // check before the store is touched.
    void SetUp() override {
        HypothesisStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        CDBDataTable* pLoans = GetMainMetabase().GetTable<CSortDBDataTableArray>()->FindByID(1);
        StoreAttribute("Age", "Age", pLoans, {"a1", "a2", "a3", "a4", "a5"});
        StoreAttribute("Sex", "Sex", pLoans, {"m", "f"});
        StoreTask("SDCF", 10);
        StoreTask("SDKL", 8);
        // Has to be set before the Reload, which then takes the tasks' settings along with the
        // tasks; the cases add cedents and quantifiers to them.
        g_LoadOptions.LoadTaskDescription = true;
        ASSERT_TRUE(Reload()) << m_reports.Log();
    }

    static COVAttribute* Attribute(const std::string& strName) {
        return g_OVMetabase.GetAttributes().FindAttribute(strName, DataTable("Loans"));
    }
    // A new task stored with its defaults.
    template <class Task> Task* Inserted(Task* pTask) {
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so does not
        // compile in a function that returns one. The note is set on the task after it has been
        // inserted.
        EXPECT_TRUE(pTask->Insert()) << m_reports.Log();
        pTask->SetNote("One task of the procedure");
        return pTask;
    }
    // A literal on the attribute in the first 4ft partial cedent of the type.
    void AddFTLiteral(COVTask& task, long nCedentType, const char* pszAttribute) {
        // Relies on the task having a partial cedent of this type already, as a new task gets one
        // with its default settings; with an empty list there would be nothing at index 0.
        auto* pCedent =
            static_cast<COVFTCedentSettings*>(task.GetCedentSettingsArray(FindDBCedentType(nCedentType)).GetAt(0));
        // A failed ASSERT leaves this helper but not the caller, which goes on to the next literal
        // with the failure recorded.
        ASSERT_TRUE((new COVFTLiteralSettings(pCedent, Attribute(pszAttribute), -1))->Insert()) << m_reports.Log();
    }
    // For the procedures whose literals are made from a cedent, an attribute and a last argument,
    // like the 4ft ones, but have classes of their own. Literal is named at the call, Cedent is
    // deduced from the pointer.
    template <class Literal, class Cedent> void AddLiteral(Cedent* pCedent, const char* pszAttribute) {
        ASSERT_TRUE((new Literal(pCedent, Attribute(pszAttribute), -1))->Insert()) << m_reports.Log();
    }
    template <class Cedent, class Task> Cedent* AddCedent(Task* pTask, long nCedentType, const char* pszName) {
        // Needed for the tasks stored as bare rows, which come without the partial cedents that a
        // new task has by default. The cedent is inserted before it is returned, so that a literal
        // can be hung on it at once.
        auto* pCedent = new Cedent(pTask, FindDBCedentType(nCedentType), 0, pszName, -1);
        EXPECT_TRUE(pCedent->Insert()) << m_reports.Log();
        return pCedent;
    }

    // The survey with the date of output as it is in the expected files.
    static std::string Survey(COVTask& task) {
        COutputASCII output(1024);
        task.WriteSurvey(output);
        std::string text;
        for (int i = 0; i < output.GetLines().GetSize(); ++i) {
            std::string line = output.GetLines().GetAt(i);
            // The line with today's date is replaced by a fixed text, so the comparison holds on
            // whatever day the test runs. The match is on the whole line: another date or another
            // wording stays as it is and shows up as a difference.
            if (line == "Date of output: " + GetCurrentDate().Format()) {
                line = "Date of output: (today)";
            }
            text += line + "\n";
        }
        return text;
    }
};

TEST_P(TaskSurveysTest, EachProcedureSurveysOneTask) {
    COVDataTable* pLoans = DataTable("Loans");
    COVTaskGroup* pGroup = DefaultGroup();
    // The task is made by a function so that nothing is stored until its turn in the loop. The
    // functions capture pLoans and pGroup by reference, which is sound as they are called within
    // this test.
    struct Case {
        const char* pszFile;
        std::function<COVTask*()> make;
    };
    const Case cases[] = {
        {"4ft.txt",
         [&]() -> COVTask* {
             auto* pTask = Inserted(new COVTask4ft("Rules", pGroup, pLoans));
             // The first list is of type 2 in the four cases that use AddFTLiteral. The type of
             // the second list differs: 3 for 4ft.txt and tvx.txt, 5 for ri4vi.txt and 8 for
             // ra4ze.txt.
             AddFTLiteral(*pTask, 2, "Age");
             AddFTLiteral(*pTask, 3, "Sex");
             return pTask;
         }},
        {"tvx.txt",
         [&]() -> COVTask* {
             auto* pTask = Inserted(new COVTaskTvx("Trees", pGroup, pLoans));
             AddFTLiteral(*pTask, 2, "Age");
             AddFTLiteral(*pTask, 3, "Sex");
             return pTask;
         }},
        {"ri4vi.txt",
         [&]() -> COVTask* {
             auto* pTask = Inserted(new COVTaskDF("Differences", pGroup, pLoans));
             AddFTLiteral(*pTask, 2, "Age");
             AddFTLiteral(*pTask, 5, "Sex");
             return pTask;
         }},
        {"ra4ze.txt",
         [&]() -> COVTask* {
             auto* pTask = Inserted(new COVTaskAF("Actions", pGroup, pLoans));
             AddFTLiteral(*pTask, 2, "Age");
             AddFTLiteral(*pTask, 8, "Sex");
             return pTask;
         }},
        {"cf.txt",
         [&]() -> COVTask* {
             // From here on the constructors take the data table before the group, the other way
             // round than in the four cases above.
             auto* pTask = Inserted(new COVTaskCF("Histograms", pLoans, pGroup));
             AddLiteral<COVCFLiteralSettings>(static_cast<COVCFCedentSettings*>(pTask->GetCFCedents().GetAt(0)), "Age");
             return pTask;
         }},
        {"sdcf.txt",
         [&]() -> COVTask* {
             // Stored by SetUp and loaded with the model, so it is looked up by name and not made
             // here. It has no default settings, so the case adds the partial cedent, the literal
             // and a quantifier itself.
             auto* pTask = static_cast<COVTaskDC*>(FindTask("SDCF"));
             AddLiteral<COVCFLiteralSettings>(AddCedent<COVCFCedentSettings>(pTask, 9, "Attributes"), "Age");
             auto* pQuantifier =
                 new COVDCQuantifierSettings(pTask, FindDBDCQuantifierType(1), FindDBSDQuantifierSourceType(3),
                                             FindDBCompareType(5), FindDBDCQuantifierValueType(4), 0, -1);
             EXPECT_TRUE(pQuantifier->Insert()) << m_reports.Log();
             return pTask;
         }},
        {"kl.txt",
         [&]() -> COVTask* {
             auto* pTask = Inserted(new COVTaskKL("Tables", pLoans, pGroup));
             AddLiteral<COVKLLiteralSettings>(static_cast<COVKLCedentSettings*>(pTask->GetKLRowCedents().GetAt(0)),
                                              "Age");
             AddLiteral<COVKLLiteralSettings>(static_cast<COVKLCedentSettings*>(pTask->GetKLColCedents().GetAt(0)),
                                              "Sex");
             return pTask;
         }},
        {"sdkl.txt",
         [&]() -> COVTask* {
             auto* pTask = static_cast<COVTaskDK*>(FindTask("SDKL"));
             // The inner call stores the cedent and the outer one hangs the literal on it; rows
             // are of type 10 and columns of type 11.
             AddLiteral<COVKLLiteralSettings>(AddCedent<COVKLCedentSettings>(pTask, 10, "Rows"), "Age");
             AddLiteral<COVKLLiteralSettings>(AddCedent<COVKLCedentSettings>(pTask, 11, "Cols"), "Sex");
             auto* pQuantifier =
                 new COVDKQuantifierSettings(pTask, FindDBDKQuantifierType(1), FindDBSDQuantifierSourceType(3),
                                             FindDBCompareType(5), FindDBDKQuantifierValueType(4), 0, -1);
             EXPECT_TRUE(pQuantifier->Insert()) << m_reports.Log();
             return pTask;
         }},
        {"etree.txt",
         [&]() -> COVTask* {
             auto* pTask = Inserted(new COVTaskET("Trees", pLoans, pGroup));
             auto* pCedent = static_cast<COVETCedentSettings*>(pTask->GetETAttributeCedents().GetAt(0));
             // This literal takes a binarize type as well, so the AddLiteral template, which
             // passes three arguments, does not fit.
             EXPECT_TRUE(
                 (new COVETLiteralSettings(pCedent, Attribute("Age"), FindDBAttributeBinarizeType(2), -1))->Insert())
                 << m_reports.Log();
             // The class cedent of a new task already holds a literal. Its attribute is changed
             // and the change written with Update(), where the other cases insert a new literal.
             auto& classLiteral =
                 *static_cast<COVETCedentSettings*>(pTask->GetETClassCedents().GetAt(0))->GetLiteralAt(0);
             classLiteral.SetLiteralAttribute(Attribute("Sex"));
             EXPECT_TRUE(classLiteral.Update()) << m_reports.Log();
             return pTask;
         }},
        {"mcluster.txt",
         [&]() -> COVTask* {
             auto* pTask = Inserted(new COVTaskMC("Clusters", pLoans, pGroup));
             auto* pCedent = static_cast<COVMCCedentSettings*>(pTask->GetMCCedentList().GetAt(0));
             // Both literals go into the same cedent, since this procedure is given a single
             // attribute list here.
             AddLiteral<COVMCLiteralSettings>(pCedent, "Age");
             AddLiteral<COVMCLiteralSettings>(pCedent, "Sex");
             return pTask;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszFile);
        // The task is made inside the trace, so a failure while making it is reported with the
        // file name too.
        COVTask* pTask = c.make();
        ASSERT_NE(pTask, nullptr);
        EXPECT_EQ(Survey(*pTask), ExpectedReport((std::string("surveys/") + c.pszFile).c_str()));
    }
}

OV_METABASE_STORES(TaskSurveysTest);

} // namespace
