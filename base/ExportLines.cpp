/*
 * Sends report lines to the clipboard or to a file, as the user chooses. ExportLines asks for the
 * destination and either copies the lines itself or passes them to SaveLinesToFile, which asks for
 * the path, writes and reports the outcome.
 */
#include "base/ExportLines.h"

#include "base/AutoWaitCursor.h"
#include "base/Clipboard.h"
#include "base/FileDialogs.h"
#include "base/MessageBoxes.h"
#include "base/QuietMode.h"
#include "base/StringArrays.h"
#include "base/TextFiles.h"
#include "base/UiBackend.h"

int AskExportDestination(int& destination) {
    // Nobody is there to choose in a quiet run.
    if (g_bQuietMode)
        return IDCANCEL;
    return GetUiBackend().AskExportDestination(destination);
}

bool ExportLines(const CExtStringArray& lines, std::string& fileName, int nFilterResource, int nErrorResource,
                 UiWindow* pOwner) {
    // The clipboard is the choice offered first.
    int destination = kToClipboard;
    if (AskExportDestination(destination) != IDOK)
        return false;
    if (destination == kToFile)
        return SaveLinesToFile(lines, fileName, nFilterResource, nErrorResource);
    if (!CopyLinesToClipboard(lines, pOwner))
        return false;
    ShowInfoMessage("Data were successfully copied to clipboard.");
    return true;
}

bool SaveLinesToFile(const CExtStringArray& lines, std::string& fileName, int nFilterResource, int nErrorResource) {
    if (!SelectFileToSave(fileName, nFilterResource))
        return false;
    // Declared outside the block so that the result outlives the wait cursor, whose lifetime ends
    // before either message appears.
    bool bSaved = false;
    {
        CAutoWaitCursor waitCursor;
        bSaved = SaveTextFile(fileName, lines);
    }
    if (!bSaved) {
        ShowErrorMessageID(nErrorResource);
        return false;
    }
    ShowInfoMessage("Data were successfully saved to file.");
    return true;
}
