/*
 * Builds one text report on the files of a folder and then shows or saves it. Each work export has
 * its signature checked and, when the template could be loaded and has as many lines, is compared
 * with it line by line; each activity log is turned into a working time and a total time. A file
 * that cannot be loaded gets a line in the report and the loop goes on with the next one.
 * RunCourseBatchCheck runs both sections on the current folder, and both append to the same
 * COutputASCII, so their call order is the order in the report.
 */
#include "host/CourseBatchCheck.h"

#include "base/AppLog.h"
#include "base/AutoGuards.h"
#include "base/Calendar.h"
#include "base/DateTime.h"
#include "base/Diacritics.h"
#include "base/Folders.h"
#include "base/OutputASCII.h"
#include "base/OutputASCIIDlg.h"
#include "base/QuietMode.h"
#include "base/StringArrays.h"
#include "base/TextFiles.h"
#include "base/Texts.h"
#include "base/UiBackend.h"

#include <algorithm>

namespace {

constexpr int kReportWidth = 1024;
constexpr const char* kTitle = "Batch check of course exports";
constexpr const char* kReportFile = "VOREExportCheck.Report.txt";
constexpr const char* kTemplateFile = "_VORE.Vzor.txt";
constexpr std::string_view kTableLineHead = "\t\tDatabase table: 'Hotel_x";
constexpr int kMaxLineFindings = 4;
// In seconds: a longer pause between two records adds just these five minutes to the working time,
// but its full length to the total.
constexpr long long kMaxCountedGap = 300;
constexpr size_t kTimeFieldLength = 19;
constexpr int kTimeField = 3;
constexpr int kActivityField = 6;

// The file name up to its first full stop.
std::string NamePrefix(const std::string& fileName) {
    return fileName.substr(0, fileName.find('.'));
}

// The student's table name of a table line: from the x that ends the line's head up to the apostrophe.
std::string TableName(const std::string& line) {
    // The head's last character is the x that begins the table name, so the name starts one before
    // the head's end: "'Hotel_xabc01'" gives "xabc01", which can then be compared with the prefix
    // of "xabc01.VORE.Export.txt". The line must already have matched the head.
    const size_t start = kTableLineHead.size() - 1;
    return line.substr(start, line.find('\'', start) - start);
}

void CompareWithTemplate(COutputASCII& report, const CExtStringArray& student, const CExtStringArray& expected,
                         const std::string& fileName) {
    int differences = 0;
    for (int k = 1; k <= student.GetSize() - 2; ++k) {
        if (k == 4 || k == 5)
            continue;
        const std::string line = RemoveDiacriticsCopy(student[k - 1]);
        if (TextStartsWithNoCase(line, "DSN: "))
            continue;
        // The table name differs from student to student, so it is held against the file's own
        // name instead of the template. A mismatch here does not count towards the limit of
        // reported differences.
        if (TextStartsWithNoCase(line, kTableLineHead)) {
            const std::string table = TableName(line);
            const std::string prefix = NamePrefix(fileName);
            if (CompareNoCase(table, prefix) != 0)
                report.AddIndentedLine("Nesedi X-name v nazvu tabulky a prefixu souboru! ('" + table + "' x '" +
                                           prefix + "')!",
                                       2);
            continue;
        }
        if (CompareNoCase(line, RemoveDiacriticsCopy(expected[k - 1])) == 0)
            continue;
        report.AddIndentedLine("Nesedi radek " + std::to_string(k) + " ('" + line + "')!", 2);
        // The fourth difference still gets its own line; then "..." ends the comparison, and the
        // rest of the file, table lines included, is not looked at.
        if (++differences == kMaxLineFindings) {
            report.AddIndentedLine("...", 1);
            return;
        }
    }
}

// The path of a file in the examined folder.
std::string InFolder(const std::string& folder, const std::string& name) {
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Working time and total time from the records of an activity log, newest first; an empty text when a
// record's time cannot be read.
std::string WorkingTimes(const CExtStringArray& lines) {
    long long working = 0;
    long long total = 0;
    bool havePrevious = false;
    SDateTime previous;
    int index = 0;
    // Skips everything up to the column header. Without a header the index runs past the end, the
    // next loop does nothing and the result is "0h0m / 0h0m".
    while (index < lines.GetSize() && !TextStartsWithNoCase(lines[index], "ActivityLogID,"))
        ++index;
    // The first empty line ends the records, so whatever follows them in the file is not parsed.
    for (++index; index < lines.GetSize() && !lines[index].empty(); ++index) {
        const std::string& record = lines[index];
        std::string time = GetDelimitedField(record, ',', kTimeField);
        const std::string activity = GetDelimitedField(record, ',', kActivityField);
        SDateTime current;
        if (time.size() != kTimeFieldLength)
            return {};
        // The length check above guarantees that position 10, between date and time, exists;
        // whatever separator stands there becomes the blank handed to ParseDateTime.
        time[10] = ' ';
        if (!ParseDateTime(time, current))
            return {};
        // Each gap lies between a record and the newer one read before it. Gaps of 120 and 900
        // seconds give 120 + 300 = 420 of working time and 1020 in total, shown as "0h7m / 0h17m".
        // After a 90001 record the next gap is left out of both sums.
        if (havePrevious) {
            const long long gap = SecondsBetween(current, previous);
            total += gap;
            working += std::min(gap, kMaxCountedGap);
        }
        previous = current;
        // The opening of a metabase starts a stretch of work: the pause before it is no work.
        havePrevious = CompareNoCase(activity, "90001") != 0;
    }
    auto hoursMinutes = [](long long seconds) {
        return std::to_string(seconds / 3600) + "h" + std::to_string(seconds % 3600 / 60) + "m";
    };
    return hoursMinutes(working) + " / " + hoursMinutes(total);
}

// The dialog needs both a run that is not quiet and an interactive backend. Otherwise the report
// goes to the current folder, and whether saving worked is told in the application log alone.
void PresentReport(const COutputASCII& report) {
    if (!g_bQuietMode && GetUiBackend().IsInteractive()) {
        ShowOutputDialog(kTitle, report);
        return;
    }
    const std::string path = std::string("./") + kReportFile;
    if (SaveTextFile(path, report.GetLines()))
        WriteAppLog(std::string(kTitle) + ": the report was saved into '" + path + "'");
    else
        WriteAppLog(std::string(kTitle) + ": the report could not be saved into '" + path + "'");
}

} // namespace

void RunCourseBatchCheck() {
    COutputASCII report(kReportWidth);
    report.AddLine(kTitle);
    report.AddEmptyLine();
    report.AddColumns2("Cesta:", "./", 0);
    report.AddEmptyLine();
    CheckCourseExports(report, "./");
    report.AddEmptyLine();
    CheckActivityLogs(report, "./");
    report.AddEmptyLine();
    report.AddLine("-- Konec");
    PresentReport(report);
}

void CheckCourseExports(COutputASCII& report, const std::string& folder) {
    report.AddLine("VOREExportCheck");
    // Holds the section's extra indentation until the function returns, so the early return below
    // restores it too.
    const CAutoIncDec indent(&report.Indentation());
    COutputASCII expected(kReportWidth);
    bool haveTemplate = false;
    const std::string templatePath = InFolder(folder, kTemplateFile);
    // A missing template is not reported: the exports are still listed and their signatures
    // checked, just not compared. A template that exists but fails to load is reported and then
    // treated the same way.
    if (FileExists(templatePath)) {
        haveTemplate = expected.LoadText(templatePath);
        if (!haveTemplate) {
            const std::string failure = "Error loading file " + templatePath + "!";
            WriteAppLog(failure);
            report.AddLine(failure);
        }
    }
    CExtStringArray files;
    if (!ListFiles(folder, "*VORE.Export.*", files))
        return;
    report.AddEmptyLine();
    report.AddLine("Soubory: ");
    for (int index = 0; index < files.GetSize(); ++index) {
        const std::string& name = files[index];
        COutputASCII student(kReportWidth);
        if (!student.LoadText(InFolder(folder, name))) {
            report.AddIndentedLine("Error loading file " + name, 1);
            continue;
        }
        report.AddIndentedLine(name, 1);
        if (!student.CheckSignature())
            report.AddIndentedLine("Nesouhlasi signatura!", 2);
        if (!haveTemplate)
            continue;
        // With different line counts the line numbers would no longer correspond, and the
        // comparison could read past the template's end, so just the count is reported.
        if (student.GetLines().GetSize() != expected.GetLines().GetSize())
            report.AddIndentedLine("Rozdilny pocet radku!", 2);
        else
            CompareWithTemplate(report, student.GetLines(), expected.GetLines(), name);
    }
}

void CheckActivityLogs(COutputASCII& report, const std::string& folder) {
    report.AddLine("ActivityLog Check");
    const CAutoIncDec indent(&report.Indentation());
    CExtStringArray files;
    if (!ListFiles(folder, "*Orveda.ActivityLog.*", files))
        return;
    report.AddEmptyLine();
    report.AddLine("Soubory: ");
    for (int index = 0; index < files.GetSize(); ++index) {
        const std::string& name = files[index];
        COutputASCII log(kReportWidth);
        if (!log.LoadText(InFolder(folder, name))) {
            report.AddIndentedLine("Error loading file " + name, 1);
            continue;
        }
        const std::string times = WorkingTimes(log.GetLines());
        // WorkingTimes answers an empty text when a record's time is unreadable; the file is then
        // listed with an error text in place of its times, and its signature is still checked.
        report.AddIndentedLine(name + "\t[" + (times.empty() ? "Chyba pri vypoctu doby prace!!!" : times) + "]", 1);
        if (!log.CheckSignature())
            report.AddIndentedLine("Nesouhlasi signatura!", 2);
    }
}
