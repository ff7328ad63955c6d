// Makes the empty-database templates of the program's root folder when the program is built:
// ovmaketemplates FOLDER writes FOLDER/OVEmpty.mdb and FOLDER/DBEmpty.mdb anew.

#include "base/QuietMode.h"
#include "persist/EmptyTemplates.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ovmaketemplates FOLDER\n");
        return 2;
    }
    g_bQuietMode = true;
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const char* name : {"OVEmpty.mdb", "DBEmpty.mdb"}) {
        std::filesystem::remove(folder / name, error);
    }
    if (!CreateEmptyMetabaseFile((folder / "OVEmpty.mdb").string()) ||
        !CreateEmptyDataFile((folder / "DBEmpty.mdb").string())) {
        std::fprintf(stderr, "ovmaketemplates: the templates could not be made in %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
