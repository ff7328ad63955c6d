#pragma once

#include "base/Object.h"

#include <string>

// The script host's own options: what to do when a script fails. Read at start-up from the program's
// own key and written back, all four at once, when the user confirms the options dialog.

class CAppParams : public CObject {
public:
    // A missing value takes its default, so this cannot fail.
    void Load();
    // False when any of the values could not be written.
    bool Save() const;

    bool m_bOnErrorShowBox = true;
    bool m_bOnErrorOpenFile = false;
    // The external editor and its arguments; "{f}" stands for the script file and "{n}" for the line.
    std::string m_strEditorPathName;
    std::string m_strEditorParams;
};

// The program's one options object.
CAppParams &GetAppParams();
