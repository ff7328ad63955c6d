/*
 * Holds what the window shows and hands control to the user-interface backend; the Export button
 * comes back through OnExport, which runs the document's own export.
 */
#include "base/OutputASCIIDlg.h"

#include "base/OutputASCII.h"
#include "base/QuietMode.h"
#include "base/StringResources.h"
#include "base/UiBackend.h"

#include <utility>

// The document is kept by reference, so it must outlive this object.
COutputASCIIDlg::COutputASCIIDlg(int nCaptionResource, const COutputASCII& document, std::vector<int> tabStops,
                                 UiWindow* pParent)
    : m_document(document), m_tabStops(std::move(tabStops)), m_pParent(pParent) {
    if (nCaptionResource != -1)
        m_strCaption = LoadStringResource(nCaptionResource);
}

void COutputASCIIDlg::DoModal() {
    if (!g_bQuietMode)
        GetUiBackend().ShowOutputWindow(*this);
}

bool COutputASCIIDlg::OnExport(UiWindow* pWindow) {
    return m_document.Export(m_strExportFileName, kAllFilesFilterResource, kExportErrorResource, pWindow);
}

void ShowOutputDialog(const std::string& caption, const COutputASCII& document) {
    // The caption and file name are set before DoModal, because the backend reads them from this
    // object.
    COutputASCIIDlg dialog(-1, document, {5, 75, 145, 215, 285});
    dialog.SetCaption(caption);
    dialog.SetExportFileName(caption);
    dialog.DoModal();
}
