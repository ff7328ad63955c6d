/*
 * Clears leftovers of earlier versions from the program folder by renaming them into a subfolder.
 * A mask is expanded to names, and each name goes through the same single move, which picks a free
 * destination first.
 */
#include "persist/upgrade/BaseFolderMoves.h"

#include "base/AppLog.h"
#include "base/FilePaths.h"
#include "base/Folders.h"
#include "base/StringArrays.h"
#include "persist/DBModule.h"

#include <filesystem>
#include <system_error>

namespace {

std::string BaseFolder() {
    return AddTrailingBackslash(GetProgramRootFolder());
}

// The name itself when the removed-files folder has nothing of that name, else the first free numbered one.
std::filesystem::path FreeDestination(const std::filesystem::path& folder, const std::string& name) {
    std::filesystem::path destination = folder / name;
    std::error_code ignored;
    // The link itself is tested, not its target, so a dangling link also counts as taken. With
    // "a.txt" and "a.txt.1" present, the result is "a.txt.2".
    for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(destination, ignored)); ++n)
        destination = folder / (name + "." + std::to_string(n));
    return destination;
}

} // namespace

void MoveOutOfBaseFolder(const std::string& name) {
    const std::filesystem::path source = BaseFolder() + name;
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(source, error)))
        return;
    const std::filesystem::path folder = BaseFolder() + kRemovedFolderName;
    std::filesystem::create_directories(folder, error);
    std::filesystem::path destination;
    if (!error) {
        destination = FreeDestination(folder, name);
        std::filesystem::rename(source, destination, error);
    }
    // Holds the failure of either the folder creation or the rename, since the rename is skipped
    // after the first.
    if (error)
        WriteAppLog("'" + source.string() + "' of an earlier version could not be moved out of the program folder into '" +
                    folder.string() + "': " + error.message());
}

void MoveFilesOutOfBaseFolder(const std::string& mask) {
    CExtStringArray names;
    ListFiles(BaseFolder(), mask, names);
    // The names were collected beforehand, so the moves do not disturb the listing.
    for (int i = 0; i < names.GetSize(); ++i)
        MoveOutOfBaseFolder(names.GetAt(i));
}
