/*
 * Fills a temporary folder with signed course exports and activity logs, runs RunCourseBatchCheck
 * inside it and compares the whole report. Changed and ActivityLog build the text of a file,
 * WriteSigned adds the signature, and the fixture's Check runs the tool and returns the lines of
 * the report it wrote. The exports are compared with the model solution in _VORE.Vzor.txt, while
 * the logs are measured for working time. The files must be written before Check is called.
 */
#include "host/CourseBatchCheck.h"

#include "base/QuietMode.h"
#include "base/SignatureLine.h"
#include "base/StringArrays.h"
#include "base/TextFiles.h"
#include "tests/base/TempFolder.h"
#include "tests/persist/ReportCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

CExtStringArray Lines(const std::vector<std::string>& texts) {
    CExtStringArray lines;
    for (const std::string& text : texts)
        lines.Add(text);
    return lines;
}

// A file as the system's modules sign it: the body, a closing line, the signature over the body.
void WriteSigned(const std::string& path, const std::vector<std::string>& body, bool broken = false) {
    CExtStringArray lines = Lines(body);
    // The digest is taken before the next two lines are added, so it covers the body alone and not
    // "-- end".
    std::string digest = ComputeSignatureDigest(lines, lines.GetSize());
    // Swapping the last character for another one keeps the digest's length and guarantees a
    // mismatch: a final '0' becomes '1', anything else becomes '0'.
    if (broken)
        digest.back() = digest.back() == '0' ? '1' : '0';
    lines.Add("-- end");
    lines.Add(std::string(kSignatureMarker) + ": " + digest);
    // A failed ASSERT leaves only this helper; the calling test goes on with its next statement.
    ASSERT_TRUE(SaveTextFile(path, lines));
}

const std::vector<std::string> kSolution = {
    "VORE export", "Student: Vzor", "DSN: vzor", "Date: 1.1.2024", "Time: 10:00", "\t\tDatabase table: 'Hotel_xvzor'",
    "Row 1: Čárka", "Row 2", "Row 3", "Row 4"};

// Line numbers count from 1, as in the report, so {6, text} replaces kSolution[5]. They must lie
// between 1 and 10, the lines of the solution.
std::vector<std::string> Changed(std::vector<std::pair<int, std::string>> changes) {
    std::vector<std::string> lines = kSolution;
    for (const auto& [line, text] : changes)
        lines[line - 1] = text;
    return lines;
}

std::vector<std::string> ActivityLog(const std::vector<std::string>& records) {
    std::vector<std::string> lines = {"Activity log of a metabase", "ActivityLogID,UserID,User,Time,Object,Text,Activity"};
    // The records are passed newest first, so the ids count down: three records get 3, 2 and 1.
    int id = static_cast<int>(records.size());
    for (const std::string& record : records)
        lines.push_back(std::to_string(id--) + ",1,Admin," + record);
    lines.push_back("");
    return lines;
}

// Runs the check in the folder, as the course tool is run: from inside it.
class CourseBatchCheckTest : public ::testing::Test {
protected:
    // The check takes no folder and works in the current one. That folder and the quiet flag
    // belong to the whole process, so both are set back before the report is read, where an
    // expectation may fail.
    std::vector<std::string> Check() {
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(m_folder.Path());
        g_bQuietMode = true;
        RunCourseBatchCheck();
        g_bQuietMode = false;
        std::filesystem::current_path(previous);
        CExtStringArray report;
        EXPECT_TRUE(LoadTextFile(m_folder.Path("VOREExportCheck.Report.txt"), report));
        std::vector<std::string> lines;
        for (int index = 0; index < report.GetSize(); ++index)
            lines.push_back(report[index]);
        return lines;
    }

    TempFolder m_folder;
    ReportCapture m_capture;
};

} // namespace

TEST_F(CourseBatchCheckTest, ReportsEveryFindingOfTheExportsAndTheWorkingTimes) {
    WriteSigned(m_folder.Path("_VORE.Vzor.txt"), kSolution);
    // Lines 3 to 5 differ without a finding (the data source, date and time), line 7 only in case and diacritics.
    WriteSigned(m_folder.Path("xnovj01.VORE.Export.txt"),
                Changed({{3, "DSN: mine"}, {4, "Date: 2.2.2024"}, {5, "Time: 11:00"},
                         {6, "\t\tDatabase table: 'Hotel_xnovj01'"}, {7, "ROW 1: carka"}}),
                true);
    WriteSigned(m_folder.Path("xbad01.VORE.Export.txt"), Changed({{1, "X1"}, {2, "X2"},
                                                                   {6, "\t\tDatabase table: 'Hotel_xother'"},
                                                                   {7, "X7"}, {8, "X8"}, {9, "X9"}}));
    // One line against ten: the differing line count is the only finding, and no single line is
    // compared.
    WriteSigned(m_folder.Path("xshort.VORE.Export.txt"), {"VORE export"});
    // Three gaps of one minute after the opening record (90001) give 0h3m, both as work and as
    // elapsed time.
    WriteSigned(m_folder.Path("a.Orveda.ActivityLog.txt"),
                ActivityLog({"05.01.2024T10:03:00,o,t,90002", "05.01.2024T10:02:00,o,t,90002",
                             "05.01.2024T10:01:00,o,t,90002", "05.01.2024T10:00:00,o,t,90001"}));
    // An hour away counts 5 minutes of work; the pause before opening the metabase counts for nothing.
    WriteSigned(m_folder.Path("b.Orveda.ActivityLog.txt"),
                ActivityLog({"05.01.2024 11:01:00,o,t,90002", "05.01.2024 10:01:00,o,t,90002",
                             "05.01.2024 10:00:00,o,t,90001", "05.01.2024 09:00:00,o,t,90002"}));
    // This log has no signature and its date is in a form the check does not read, so it gets both
    // an error in place of the times and a signature finding.
    SaveTextFile(m_folder.Path("c.Orveda.ActivityLog.txt"), Lines(ActivityLog({"2024-01-05 10:00,o,t,90002"})));

    // The files are expected in name order, not in the order they were written above.
    EXPECT_EQ(Check(), (std::vector<std::string>{
                           "Batch check of course exports",
                           "",
                           "Cesta:\t./",
                           "",
                           "VOREExportCheck",
                           "",
                           " Soubory: ",
                           " \txbad01.VORE.Export.txt",
                           " \t\tNesedi radek 1 ('X1')!",
                           " \t\tNesedi radek 2 ('X2')!",
                           " \t\tNesedi X-name v nazvu tabulky a prefixu souboru! ('xother' x 'xbad01')!",
                           " \t\tNesedi radek 7 ('X7')!",
                           " \t\tNesedi radek 8 ('X8')!",
                           " \t...",
                           " \txnovj01.VORE.Export.txt",
                           " \t\tNesouhlasi signatura!",
                           " \txshort.VORE.Export.txt",
                           " \t\tRozdilny pocet radku!",
                           "",
                           "ActivityLog Check",
                           "",
                           " Soubory: ",
                           " \ta.Orveda.ActivityLog.txt\t[0h3m / 0h3m]",
                           " \tb.Orveda.ActivityLog.txt\t[0h6m / 1h1m]",
                           " \tc.Orveda.ActivityLog.txt\t[Chyba pri vypoctu doby prace!!!]",
                           " \t\tNesouhlasi signatura!",
                           "",
                           "-- Konec",
                       }));
}

TEST_F(CourseBatchCheckTest, AFolderWithoutExportsGivesTheTwoHeadingsOnly) {
    // The "Soubory" lists disappear when there is nothing to list, and the absent model solution
    // is not reported.
    EXPECT_EQ(Check(), (std::vector<std::string>{"Batch check of course exports", "", "Cesta:\t./", "",
                                                 "VOREExportCheck", "", "ActivityLog Check", "", "-- Konec"}));
}
