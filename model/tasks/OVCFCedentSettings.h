#pragma once

// The attributes whose histograms a CF or SDCF task describes: its CF partial cedents, each a named group of
// literals, and the literals, one attribute each, whose categories are the histogram's columns. Both twin one
// settings record each; the partial cedents belong to their task, the literals to their partial cedent.

#include "model/tasks/OVSettingsOrder.h"
#include "persist/codes/CodeTableClasses.h"
#include "persist/data/SortDBRecordArray.h"

#include <string>
#include <string_view>

class CDBCFCedentSettings;
class CDBCFLiteralSettings;
class COutputASCII;
class COVAttribute;
class COVDataTable;
class COVTaskCF;

class COVCFLiteralSettings;

class COVCFCedentSettings : public COVSettingsOrder {
public:
    // A new partial cedent of the task; order -1 after the last of all the task's CF partial cedents, whatever
    // their cedent types. Not stored.
    COVCFCedentSettings(COVTaskCF* pTask, CDBCedentType* pCedentType, long nIDOffset, const std::string& strName,
                        long nOrder);
    // Of a loaded record; InitFromDB attaches it and loads its literals.
    COVCFCedentSettings(COVTaskCF* pTask, CDBCFCedentSettings* pRecord);

    // Its literals, last first, then itself.
    bool Delete() override;
    bool InitFromDB() override;
    // "CFLiteralSettings": the literals.
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;

    CDBCFCedentSettings* GetRecord() const;
    COVTaskCF* GetTask() const { return m_pTask; }
    CSortOVSettingsOrderArray& GetLiterals() { return m_literals; }
    const CSortOVSettingsOrderArray& GetLiterals() const { return m_literals; }
    COVCFLiteralSettings* GetLiteralAt(int nIndex) const;
    // Case counts; false when the name is the same.
    bool SetCedentSettingsName(const std::string& strName);

private:
    COVTaskCF* m_pTask;
    CSortOVSettingsOrderArray m_literals;
};

class COVCFLiteralSettings : public COVSettingsOrder {
public:
    // A new literal of the partial cedent on the attribute (or none); order -1 after the last one. Not stored.
    COVCFLiteralSettings(COVCFCedentSettings* pCedent, COVAttribute* pAttribute, long nOrder);
    // Of a loaded record: the attribute is the model's that wraps the record's.
    COVCFLiteralSettings(COVCFCedentSettings* pCedent, CDBCFLiteralSettings* pRecord);

    // Into (out of) its partial cedent's literals; its attribute and the attribute's data column count as used by
    // the task meanwhile.
    void Attach() override;
    void Detach() override;
    bool InitFromDB() override;
    // The default's, and the attribute.
    bool GetReferencedObjects(CExtObArray& objects) override;
    // An empty name or "Name": "Age( 5 categories)", "?" without an attribute; else a column of the record.
    bool GetParam(std::string& strText, std::string_view strName) override;

    CDBCFLiteralSettings* GetRecord() const;
    COVCFCedentSettings* GetCedent() const { return m_pCedent; }
    COVAttribute* GetAttribute() const { return m_pAttribute; }

    // Keyed: the change "Attribute" with the attribute's name.
    void SetLiteralAttribute(COVAttribute* pAttribute);
    // Takes the attribute of the same name in the other data table and stores the literal. A missing one is
    // reported as a line of the output at indent 2, and the literal stays as it was.
    bool MoveToDataTable(const COVDataTable* pDataTable, COutputASCII& output);

private:
    COVCFCedentSettings* m_pCedent;
    COVAttribute* m_pAttribute = nullptr;
};

// The first literal of the first partial cedent that has literals, or null.
COVCFLiteralSettings* FindFirstCFLiteral(const CSortOVSettingsOrderArray& cedents);
// The literal object that wraps the record, found through its partial cedent; null when either is missing.
COVCFLiteralSettings* FindCedentSettingsByRecord(const CSortOVSettingsOrderArray& cedents,
                                                 const CDBCFLiteralSettings* pRecord);
