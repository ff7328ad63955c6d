#pragma once

#include "base/Object.h"

#include <string>

// The script host's hold on the metabase model: opening, reloading and closing it, with the script wrappers of
// the objects that go away invalidated first, and where the generated documentation goes.
class CAppDatabase : public CObject {
public:
    // Invalidates every live script wrapper, then empties the model; the connections stay open.
    void CloseMetabase();
    // Builds the model of the connected metabase.
    bool LoadMetabase();
    // Invalidates every live script wrapper, empties the model and builds it again.
    bool ReloadMetabase();
    // Invalidates the wrappers of results only, then reloads the results; every other object stays.
    bool ReloadResults();
    // With a metabase open: brings its data tables in line with the analysed database, then initialises the
    // tables that stored rows use and that are not initialised, under one progress scope. False when the
    // synchronisation fails; true without an open metabase.
    bool UpdateMetadata();
    // The documentation folder under the program's root folder.
    std::string GetDocFolder() const;
};

// The program's one object.
CAppDatabase& GetAppDatabase();
