#pragma once

// What the partial cedents of the attribute-driven procedures (CF, KL, ETree) and their literals share in the model: a
// partial cedent is a named group of literals that sits in its task's list for its cedent type; a literal puts one
// attribute into it. Each twins one settings record. A procedure's pair is
//
//   class COVCFCedentSettings
//       : public COVCedentSettingsOf<COVCFCedentSettings, COVTaskCF, CDBCFCedentSettings, COVCFLiteralSettings> {...};
//   class COVCFLiteralSettings : public COVLiteralSettingsOf<COVCFCedentSettings, CDBCFLiteralSettings> {...};
//
// where the task answers GetCedentList(cedent type) with the list a partial cedent of that type belongs to.

#include "base/OutputASCII.h"
#include "base/Texts.h"
#include "model/OVAttribute.h"
#include "model/OVDataTable.h"
#include "model/OVMetabase.h"
#include "model/tasks/OVSettingsOrder.h"
#include "persist/codes/CodeTableClasses.h"
#include "persist/data/DBAttribute.h"
#include "persist/data/RecordMessages.h"

#include <string>
#include <type_traits>
#include <utility>
#include <string_view>

template <class Self, class Task, class Record, class Literal> class COVCedentSettingsOf : public COVSettingsOrder {
public:
    // A new partial cedent of the task; order -1 after the last one of the task's list for the cedent type. Not
    // stored.
    COVCedentSettingsOf(Task* pTask, CDBCedentType* pCedentType, long nIDOffset, const std::string& strName,
                        long nOrder)
        : COVSettingsOrder(new Record(Record::NewID() + nIDOffset, pTask->GetRecord(), pCedentType, strName,
                                      pTask->GetCedentList(pCedentType).NewOrder(nOrder)),
                           &pTask->GetCedentList(pCedentType)),
          m_pTask(pTask) {}
    // Of a loaded record; InitFromDB attaches it and loads its literals.
    COVCedentSettingsOf(Task* pTask, Record* pRecord)
        : COVSettingsOrder(pRecord, &pTask->GetCedentList(pRecord->m_pCedentType)), m_pTask(pTask) {}

    // Its literals, last first, then itself.
    bool Delete() override { return DeleteLastFirst(m_literals) && COVSettingsOrder::Delete(); }
    bool InitFromDB() override {
        Attach();
        return InitModelObjects<Literal>(static_cast<Self*>(this), GetRecord()->m_literals);
    }

    Record* GetRecord() const { return static_cast<Record*>(m_pDBObject); }
    Task* GetTask() const { return m_pTask; }
    CSortOVSettingsOrderArray& GetLiterals() { return m_literals; }
    const CSortOVSettingsOrderArray& GetLiterals() const { return m_literals; }
    Literal* GetLiteralAt(int nIndex) const { return static_cast<Literal*>(m_literals.GetAt(nIndex)); }
    // Case counts; false when the name is the same.
    bool SetCedentSettingsName(const std::string& strName) {
        if (GetRecord()->m_strName == strName) {
            return false;
        }
        GetRecord()->m_strName = strName;
        AddChangeParam("Name", strName);
        return true;
    }

protected:
    CSortOVSettingsOrderArray m_literals;

private:
    Task* m_pTask;
};

template <class Cedent, class Record> class COVLiteralSettingsOf : public COVSettingsOrder {
public:
    // A new literal of the partial cedent on the attribute (or none); order -1 after the last one. Not stored. The
    // extra arguments go to the record before the order (how a decision-tree literal binarises its attribute).
    template <class... Extra>
    COVLiteralSettingsOf(Cedent* pCedent, COVAttribute* pAttribute, long nOrder, Extra... extra)
        : COVSettingsOrder(new Record(Record::NewID(), pCedent->GetRecord(),
                                      pAttribute != nullptr ? pAttribute->GetRecord() : nullptr, extra...,
                                      pCedent->GetLiterals().NewOrder(nOrder)),
                           &pCedent->GetLiterals()),
          m_pCedent(pCedent), m_pAttribute(pAttribute) {}
    // Of a loaded record: the attribute is the model's that wraps the record's.
    COVLiteralSettingsOf(Cedent* pCedent, Record* pRecord)
        : COVSettingsOrder(pRecord, &pCedent->GetLiterals()), m_pCedent(pCedent),
          m_pAttribute(static_cast<COVAttribute*>(
              FindWrapByDBObject(g_OVMetabase.GetAttributes(), pRecord->m_pAttribute))) {}

    // Into (out of) its partial cedent's literals; its attribute and the attribute's data column count as used by
    // the task meanwhile.
    void Attach() override {
        COVSettingsOrder::Attach();
        m_pCedent->GetTask()->AddAttributeUse(m_pAttribute);
    }
    void Detach() override {
        COVSettingsOrder::Detach();
        m_pCedent->GetTask()->ReleaseAttributeUse(m_pAttribute);
    }
    bool InitFromDB() override {
        Attach();
        return true;
    }
    // The default's, and the attribute.
    bool GetReferencedObjects(CExtObArray& objects) override {
        COVSettingsOrder::GetReferencedObjects(objects);
        if (m_pAttribute != nullptr) {
            objects.Add(m_pAttribute);
        }
        return true;
    }
    // An empty name or "Name": the display text; else a column of the record.
    bool GetParam(std::string& strText, std::string_view strName) override {
        if (strName.empty() || CompareNoCase(strName, "Name") == 0) {
            strText = GetLiteralDisplayText();
            return true;
        }
        return COVSettingsOrder::GetParam(strText, strName);
    }

    Record* GetRecord() const { return static_cast<Record*>(m_pDBObject); }
    Cedent* GetCedent() const { return m_pCedent; }
    COVAttribute* GetAttribute() const { return m_pAttribute; }
    // "Age( 5 categories)", "?" without an attribute.
    std::string GetLiteralDisplayText() const {
        return m_pAttribute == nullptr ? "?"
                                       : m_pAttribute->GetName() + "( " +
                                             std::to_string(m_pAttribute->GetCategories().GetSize()) + " categories)";
    }

    // Keyed: the change "Attribute" with the attribute's name.
    void SetLiteralAttribute(COVAttribute* pAttribute) {
        if (m_pAttribute == pAttribute) {
            return;
        }
        ChangeKeyed([&] {
            GetRecord()->SetAttribute(pAttribute != nullptr ? pAttribute->GetRecord() : nullptr);
            m_pAttribute = pAttribute;
        });
        AddChangeParam("Attribute", pAttribute != nullptr ? pAttribute->GetName() : std::string("-"));
        OnAttributeChanged();
    }
    // Takes the attribute of the same name in the other data table and stores the literal. A missing one is
    // reported as a line of the output at indent 2, and the literal stays as it was.
    bool MoveToDataTable(const COVDataTable* pDataTable, COutputASCII& output) {
        const std::string& strAttribute = NameOrEmpty(m_pAttribute);
        COVAttribute* pAttribute = g_OVMetabase.GetAttributes().FindAttribute(strAttribute, pDataTable);
        if (pAttribute == nullptr) {
            output.AddIndentedLine(FormatRecordMessage("Attribute '%s' not found in matrix '%s'!",
                                                       strAttribute.c_str(), NameOrEmpty(pDataTable).c_str()),
                                   2);
            return false;
        }
        SetLiteralAttribute(pAttribute);
        return Update();
    }

protected:
    // After the attribute changed: a literal whose categories follow its attribute recomputes them.
    virtual void OnAttributeChanged() {}

private:
    Cedent* m_pCedent;
    COVAttribute* m_pAttribute = nullptr;
};

// Runs the operation on every literal of the partial cedents, in order; false at the first that fails.
template <class Cedent, class Operation>
bool ForEachCedentLiteral(const CSortOVSettingsOrderArray& cedents, Operation operation) {
    for (int i = 0; i < cedents.GetSize(); ++i) {
        const Cedent* pCedent = static_cast<const Cedent*>(cedents.GetAt(i));
        for (int j = 0; j < pCedent->GetLiterals().GetSize(); ++j) {
            if (!operation(*pCedent->GetLiteralAt(j))) {
                return false;
            }
        }
    }
    return true;
}

// Renumbers the literals of each partial cedent (RenumberSettingsList); false when one could not be stored.
template <class Cedent> bool RenumberCedentLiterals(const CSortOVSettingsOrderArray& cedents) {
    bool bResult = true;
    for (int i = 0; i < cedents.GetSize(); ++i) {
        bResult = RenumberSettingsList(static_cast<Cedent*>(cedents.GetAt(i))->GetLiterals()) && bResult;
    }
    return bResult;
}

// Moves every literal of the partial cedents, in order, to the other data table; false at the first that fails.
template <class Cedent>
bool MoveCedentListToDataTable(const CSortOVSettingsOrderArray& cedents, const COVDataTable* pDataTable,
                               COutputASCII& output) {
    return ForEachCedentLiteral<Cedent>(cedents,
                                        [&](auto& literal) { return literal.MoveToDataTable(pDataTable, output); });
}

// The literals on the attribute among the partial cedents.
template <class Cedent> int CountCedentLiteralsOn(const CSortOVSettingsOrderArray& cedents, const COVAttribute* pAttribute) {
    int nCount = 0;
    ForEachCedentLiteral<Cedent>(cedents, [&](const auto& literal) {
        nCount += literal.GetAttribute() == pAttribute ? 1 : 0;
        return true;
    });
    return nCount;
}

// The first literal of the first partial cedent that has literals, or null.
template <class Cedent> auto* FindFirstCedentLiteral(const CSortOVSettingsOrderArray& cedents) {
    using Literal = std::remove_pointer_t<decltype(std::declval<const Cedent&>().GetLiteralAt(0))>;
    for (int i = 0; i < cedents.GetSize(); ++i) {
        const Cedent* pCedent = static_cast<const Cedent*>(cedents.GetAt(i));
        if (pCedent->GetLiterals().GetSize() > 0) {
            return pCedent->GetLiteralAt(0);
        }
    }
    return static_cast<Literal*>(nullptr);
}

// The literal object that wraps the record, found through its partial cedent; null when either is missing.
template <class Cedent, class LiteralRecord>
auto* FindLiteralSettingsByRecord(const CSortOVSettingsOrderArray& cedents, const LiteralRecord* pRecord) {
    using Literal = std::remove_pointer_t<decltype(std::declval<const Cedent&>().GetLiteralAt(0))>;
    if (pRecord == nullptr) {
        return static_cast<Literal*>(nullptr);
    }
    for (int i = 0; i < cedents.GetSize(); ++i) {
        const Cedent* pCedent = static_cast<const Cedent*>(cedents.GetAt(i));
        if (pCedent->GetRecord() == pRecord->m_pCedent) {
            return static_cast<Literal*>(FindWrapByDBObject(pCedent->GetLiterals(), pRecord));
        }
    }
    return static_cast<Literal*>(nullptr);
}
