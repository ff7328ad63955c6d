#pragma once

// The batch modes: each runs once, reports its result the way the mode does (the
// application log, and a box unless quiet) and answers the program's exit status: 0 on success, 1 on failure.

class CAppCommandLineInfo;

// Checks the empty-metabase template, upgrading an older one.
int RunCheckOVEmpty(const CAppCommandLineInfo& info);
// Writes the SQL schema script of the metabase for the platform of -SQLPlatform: into the schema file.
int RunExportMBSchema(const CAppCommandLineInfo& info);
// Documents the script interface: HTML pages and the code-table definitions.
int RunExportOVLuaDoc(const CAppCommandLineInfo& info);
// Writes the download pages of the web site.
int RunExportOVWebPage(const CAppCommandLineInfo& info);
// Checks the course exports of the current folder; its report tells the findings, so it always succeeds.
int RunVOREExportCheck(const CAppCommandLineInfo& info);
