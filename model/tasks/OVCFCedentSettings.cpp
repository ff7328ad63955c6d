#include "model/tasks/OVCFCedentSettings.h"

#include "base/OutputASCII.h"
#include "base/Texts.h"
#include "model/OVAttribute.h"
#include "model/OVDataTable.h"
#include "model/OVMetabase.h"
#include "model/TagOVObjectMap.h"
#include "model/tasks/OVTaskCF.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/RecordMessages.h"
#include "persist/tasks/DBCFSettings.h"

namespace {

COVAttribute* AttributeOf(const CDBAttribute* pRecord) {
    return static_cast<COVAttribute*>(FindWrapByDBObject(g_OVMetabase.GetAttributes(), pRecord));
}

COVCFCedentSettings* CedentAt(const CSortOVSettingsOrderArray& cedents, int nIndex) {
    return static_cast<COVCFCedentSettings*>(cedents.GetAt(nIndex));
}

} // namespace

COVCFCedentSettings::COVCFCedentSettings(COVTaskCF* pTask, CDBCedentType* pCedentType, long nIDOffset,
                                         const std::string& strName, long nOrder)
    : COVSettingsOrder(new CDBCFCedentSettings(CDBCFCedentSettings::NewID() + nIDOffset, pTask->GetRecord(),
                                               pCedentType, strName, pTask->GetCFCedents().NewOrder(nOrder)),
                       &pTask->GetCFCedents()),
      m_pTask(pTask) {}

COVCFCedentSettings::COVCFCedentSettings(COVTaskCF* pTask, CDBCFCedentSettings* pRecord)
    : COVSettingsOrder(pRecord, &pTask->GetCFCedents()), m_pTask(pTask) {}

CDBCFCedentSettings* COVCFCedentSettings::GetRecord() const {
    return static_cast<CDBCFCedentSettings*>(m_pDBObject);
}

COVCFLiteralSettings* COVCFCedentSettings::GetLiteralAt(int nIndex) const {
    return static_cast<COVCFLiteralSettings*>(m_literals.GetAt(nIndex));
}

bool COVCFCedentSettings::Delete() {
    return DeleteLastFirst(m_literals) && COVSettingsOrder::Delete();
}

bool COVCFCedentSettings::InitFromDB() {
    Attach();
    return InitModelObjects<COVCFLiteralSettings>(this, GetRecord()->m_literals);
}

bool COVCFCedentSettings::GetArray(CExtObArray*& pArray, std::string_view strName) {
    CTagOVObjectArrayMap arrays("ZurExport.OVCFCedentSettings.Array");
    arrays.AddArray("CFLiteralSettings", &m_literals);
    return arrays.FindArray(strName, pArray);
}

bool COVCFCedentSettings::SetCedentSettingsName(const std::string& strName) {
    if (GetRecord()->m_strName == strName) {
        return false;
    }
    GetRecord()->m_strName = strName;
    AddChangeParam("Name", strName);
    return true;
}

COVCFLiteralSettings::COVCFLiteralSettings(COVCFCedentSettings* pCedent, COVAttribute* pAttribute, long nOrder)
    : COVSettingsOrder(new CDBCFLiteralSettings(CDBCFLiteralSettings::NewID(), pCedent->GetRecord(),
                                                pAttribute != nullptr ? pAttribute->GetRecord() : nullptr,
                                                pCedent->GetLiterals().NewOrder(nOrder)),
                       &pCedent->GetLiterals()),
      m_pCedent(pCedent), m_pAttribute(pAttribute) {}

COVCFLiteralSettings::COVCFLiteralSettings(COVCFCedentSettings* pCedent, CDBCFLiteralSettings* pRecord)
    : COVSettingsOrder(pRecord, &pCedent->GetLiterals()), m_pCedent(pCedent),
      m_pAttribute(AttributeOf(pRecord->m_pAttribute)) {}

CDBCFLiteralSettings* COVCFLiteralSettings::GetRecord() const {
    return static_cast<CDBCFLiteralSettings*>(m_pDBObject);
}

void COVCFLiteralSettings::Attach() {
    COVSettingsOrder::Attach();
    m_pCedent->GetTask()->AddAttributeUse(m_pAttribute);
}

void COVCFLiteralSettings::Detach() {
    COVSettingsOrder::Detach();
    m_pCedent->GetTask()->ReleaseAttributeUse(m_pAttribute);
}

bool COVCFLiteralSettings::InitFromDB() {
    Attach();
    return true;
}

bool COVCFLiteralSettings::GetReferencedObjects(CExtObArray& objects) {
    COVSettingsOrder::GetReferencedObjects(objects);
    if (m_pAttribute != nullptr) {
        objects.Add(m_pAttribute);
    }
    return true;
}

bool COVCFLiteralSettings::GetParam(std::string& strText, std::string_view strName) {
    if (strName.empty() || CompareNoCase(strName, "Name") == 0) {
        strText = m_pAttribute == nullptr ? "?"
                                          : m_pAttribute->GetName() + "( " +
                                                std::to_string(m_pAttribute->GetCategories().GetSize()) +
                                                " categories)";
        return true;
    }
    return COVSettingsOrder::GetParam(strText, strName);
}

void COVCFLiteralSettings::SetLiteralAttribute(COVAttribute* pAttribute) {
    if (m_pAttribute == pAttribute) {
        return;
    }
    ChangeKeyed([&] {
        GetRecord()->SetAttribute(pAttribute != nullptr ? pAttribute->GetRecord() : nullptr);
        m_pAttribute = pAttribute;
    });
    AddChangeParam("Attribute", pAttribute != nullptr ? pAttribute->GetName() : std::string("-"));
}

bool COVCFLiteralSettings::MoveToDataTable(const COVDataTable* pDataTable, COutputASCII& output) {
    const std::string& strAttribute = NameOrEmpty(m_pAttribute);
    COVAttribute* pAttribute = g_OVMetabase.GetAttributes().FindAttribute(strAttribute, pDataTable);
    if (pAttribute == nullptr) {
        output.AddIndentedLine(FormatRecordMessage("Attribute '%s' not found in matrix '%s'!", strAttribute.c_str(),
                                                   NameOrEmpty(pDataTable).c_str()),
                               2);
        return false;
    }
    SetLiteralAttribute(pAttribute);
    return Update();
}

COVCFLiteralSettings* FindFirstCFLiteral(const CSortOVSettingsOrderArray& cedents) {
    for (int i = 0; i < cedents.GetSize(); ++i) {
        if (CedentAt(cedents, i)->GetLiterals().GetSize() > 0) {
            return CedentAt(cedents, i)->GetLiteralAt(0);
        }
    }
    return nullptr;
}

COVCFLiteralSettings* FindCedentSettingsByRecord(const CSortOVSettingsOrderArray& cedents,
                                                 const CDBCFLiteralSettings* pRecord) {
    if (pRecord == nullptr) {
        return nullptr;
    }
    for (int i = 0; i < cedents.GetSize(); ++i) {
        const COVCFCedentSettings* pCedent = CedentAt(cedents, i);
        if (pCedent->GetRecord() != pRecord->m_pCedent) {
            continue;
        }
        return static_cast<COVCFLiteralSettings*>(FindWrapByDBObject(pCedent->GetLiterals(), pRecord));
    }
    return nullptr;
}
