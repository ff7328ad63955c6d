#pragma once

#include <string>

class CExtStringArray;
class UiWindow;

// Exporting a text report: the user chooses the clipboard or a file, and the lines go there as
// they are, each ended by a line break.

enum ExportDestination : int { kToClipboard = 0, kToFile = 1 };

// Asks for the destination (kToClipboard or kToFile) with the given one preselected; on OK stores the
// choice. Answers IDOK or IDCANCEL; a quiet run or one without a display answers IDCANCEL.
int AskExportDestination(int& destination);

// The lines to the destination the user chooses: on the clipboard (of the owner window, or the main
// window when none is given), confirmed by a message; or into a file through SaveLinesToFile. True
// when the text reached its destination; a cancelled choice or a busy clipboard answers false
// without a message.
bool ExportLines(const CExtStringArray& lines, std::string& fileName, int nFilterResource, int nErrorResource,
                 UiWindow* pOwner);

// Asks for the file, offering fileName and the file types of the filter resource, and writes the
// lines into it (created anew). The chosen path is written back into fileName. A confirmed save is
// reported by a message, a failed one by the error resource's text; a cancelled choice answers false.
bool SaveLinesToFile(const CExtStringArray& lines, std::string& fileName, int nFilterResource, int nErrorResource);
