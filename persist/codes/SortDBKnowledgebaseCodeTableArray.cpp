#include "persist/codes/SortDBKnowledgebaseCodeTableArray.h"

CDBObject* CSortDBKnowledgebaseCodeTableArray::NewObject() const {
    // The factory does not change the array; the row only joins it once it is stored.
    auto* pRow = new CDBKnowledgebaseCodeTableRow(GetTable(), const_cast<CSortDBKnowledgebaseCodeTableArray*>(this));
    if (GetDatabase() != nullptr) {
        pRow->SetDatabase(GetDatabase());
    }
    return pRow;
}
