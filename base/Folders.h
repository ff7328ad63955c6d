#pragma once

#include <string>

class CExtStringArray;

// Tests, listings, creation and removal of files and folders. Listings match names against a mask
// of '*' (any run of characters) and '?' (any one character), letters compared without regard to
// case; a mask ending in ".*" also matches names without a dot, so "*.*" matches every name.
// Symbolic links count as files: listings never follow them into other folders, and removing a
// folder tree removes the links, never what they point to.

// True when the path names something other than a folder (also a file the user may not read).
bool FileExists(const std::string &path);
// True when the path, one trailing separator ignored, is a folder. An empty path is none.
bool FolderExists(const std::string &path);
// Deletes a file; true on success.
bool RemoveFile(const std::string &path);
// Removes an empty folder; true on success.
bool RemoveFolder(const std::string &path);

// Empties the array, then adds the names (without folder), in name order, of the folder's entries
// that match the mask and are not folders; true when at least one was found.
bool ListFiles(const std::string &folder, const std::string &mask, CExtStringArray &names);
// The same with the entries that are folders.
bool ListSubfolders(const std::string &folder, const std::string &mask, CExtStringArray &names);
// Appends, for each subfolder that matches the mask, its full path and at once the tree below it,
// so every folder stands after its parent. Always true.
bool ListFolderTree(const std::string &folder, const std::string &mask, CExtStringArray &paths);

// Deletes every file that ListFiles finds; true when there was none or all were deleted (a failure
// does not stop the others).
bool DeleteFolderFiles(const std::string &folder, const std::string &mask);
// Deletes every file of the folder and of the folders below it, and the folders themselves, each
// after the folders inside it and the given folder last. False when any folder could not be removed
// (the others are still removed).
bool DeleteFolderTree(const std::string &folder);
// Creates the missing folders of the path, the outermost first. A folder that exists or cannot be
// created is passed over, so the answer is always true.
bool CreateFolderPath(const std::string &path);
