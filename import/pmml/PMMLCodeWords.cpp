// The code-table words of a PMML file (a data type, a quantifier, a comparison) are looked up in the open
// metabase; the rest of the reading rules stand on the base library alone.
#include "import/pmml/PMMLReading.h"

#include "persist/DBObjectDatabase.h"
#include "persist/DBObjectList.h"
#include "persist/SortDBObjectListArray.h"

CDBObjectList* FindCodeRowByName(std::string_view strTableName, std::string_view text) {
    const CSortDBObjectListArray* pArray =
        g_pCurrentMetabase != nullptr ? g_pCurrentMetabase->FindCodeTableArray(strTableName) : nullptr;
    return pArray != nullptr ? pArray->FindByName(text) : nullptr;
}
