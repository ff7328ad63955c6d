#pragma once

#include "base/Object.h"
#include "base/SharedSettings.h"

#include <string>
#include <string_view>
#include <vector>

// The settings that every program of the system shares, read once at start-up from the common key of
// the product, and the most-recently-used lists kept beside them. Settings that this program does not
// act on are still read and held, for the other programs of the system.

class COVDataParams : public CObject, public SharedSettings {
public:
    // Reads every setting; a missing value takes its default, so this cannot fail. The root folder of the
    // system's files forms the defaults of the grid configuration paths.
    void Load(const std::string &rootFolder);

    // The items of the list value, most recent first, up to the first empty one.
    std::vector<std::string> GetRecentList(std::string_view valueName) const;
    // Stores the first 100 items that can be kept as list items: an empty item or one holding a "|" or
    // a line break would cut or split the list when it is read back, so such items are left out.
    bool SetRecentList(const std::vector<std::string> &list, std::string_view valueName) const;
    // Moves the item to the front of the list, or puts it there, dropping the item that equals it without
    // regard to case. False, with the list unchanged, for an item that cannot be kept as a list item.
    bool AddRecentItem(std::string_view item, std::string_view valueName) const override;
    int GetLanguageType() const override { return m_nLanguageType; }

    bool IsFileDialogNewStyle() const override { return m_bFileDialogVistaStyle; }
    std::string GetODBCDriverPreset() const override { return m_strODBCDriverPreset; }
    int GetODBCLoginTimeout() const override { return m_nODBCLoginTimeout; }

    std::string m_strODBCDriverPreset;
    int m_nODBCLoginTimeout = kDefaultODBCLoginTimeoutSeconds;
    int m_nDateFormat = 0;
    bool m_bPlaySound = true;
    int m_nLanguageType = 0;
    bool m_bCheckNewVersionAvailable = true;
    std::string m_strLastCheckNewVersion;
    bool m_bFileDialogVistaStyle = true;
    int m_nAttributeBitStringValueArrayThresholdMB = 0;
    int m_nAttributeBitStringValueArrayFrequencyMax = 0;
    bool m_bZAZoroEnable = false;
    bool m_bDebugLogEnable = false;
    std::string m_strConfigPathName;
    std::string m_strBinariesPath;
    int m_nDoreVovazuProcessCountMax = 0;
    int m_nSamePoolerThreadCountMax = 0;
    bool m_bDialogFontCustomize = false;
    std::string m_strDialogFontName;
    // A factor, so the neutral 1 until the settings are read.
    double m_dDialogFontSizeMul = 1.0;
};

// The program's one settings object.
COVDataParams &GetOVDataParams();
