#pragma once

// The attributes a decision tree of an ETree task splits on and the class it predicts: its ETree partial cedents
// (the attribute cedents and the class cedents), and their literals, one attribute each. A literal uses either
// every category of its attribute or one chosen category against all the others, and keeps the categories it
// uses in a list.

#include "model/OVCategory.h"
#include "model/OVCategoryKinds.h"
#include "model/tasks/OVCedentSettingsOf.h"
#include "persist/tasks/DBETMCSettings.h"

#include <memory>
#include <string>
#include <string_view>

class COVTaskET;
class COVETLiteralSettings;

class COVETCedentSettings
    : public COVCedentSettingsOf<COVETCedentSettings, COVTaskET, CDBETCedentSettings, COVETLiteralSettings> {
public:
    using COVCedentSettingsOf::COVCedentSettingsOf;

    // "ETLiteralSettings": the literals.
    bool GetArray(CExtObArray*& pArray, std::string_view strName) override;
};

class COVETLiteralSettings : public COVLiteralSettingsOf<COVETCedentSettings, CDBETLiteralSettings> {
public:
    // A new literal of the partial cedent on the attribute (or none), without a chosen category; order -1 after
    // the last one. Not stored.
    COVETLiteralSettings(COVETCedentSettings* pCedent, COVAttribute* pAttribute,
                         CDBAttributeBinarizeType* pBinarizeType, long nOrder);
    // Of a loaded record: the chosen category is the attribute's category that the record names; InitFromDB
    // works out the categories used.
    COVETLiteralSettings(COVETCedentSettings* pCedent, CDBETLiteralSettings* pRecord);

    // "" and "Name": the display text; "IsOneCategory": the yes or no text of a chosen category; else a column.
    bool GetParam(std::string& strText, std::string_view strName) override;
    bool InitFromDB() override;

    // The category (or none) the literal sets against all the others; nothing when it is the same.
    void SetCategory(COVCategory* pCategory);
    // "Sex( female)" with a chosen category, "Sex( 2 categories)" without, "?" without an attribute.
    std::string GetDisplayText() const;

    COVCategory* GetCategory() const { return m_pCategory; }
    // The chosen category and its complement, or every category of the attribute, or none.
    const CSortOVCategoryOrderArray& GetCategories() const { return m_categories; }

protected:
    void OnAttributeChanged() override { RecomputeCategories(); }

private:
    void RecomputeCategories();

    COVCategory* m_pCategory = nullptr;
    CSortOVCategoryOrderArray m_categories;
    // Built for the chosen category, kept until the next one replaces it; the list, which refers to it, does not
    // own it.
    std::unique_ptr<COVCategoryAllOthers> m_pComplement;
};

// Puts every distinct attribute of the literals, in list order, into the non-owning output; true when it is not
// empty.
bool CollectETLiteralAttributes(const CSortOVSettingsOrderArray& literals, CExtObArray& attributes);
