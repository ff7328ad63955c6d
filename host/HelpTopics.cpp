/*
 * Turns a help key into an address and hands that address to the desktop's opener. Load fills a
 * sorted array from the tab-separated index, FindTopic searches it by key, and the topic found
 * builds its own address in GetURL. Comparing keys and searching for them must ignore case alike,
 * since the search relies on the sorted order. ShowWindowHelp does nothing until a Load has
 * succeeded, while ShowHelp itself doesn't check for that and falls back to the error page.
 */
#include "host/HelpTopics.h"

#include "base/ApplicationFolder.h"
#include "base/FilePaths.h"
#include "base/MessageBoxes.h"
#include "base/StringArrays.h"
#include "base/TextFiles.h"
#include "base/Texts.h"
#include "persist/DBModule.h"
#include "platform/process/SpawnProcess.h"

#include <algorithm>
#include <fstream>

namespace {

constexpr std::string_view kHelpErrorPage = "wiki/ovbase/helperror";
constexpr std::string_view kDefaultKey = "Default";
// The desktop's opener of documents and addresses, given the address as its one argument.
constexpr const char* kOpenProgram = "xdg-open";

// The program's file name without its extension and without a final "64", which a 64-bit build
// of the program shares its help with the other build.
std::string GetHelpProgramName() {
    // The extension goes first, so that the "64" is at the end when tested: "Tool64.exe" becomes
    // "Tool64", then "Tool".
    std::string name = RemoveFileExtension(GetApplicationModuleName());
    if (TextEndsWithNoCase(name, "64"))
        name.resize(name.size() - 2);
    return name;
}

std::string GetHelpFolder() {
    return GetProgramRootFolder() + "Help/";
}

// Up to four tab-separated fields: key, page, file and anchor; missing ones are empty.
COVHelpTopic* MakeTopic(std::string_view line) {
    std::string fields[4];
    for (std::string& field : fields) {
        // Without a further tab, `tab` is npos: substr takes the whole rest and the line becomes
        // empty, so the remaining fields come out empty. "Intro<tab>ov:start" gives the key
        // "Intro", the page "ov:start" and no file or anchor. Text after a fourth tab is dropped.
        const std::size_t tab = line.find('\t');
        field = line.substr(0, tab);
        line = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    }
    return new COVHelpTopic(fields[0], fields[1], fields[2], fields[3]);
}

} // namespace

COVHelpTopic::COVHelpTopic(std::string key, std::string page, std::string file, std::string anchor)
    : m_strKey(std::move(key)), m_strPage(std::move(page)), m_strFile(std::move(file)), m_strAnchor(std::move(anchor)) {
}

std::string COVHelpTopic::GetURL() const {
    std::string url;
    // The page wins over the file when a line gives both.
    if (!m_strPage.empty()) {
        std::string page = m_strPage;
        // Colons separate namespaces in the index but folders in the address: "ov:start" ends as
        // "wiki/ov/start".
        std::replace(page.begin(), page.end(), ':', '/');
        url = std::string(kHelpSiteAddress) + "wiki/" + page;
    } else if (TextStartsWithNoCase(m_strFile, "http://") || TextStartsWithNoCase(m_strFile, "https://")) {
        url = m_strFile;
    } else if (!m_strFile.empty()) {
        url = "file://" + GetHelpFolder() + GetHelpProgramName() + "/" + m_strFile;
    } else {
        url = std::string(kHelpSiteAddress) + std::string(kHelpErrorPage);
    }
    // Applies to every branch above, the error page included.
    if (!m_strAnchor.empty())
        url += "#" + m_strAnchor;
    return url;
}

bool COVHelpTopic::Open() const {
    return OpenHelpURL(GetURL());
}

// Defines the array's order; FindTopic has to compare keys in the same way, or its search would
// miss topics.
int CSortOVHelpTopicArray::Compare(const CObject* pElement, const CObject* pSought) const {
    return CompareNoCase(static_cast<const COVHelpTopic*>(pElement)->GetKey(),
                         static_cast<const COVHelpTopic*>(pSought)->GetKey());
}

COVHelpTopic* CSortOVHelpTopicArray::FindTopic(std::string_view key) const {
    int nIndex = 0;
    const bool bFound = FindSortedPosition(
        GetSize(), false, [&](int i) { return CompareNoCase(GetTopic(i)->GetKey(), key); }, nIndex);
    return bFound ? GetTopic(nIndex) : nullptr;
}

bool CSortOVHelpTopicArray::Load() {
    // The old topics go before the file is checked, so a failed load leaves an empty array that
    // reports itself as not loaded.
    DeleteAll();
    m_bLoaded = false;
    const std::string path = GetHelpIndexPathName();
    if (!std::ifstream(path)) {
        ReportErrorMessage("Help file not found '" + path + "'!");
        return false;
    }
    CExtStringArray lines;
    if (!LoadTextFile(path, lines)) {
        ReportErrorMessage("Error loading help file '" + path + "'!");
        return false;
    }
    if (lines.IsEmpty()) {
        ReportErrorMessage("Help file is empty '" + path + "'!");
        return false;
    }
    // The first line is the index's header.
    for (int i = 1; i < lines.GetSize(); ++i) {
        const std::string& line = lines[i];
        if (line.empty() || line.front() == ';')
            continue;
        COVHelpTopic* pTopic = MakeTopic(line);
        // A negative answer means the array did not take the topic, as with a repeated key, so it
        // is still owned here and must be deleted.
        if (AddOrReplace(pTopic, false) < 0)
            delete pTopic;
    }
    m_bLoaded = true;
    return true;
}

bool CSortOVHelpTopicArray::ShowHelp(std::string_view key) const {
    // The index itself has to supply the "Default" topic; without it an empty key ends at the
    // error page too.
    const COVHelpTopic* pTopic = FindTopic(key.empty() ? kDefaultKey : key);
    if (pTopic == nullptr) {
        OpenHelpErrorPage();
        return false;
    }
    return pTopic->Open();
}

CSortOVHelpTopicArray& GetHelpTopics() {
    static CSortOVHelpTopicArray topics;
    return topics;
}

std::string GetHelpIndexPathName() {
    return GetHelpFolder() + GetHelpProgramName() + ".hlp.txt";
}

bool OpenHelpURL(const std::string& url) {
    if (SpawnProcess(kOpenProgram, {url}))
        return true;
    ReportErrorMessage("Error opening help (" + url + ")!");
    return false;
}

bool OpenHelpErrorPage() {
    return OpenHelpURL(std::string(kHelpSiteAddress) + std::string(kHelpErrorPage));
}

bool ShowWindowHelp(const std::string& title) {
    // ShowHelp's answer is dropped, because an unknown title has already opened the error page.
    if (GetHelpTopics().IsLoaded())
        GetHelpTopics().ShowHelp(title);
    return true;
}
