#pragma once

#include <string>

// The program's file dialogs. Their texts come from a numbered resource of three lines (default
// extension, initial file name, filter pairs of description and patterns joined by "|"), and the
// shared FileDialogVistaStyle setting chooses the desktop's own dialog, falling back to the
// toolkit's when the desktop's cannot be shown. The process's current folder is kept.

// Starts in the folder of the path; on confirmation the chosen existing file replaces the path.
bool SelectFileToOpen(std::string& path, int textsId);
// Starts in the folder of the path with its file name (made a valid name) as the initial name and
// asks before overwriting; on confirmation the chosen file replaces the path.
bool SelectFileToSave(std::string& path, int textsId);
