#pragma once

#include "base/Object.h"
#include "base/SortObArray.h"

#include <string>
#include <string_view>

// Context help: a window's key (by default its title) is looked up in the help index beside the
// program, which maps keys to pages of the web help, local help files or web addresses, and the
// topic is opened in the desktop's viewer. The index loads at module start-up while the help switch
// is on; this program clears the switch at start-up, so its windows' help requests do nothing.

// On until start-up clears it.
inline bool g_bHelpSwitch = true;

// The help site of the system's publisher; its web help lives under "wiki/".
inline constexpr std::string_view kHelpSiteAddress = "https://help.orveda.example/";

// One line of the help index.
class COVHelpTopic : public CObject {
public:
    COVHelpTopic(std::string key, std::string page, std::string file, std::string anchor);

    const std::string& GetKey() const { return m_strKey; }
    const std::string& GetPage() const { return m_strPage; }
    const std::string& GetFile() const { return m_strFile; }
    const std::string& GetAnchor() const { return m_strAnchor; }

    // The topic's address: the web help page, the web address, the local help file or the help
    // site's error page, with "#" and the anchor appended when there is one.
    std::string GetURL() const;
    // Opens the address; true when the viewer was started.
    bool Open() const;

private:
    std::string m_strKey;
    std::string m_strPage;
    std::string m_strFile;
    std::string m_strAnchor;
};

// The topics by key (case ignored); of lines with equal keys the first one counts.
class CSortOVHelpTopicArray : public CSortObArray {
public:
    CSortOVHelpTopicArray() = default;

    int Compare(const CObject* pElement, const CObject* pSought) const override;

    COVHelpTopic* GetTopic(int nIndex) const { return static_cast<COVHelpTopic*>(GetAt(nIndex)); }
    // The topic of that key (case ignored), or null.
    COVHelpTopic* FindTopic(std::string_view key) const;

    // Replaces the topics by those of the help index. A missing, empty or unreadable index is
    // logged, shown unless quiet, and answered false.
    bool Load();
    // Whether the last Load succeeded.
    bool IsLoaded() const { return m_bLoaded; }
    // Opens the topic of the key ("Default" for an empty key); an unknown key opens the help site's
    // error page and answers false.
    bool ShowHelp(std::string_view key) const;

private:
    bool m_bLoaded = false;
};

// The program's one set of help topics.
CSortOVHelpTopicArray& GetHelpTopics();

// The index file: "<root>/Help/<program>.hlp.txt", the program's name without extension and
// without a final "64".
std::string GetHelpIndexPathName();

// Opens the address in the desktop's viewer; a failure to start it is logged and shown unless quiet.
bool OpenHelpURL(const std::string& url);
bool OpenHelpErrorPage();

// A window's help request (F1): opens the topic of the window's title when the topics are loaded.
// Always true: the request is handled either way.
bool ShowWindowHelp(const std::string& title);
