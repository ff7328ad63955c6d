#pragma once

#include <string>

// The two pages of the download web site, made from the templates kept under the root folder's
// "Web/template": the download index with the program's version, and the release notes with the
// separately kept list of notes inserted.

// True only when both pages were written; the index page first, the notes only after it.
bool ExportWebPages();
bool WriteWebPageFromTemplate(const std::string& templateName, const std::string& pageName);
bool WriteReleaseNotesPage();
