#pragma once

#include "base/Object.h"

#include <string>

// The script host's hold on the metabase model: closing it for a run (every script wrapper of its
// objects invalidated first) and where the generated documentation goes.
class CAppDatabase : public CObject {
public:
    // Invalidates every live script wrapper, then empties the model; the connections stay open.
    void CloseMetabase();
    // The documentation folder under the program's root folder.
    std::string GetDocFolder() const;
};

// The program's one object.
CAppDatabase& GetAppDatabase();
