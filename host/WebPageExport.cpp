/*
 * Builds the two download pages by loading a template from the "Web" folder, expanding its
 * placeholders and saving the result in that same tree. Both page writers follow one path: load,
 * expand into a fresh list of lines, save. A failed load returns before anything is written, so a
 * page from an earlier export then stays as it was.
 */
#include "host/WebPageExport.h"

#include "base/FilePaths.h"
#include "base/Folders.h"
#include "base/MessageBoxes.h"
#include "base/StringArrays.h"
#include "base/TextFiles.h"
#include "base/Texts.h"
#include "base/Version.h"
#include "host/DocTemplate.h"
#include "persist/DBModule.h"

namespace {

std::string WebPath(const std::string& relative) {
    return AddTrailingBackslash(GetProgramRootFolder()) + "Web/" + relative;
}

bool LoadTemplate(const std::string& path, CExtStringArray& lines) {
    if (LoadTextFile(path, lines))
        return true;
    ShowErrorMessageEvenWhenQuiet("Missing template file " + path);
    return false;
}

bool SavePage(const std::string& path, const CExtStringArray& lines) {
    // The target folder is created first, so a first export into a tree without "Web/download" can
    // work; for ".../Web/download/index.html" the folder is ".../Web/download".
    CreateFolderPath(LeftBeforeLast(path, '/'));
    if (SaveTextFile(path, lines))
        return true;
    ShowErrorMessageEvenWhenQuiet("Error saving " + path);
    return false;
}

} // namespace

bool ExportWebPages() {
    return WriteWebPageFromTemplate("download.index", "download/index") && WriteReleaseNotesPage();
}

bool WriteWebPageFromTemplate(const std::string& templateName, const std::string& pageName) {
    CExtStringArray templateLines;
    if (!LoadTemplate(WebPath("template/" + templateName + ".Template.html"), templateLines))
        return false;
    // A placeholder stands for a list of lines, so the single date is wrapped in a list of one.
    CExtStringArray date;
    date.Add(kProgramVersionDate);
    CExtStringArray page;
    // The version number may stand inside a line; only its first occurrence there is replaced.
    ExpandDocTemplate(templateLines, {{"@@version_date", date}}, page, [](std::string& line) {
        const size_t at = line.find("@@version_num");
        if (at == std::string::npos)
            return false;
        line.replace(at, std::string_view("@@version_num").size(), kProgramVersion);
        return true;
    });
    return SavePage(WebPath(pageName + ".html"), page);
}

bool WriteReleaseNotesPage() {
    CExtStringArray templateLines;
    if (!LoadTemplate(WebPath("template/download.relnotes.Template.html"), templateLines))
        return false;
    SDocPlaceholder notes{"@@rel_notes", {}};
    // The list file is read straight into the placeholder's lines, so its line breaks carry over
    // into the expansion.
    if (!LoadTextFile(WebPath("template/download.relnotes.List.html"), notes.lines))
        return false;
    CExtStringArray page;
    ExpandDocTemplate(templateLines, {notes}, page);
    return SavePage(WebPath("download/relnotes.html"), page);
}
