#pragma once

#include <string>
#include <vector>

class COutputASCII;
class UiWindow;

// The output window: shows a text document read-only, with tab stops for its columns, and exports
// it to the clipboard or a file on the Export button. This object holds what the window shows and
// does; the installed user-interface backend draws it (template 25001) and calls OnExport.

// The window's export texts: the filter of every file and the failure message.
inline constexpr int kAllFilesFilterResource = 30307;
inline constexpr int kExportErrorResource = 30306;

class COutputASCIIDlg {
public:
    // The caption is the text of the caption resource, or empty for -1 (then set it with SetCaption).
    // Tab stops are in dialog units.
    COutputASCIIDlg(int nCaptionResource, const COutputASCII& document, std::vector<int> tabStops,
                    UiWindow* pParent = nullptr);

    // Shows the window until the user closes it; nothing is shown when the run is quiet or there
    // is no display.
    void DoModal();
    // The Export button: the document to the clipboard or a file, the window as owner. The chosen
    // file becomes the name offered by the next export.
    bool OnExport(UiWindow* pWindow);

    const std::string& GetCaption() const { return m_strCaption; }
    void SetCaption(const std::string& caption) { m_strCaption = caption; }
    const std::string& GetExportFileName() const { return m_strExportFileName; }
    void SetExportFileName(const std::string& fileName) { m_strExportFileName = fileName; }
    const COutputASCII& GetDocument() const { return m_document; }
    const std::vector<int>& GetTabStops() const { return m_tabStops; }
    UiWindow* GetParent() const { return m_pParent; }

private:
    std::string m_strCaption;
    std::string m_strExportFileName;
    const COutputASCII& m_document;
    std::vector<int> m_tabStops;
    UiWindow* m_pParent;
};

// Shows the document in the output window under the caption, which is also the file name that an
// export offers, with tab stops every 70 dialog units from 5.
void ShowOutputDialog(const std::string& caption, const COutputASCII& document);
