#include "persist/DBKnowledgebase.h"

CDBKnowledgebase::CDBKnowledgebase() {
    SetParamsArray(&m_params);
}

CDBKnowledgebase::~CDBKnowledgebase() = default;

bool CDBKnowledgebase::DBInit() {
    m_codeTables.Init(this);
    return CDBObjectDatabase::DBInit();
}
