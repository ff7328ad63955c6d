#pragma once

// An analytic question in the model: a text with tags that its mappings fill, filed in a question group, and
// possibly made for a cell of a question pattern's grid, from which it takes its first mappings. A new question
// has at least the antecedent, succedent and quantifier roles (RI4vi questions also both sets).

#include "model/zeq/OVZeqBase.h"
#include "model/zeq/OVZeqGroup.h"
#include "model/zeq/OVZeqMap.h"

class CDBZeq;
class COVZeqPatternGridItem;

class COVZeq : public COVZeqBaseOf<COVZeq, CDBZeq, COVZeqGroup, COVZeqMap> {
public:
    // Of a loaded record, or of a new one that the caller made: the cell is found among the grid items of the
    // loaded pattern that wraps the cell's pattern.
    explicit COVZeq(CDBZeq* pRecord);

    // The record, a mapping per mapping of its cell's pattern, the missing roles, then its texts. What was
    // stored before a failure stays.
    bool Insert() override;
    // Its mappings, then its own row.
    bool Delete() override;
    // Also into (out of) its cell's questions.
    void Attach() override;
    void Detach() override;
    // Attach, then the mappings of the record.
    bool InitFromDB() override;
    // A stored copy with copies of the mappings; null when something could not be stored.
    COVZeq* Clone();

    COVZeqPatternGridItem* GetGridItem() const { return m_pGridItem; }
    // Moves the question to the cell (or none); not stored.
    void SetGridItem(COVZeqPatternGridItem* pGridItem);

protected:
    CSortObArray& RootArray() const override;

private:
    COVZeqPatternGridItem* m_pGridItem;
};
