#pragma once

// What a data table needs of a text import's description to make the item columns of its multi-value fields:
// the fields that gather several items, each with its items' names and column kinds, and the character that
// delimits the items. The import fills it from its own column list.

#include <string>
#include <vector>

struct SMCFieldsDescription {
    struct SItem {
        std::string strName;
        // The column kind, as the database values name them (persist/DBValue.h).
        int nKind = 0;
    };
    struct SField {
        std::string strName;
        std::vector<SItem> items;
    };
    std::vector<SField> fields;
    char cDelimiter = ';';
};
