#pragma once

// The batch modes that work on metabases: each runs once, reports its result the way the mode does (the
// application log, and a box unless quiet) and answers the program's exit status: 0 on success, 1 on failure.

class CAppCommandLineInfo;

// Checks the empty-metabase template, upgrading an older one.
int RunCheckOVEmpty(const CAppCommandLineInfo& info);
// Writes the SQL schema script of the metabase for the platform of -SQLPlatform: into the schema file.
int RunExportMBSchema(const CAppCommandLineInfo& info);
