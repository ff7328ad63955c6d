#pragma once

// Files and folders of earlier versions that the upgrade takes out of the base folder. They are moved into the
// base folder's subfolder "Removed", never deleted, so nothing a user kept there is lost; a name that is taken
// there gets a number (".1", ".2", ...). What is missing is passed over; what cannot be moved is reported in
// the application log and left where it is.

#include <string>

inline constexpr const char* kRemovedFolderName = "Removed";

// Moves the file or folder of that name in the base folder.
void MoveOutOfBaseFolder(const std::string& name);
// Moves every file of the base folder whose name matches the mask.
void MoveFilesOutOfBaseFolder(const std::string& mask);
