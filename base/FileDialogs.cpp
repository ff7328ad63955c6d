/*
 * Turns a text resource and the caller's path into a dialog request, shows it through the UI
 * backend and hands back the chosen path. Both entry points build the request with
 * RequestFromTexts, take the start folder from the path and end in RunFileDialog, which tries the
 * other style when the new one fails. The caller's path changes only on confirmation.
 */
#include "base/FileDialogs.h"

#include "base/AppLog.h"
#include "base/FilePaths.h"
#include "base/SharedSettings.h"
#include "base/StringResources.h"
#include "base/UiBackend.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

constexpr size_t kMaxInitialName = 1024;

// Returns the text from start up to the next separator and moves start past it. After the last
// field start becomes size + 1, which tells the end from an empty last field: "a|" gives "a", then
// "" at 2, and start is 3.
std::string Field(const std::string& text, char separator, size_t& start) {
    if (start > text.size())
        return {};
    const size_t end = text.find(separator, start);
    std::string field = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    start = end == std::string::npos ? text.size() + 1 : end + 1;
    return field;
}

UiFileDialogRequest RequestFromTexts(int textsId, bool save) {
    const std::string texts = LoadStringResource(textsId);
    UiFileDialogRequest request;
    request.save = save;
    size_t at = 0;
    request.defaultExtension = Field(texts, '\n', at);
    request.fileName = Field(texts, '\n', at);
    // For "Text|*.txt||" the first round takes "Text" and "*.txt" and leaves pos at 11; the next
    // finds an empty description there and stops.
    const std::string filter = Field(texts, '\n', at);
    // Pairs up to the empty description that the closing "||" leaves.
    for (size_t pos = 0; pos < filter.size();) {
        std::string description = Field(filter, '|', pos);
        if (description.empty())
            break;
        request.filters.emplace_back(std::move(description), Field(filter, '|', pos));
    }
    return request;
}

// Puts the process's current folder back however the dialog ends; the dialogs of some desktops
// change it.
class CurrentFolderKeeper {
public:
    CurrentFolderKeeper() {
        std::error_code error;
        m_folder = std::filesystem::current_path(error);
        // With "." the destructor leaves the current folder as the dialog left it.
        if (error)
            m_folder = ".";
    }
    ~CurrentFolderKeeper() {
        std::error_code error;
        std::filesystem::current_path(m_folder, error);
    }
    CurrentFolderKeeper(const CurrentFolderKeeper&) = delete;
    CurrentFolderKeeper& operator=(const CurrentFolderKeeper&) = delete;

private:
    std::filesystem::path m_folder;
};

bool RunFileDialog(UiFileDialogRequest request, std::string& path, const char* newStyleErrorFormat) {
    CurrentFolderKeeper folderKeeper;
    UiBackend& backend = GetUiBackend();
    request.newStyle = GetSharedSettings().IsFileDialogNewStyle();
    std::string chosen;
    int errorCode = 0;
    FileDialogOutcome outcome = backend.ShowFileDialog(request, chosen, errorCode);
    // Only a failure leads to the second try; a dialog the user closed must not open again in the
    // other style.
    if (outcome == FileDialogOutcome::Failed && request.newStyle) {
        char line[64];
        std::snprintf(line, sizeof line, newStyleErrorFormat, errorCode);
        WriteAppLog(line);
        request.newStyle = false;
        outcome = backend.ShowFileDialog(request, chosen, errorCode);
    }
    if (outcome != FileDialogOutcome::Confirmed)
        return false;
    path = chosen;
    return true;
}

} // namespace

bool SelectFileToOpen(std::string& path, int textsId) {
    UiFileDialogRequest request = RequestFromTexts(textsId, false);
    request.folder = ExtractFolder(path);
    return RunFileDialog(std::move(request), path, "CFileDialog Open Error: %d");
}

bool SelectFileToSave(std::string& path, int textsId) {
    UiFileDialogRequest request = RequestFromTexts(textsId, true);
    request.folder = ExtractFolder(path);
    std::string name = ExtractFileName(path);
    MakeValidFileName(name);
    // An empty name, as for a path ending in a separator, keeps the resource's file name.
    if (!name.empty())
        request.fileName = name.substr(0, kMaxInitialName);
    return RunFileDialog(std::move(request), path, "CFileDialog Save VistaStyle Error: %d");
}
