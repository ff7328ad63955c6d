#pragma once

// A question pattern in the model: the template of analytic questions, a text with tags, its own mappings and a
// grid of attribute groups whose cells can each stand for one question. A new pattern starts with a mapping of
// each role its task kind has and a row and a column for every attribute group of the metabase.

#include "model/zeq/OVZeqBase.h"
#include "model/zeq/OVZeqGroup.h"
#include "model/zeq/OVZeqMap.h"
#include "model/zeq/OVZeqPatternGrid.h"

class CDBZeqPattern;

class COVZeqPattern : public COVZeqBaseOf<COVZeqPattern, CDBZeqPattern, COVZeqPatternGroup, COVZeqPatternMap> {
public:
    // Of a loaded record, or of a new one that the caller made.
    explicit COVZeqPattern(CDBZeqPattern* pRecord);

    // The record, the mappings of its task kind's roles and a grid line per attribute group (rows and columns
    // numbered from 0 in the order of the root's groups), then its texts. What was stored before a failure
    // stays.
    bool Insert() override;
    // The grid items, rows and columns, the mappings, then its own row.
    bool Delete() override;
    // Attach, then the mappings, grid rows, grid columns and grid items of the record.
    bool InitFromDB() override;
    // A stored copy with copies of the mappings and of the grid rows and columns, without the grid items; null
    // when something could not be stored.
    COVZeqPattern* Clone();

    CSortOVZeqPatternGridRowOrderArray& GetGridRows() { return m_gridRows; }
    CSortOVZeqPatternGridColOrderArray& GetGridCols() { return m_gridCols; }
    CSortOVZeqPatternGridItemArray& GetGridItems() { return m_gridItems; }

protected:
    CSortObArray& RootArray() const override;

private:
    CSortOVZeqPatternGridRowOrderArray m_gridRows;
    CSortOVZeqPatternGridColOrderArray m_gridCols;
    CSortOVZeqPatternGridItemArray m_gridItems;
};
