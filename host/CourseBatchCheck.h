#pragma once

#include <string>

class COutputASCII;

// The course tool: checks the signed exports that students hand in, found in the current folder:
// their work exports line by line against the expected solution, and how long each worked by their
// activity log. The findings form one report, shown in the output window; quiet or without a
// window it is written to the file "VOREExportCheck.Report.txt" in the examined folder instead.
void RunCourseBatchCheck();

// The two sections of the report, each indented by one step.
void CheckCourseExports(COutputASCII& report, const std::string& folder);
void CheckActivityLogs(COutputASCII& report, const std::string& folder);
