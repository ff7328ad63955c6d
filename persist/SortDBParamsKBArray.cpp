/*
 * Completes the base load of a knowledge base's parameters with the rows it needs besides, and
 * keeps pointers to them.
 */
#include "persist/SortDBParamsKBArray.h"

#include <iterator>

namespace {

const ParamDef kKnowledgebaseParams[] = {
    {"VersionDB", ParamColumn::Long, "", 5, "Version of this database structure"},
    {"LastKBaseChange", ParamColumn::DateTime, "", 0, "Last change made to knowledgebase data"},
};

} // namespace

bool CSortDBParamsKBArray::DBLoadTable() {
    if (!CSortDBParamsArray::DBLoadTable()) {
        return false;
    }
    long nNextID = GetNewID();
    CDBParams* refs[std::size(kKnowledgebaseParams)] = {};
    LoadOrAddParams(kKnowledgebaseParams, std::size(kKnowledgebaseParams), refs, nNextID);
    // refs follows the order of kKnowledgebaseParams: entry 0 is VersionDB, entry 1
    // LastKBaseChange.
    m_pVersionDB = refs[0];
    m_pLastKBaseChange = refs[1];
    return true;
}
