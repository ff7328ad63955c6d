// The transformation dictionary of a PMML file: each derived field becomes an attribute over a column of the data
// table, in an attribute group, with categories made automatically from the column's values or listed one by one
// (enumerations from inline tables, intervals from discretize bins). Most errors skip one field, row or bin and
// the reading goes on.

#include "import/pmml/PMMLModelLookups.h"
#include "import/pmml/PMMLReading.h"
#include "import/pmml/ZurImport.h"

#include "base/LongArray.h"
#include "base/Numbers.h"
#include "base/ProgressService.h"
#include "base/Texts.h"
#include "base/TimeLog.h"
#include "base/XMLSimpleParser.h"
#include "base/XMLUzel.h"
#include "model/OVAttribute.h"
#include "model/OVAttributeGroup.h"
#include "model/OVCategoryKinds.h"
#include "model/OVDataTable.h"
#include "model/OVInterval.h"
#include "model/OVMetabase.h"
#include "model/OVValue.h"
#include "model/OVValueArray.h"
#include "persist/DBMessageText.h"

#include <memory>

namespace {

constexpr long kBracketSharp = 1;
constexpr long kBracketRound = 2;
// The most categories or intervals that automatic creation is asked for.
constexpr long kMaxAutoCount = 100000;

// A flag of "AutoDiscretize": absent or empty counts as set.
bool ReadAutoFlag(const CXMLUzel& autoDiscretize, std::string_view name) {
    const std::string text = autoDiscretize.GetAtributValue(name);
    return text.empty() || CZurImport::IsYes(text);
}

// A bound of the intervals: a value of the column's type when the text is a decimal number, else none.
std::unique_ptr<COVValue> ReadAutoBound(const CXMLUzel& autoDiscretize, std::string_view name,
                                        const CDBValueSubType* pSubType) {
    std::string text = autoDiscretize.GetAtributValue(name);
    double value = 0.0;
    // The reading turns a decimal comma into the point that the value's own reading expects.
    if (text.empty() || !TextToDouble(text, value))
        return nullptr;
    return std::unique_ptr<COVValue>(CreateValueFromText(pSubType, text));
}

// The work on one derived field: its attribute and what its categories report.
class CDerivedFieldReader {
public:
    CDerivedFieldReader(CZurImport& importer, COVAttribute& attribute) : m_importer(importer), m_attribute(attribute) {}

    // Automatic categories; a value list that cannot be loaded is recorded and the attribute keeps none. False
    // when a count or frequency is no whole number: the reader stops.
    bool CreateAutoCategories(const CXMLUzel& autoDiscretize);
    // False when a category cannot be stored: the reader stops.
    bool CreateEnumCategories(const CSortXMLUzelNameArray& mapValues);
    bool CreateIntervalCategories(const CSortXMLUzelNameArray& discretizes);

private:
    // The whole number of the attribute of "AutoDiscretize", the default when it is empty; false, the error
    // recorded, when it is no whole number.
    bool ReadAutoWhole(const CXMLUzel& autoDiscretize, const char* name, long nDefault, long& value);
    // The "count" of intervals so read, at most the most that automatic creation is asked for.
    bool ReadAutoCount(const CXMLUzel& autoDiscretize, long nDefault, int& nCount);
    bool ReadRow(const CXMLUzel& row);
    bool ReadBin(const CXMLUzel& bin);
    // The attribute's category of the name when it is of the kind, or a new one of the kind, stored, when the
    // attribute has none of the name. Null after a recorded error: with bGoOn cleared when the new category could
    // not be stored (the reader stops), with it set when the name belongs to a category of another kind (the row or
    // bin is skipped).
    template <class Kind>
    Kind* TakeCategory(const std::string& strName, Kind* (*makeNew)(COVAttribute*, const std::string&, std::int32_t),
                       const char* wrongKindText, bool& bGoOn);

    CZurImport& m_importer;
    COVAttribute& m_attribute;
};

bool CDerivedFieldReader::ReadAutoWhole(const CXMLUzel& autoDiscretize, const char* name, long nDefault, long& value) {
    const std::string text = autoDiscretize.GetAtributValue(name);
    value = nDefault;
    return text.empty() || m_importer.ReadWhole(name, text, value);
}

bool CDerivedFieldReader::ReadAutoCount(const CXMLUzel& autoDiscretize, long nDefault, int& nCount) {
    long value = 0;
    if (!ReadAutoWhole(autoDiscretize, "count", nDefault, value))
        return false;
    nCount = static_cast<int>(std::min(value, kMaxAutoCount));
    return true;
}

bool CDerivedFieldReader::CreateAutoCategories(const CXMLUzel& autoDiscretize) {
    CSortOVValueArray values;
    CLongArray frequencies;
    bool bIncomplete = false;
    if (!m_attribute.LoadDistinctValues(values, frequencies, false, bIncomplete)) {
        m_importer.RecordError(
            FillMessage("(TransformationDictionary.100) ZurImport.Attribute - error loading values for attribute '%s'",
                        {m_attribute.GetName()}));
        return true;
    }
    // The category creation takes its given names separated by "|".
    std::string strNames = autoDiscretize.GetAtributValue("categoryNames");
    ReplaceAll(strNames, ";", "|");
    const std::string strType = autoDiscretize.GetAtributValue("type");
    const CDBValueSubType* pSubType = m_attribute.GetValueSubType();
    if (strType.empty() || CompareNoCase(strType, "Enumeration") == 0) {
        long nCount = 0;
        long nMin = 0;
        long nMax = 0;
        if (!ReadAutoWhole(autoDiscretize, "count", 1000, nCount) ||
            !ReadAutoWhole(autoDiscretize, "frequencyMin", 1, nMin) ||
            !ReadAutoWhole(autoDiscretize, "frequencyMax", 0, nMax))
            return false;
        bool bOthers = ReadAutoFlag(autoDiscretize, "categoryOthers");
        if (nCount > kMaxAutoCount) {
            nCount = kMaxAutoCount;
            bOthers = true;
        }
        m_attribute.CreateCategoriesEnum(values, frequencies, bIncomplete, strNames, static_cast<int>(nCount), nMin,
                                         nMax, bOthers);
    } else if (CompareNoCase(strType, "Equidistant") == 0) {
        const std::unique_ptr<COVValue> pFrom = ReadAutoBound(autoDiscretize, "from", pSubType);
        const std::unique_ptr<COVValue> pTo = ReadAutoBound(autoDiscretize, "to", pSubType);
        std::string strLength = autoDiscretize.GetAtributValue("length");
        double dLength = 0.0;
        if (!strLength.empty() && !ReadDecimalNumber(strLength, dLength))
            dLength = 10.0;
        int nCount = 0;
        if (IsDoubleZero(dLength) && !ReadAutoCount(autoDiscretize, 3, nCount))
            return false;
        m_attribute.CreateCategoriesIntDist(values, bIncomplete, pFrom.get(), pTo.get(), dLength, nCount,
                                            ReadAutoFlag(autoDiscretize, "closeLeft"),
                                            ReadAutoFlag(autoDiscretize, "mnemonicNames"), strNames);
    } else if (CompareNoCase(strType, "Equifrequency") == 0) {
        const std::unique_ptr<COVValue> pFrom = ReadAutoBound(autoDiscretize, "from", pSubType);
        const std::unique_ptr<COVValue> pTo = ReadAutoBound(autoDiscretize, "to", pSubType);
        int nCount = 0;
        if (!ReadAutoCount(autoDiscretize, 3, nCount))
            return false;
        m_attribute.CreateCategoriesIntFreq(values, frequencies, bIncomplete, pFrom.get(), pTo.get(), nCount, 0, 0,
                                            false, ReadAutoFlag(autoDiscretize, "mnemonicNames"), strNames);
    }
    return true;
}

template <class Kind>
Kind* CDerivedFieldReader::TakeCategory(const std::string& strName,
                                        Kind* (*makeNew)(COVAttribute*, const std::string&, std::int32_t),
                                        const char* wrongKindText, bool& bGoOn) {
    COVCategory* pFound = FindAttributeCategory(m_attribute, strName);
    if (pFound != nullptr) {
        Kind* pCategory = dynamic_cast<Kind*>(pFound);
        if (pCategory == nullptr)
            m_importer.RecordError(FillMessage(wrongKindText, {strName, m_attribute.GetName()}));
        return pCategory;
    }
    Kind* pCategory = makeNew(&m_attribute, strName, -1);
    if (pCategory->Insert())
        return pCategory;
    delete pCategory;
    bGoOn = m_importer.RecordError(
        FillMessage("(TransformationDictionary.102) ZurImport.Attribute - error category '%s'", {strName}));
    return nullptr;
}

bool CDerivedFieldReader::CreateEnumCategories(const CSortXMLUzelNameArray& mapValues) {
    CProgressLevel progress("Creating categories of type enumeration", mapValues.GetSize());
    for (int i = 0; i < mapValues.GetSize(); ++i) {
        if (CheckUserBreak())
            return false;
        if (const CXMLUzel* pTable = mapValues.GetUzel(i)->GetChild("InlineTable")) {
            CSortXMLUzelNameArray rows;
            rows.SelectByName(pTable->GetChildren(), "row");
            for (int r = 0; r < rows.GetSize(); ++r)
                if (!ReadRow(*rows.GetUzel(r)))
                    return false;
        }
        progress.Step();
    }
    return true;
}

bool CDerivedFieldReader::ReadRow(const CXMLUzel& row) {
    const CXMLUzel* pField = row.GetChild("field");
    const CXMLUzel* pColumn = row.GetChild("column");
    if (pField == nullptr || pColumn == nullptr)
        return !m_importer.RecordError(FillMessage(
            "(TransformationDictionary.008) ZurImport.Category.Enum - field and/or column name not found (%s)",
            {row.GetName()}));
    const std::string strName = pField->GetText();
    // The value is taken as the file holds it, without a further decoding of entities.
    const std::string& strValue = pColumn->GetRawText();
    std::unique_ptr<COVValue> pValue(CreateValueFromText(m_attribute.GetValueSubType(), strValue));
    if (!pValue)
        return !m_importer.RecordError(FillMessage(
            "(TransformationDictionary.009) ZurImport.Category.Enum - error parsing category value (%s, %s)",
            {strName, strValue}));
    bool bGoOn = true;
    COVCategoryEnum* pCategory =
        TakeCategory(strName, &COVCategoryEnum::COVCategoryEnumNew,
                     "(TransformationDictionary.010) ZurImport.Category.Enum - category '%s' is not type of "
                     "Enumeration (%s)",
                     bGoOn);
    if (pCategory == nullptr)
        return bGoOn;
    int nIndex = 0;
    if (pCategory->GetValues().FindValue(*pValue, nIndex))
        return true;
    pCategory->AddValue(pValue.get());
    // Once listed, the value belongs to the category.
    if (pCategory->GetValues().Find(pValue.get()) >= 0)
        pValue.release();
    return m_importer.StoreChanges(*pCategory, "category", pCategory->GetName());
}

bool CDerivedFieldReader::CreateIntervalCategories(const CSortXMLUzelNameArray& discretizes) {
    CProgressLevel progress("Creating categories of type interval", discretizes.GetSize());
    for (int i = 0; i < discretizes.GetSize(); ++i) {
        if (CheckUserBreak())
            return false;
        CSortXMLUzelNameArray bins;
        bins.SelectByName(discretizes.GetUzel(i)->GetChildren(), "DiscretizeBin");
        for (int b = 0; b < bins.GetSize(); ++b)
            if (!ReadBin(*bins.GetUzel(b)))
                return false;
        progress.Step();
    }
    return true;
}

bool CDerivedFieldReader::ReadBin(const CXMLUzel& bin) {
    const CXMLUzel* pInterval = bin.GetChild("Interval");
    if (pInterval == nullptr)
        return !m_importer.RecordError(FillMessage(
            "(TransformationDictionary.011) ZurImport.Category.Interval - interval definition not found (%s)",
            {bin.GetName()}));
    const std::string strName = bin.GetAtributValue("binValue");
    const std::string strLeft = pInterval->GetAtributValue("leftMargin");
    const std::string strRight = pInterval->GetAtributValue("rightMargin");
    std::unique_ptr<COVValue> pFrom(CreateValueFromText(m_attribute.GetValueSubType(), strLeft));
    std::unique_ptr<COVValue> pTo(CreateValueFromText(m_attribute.GetValueSubType(), strRight));
    if (!pFrom || !pTo)
        return !m_importer.RecordError(FillMessage("(TransformationDictionary.012) ZurImport.Category.Interval - "
                                                   "error parsing interval boundaries values (%s, %s, %s)",
                                                   {pInterval->GetName(), strLeft, strRight}));
    const std::string strClosure = pInterval->GetAtributValue("closure");
    const long nLeft = TextStartsWithNoCase(strClosure, "open") ? kBracketRound : kBracketSharp;
    const long nRight = TextEndsWithNoCase(strClosure, "Open") ? kBracketRound : kBracketSharp;

    bool bGoOn = true;
    COVCategoryInterval* pCategory =
        TakeCategory(strName, &COVCategoryInterval::COVCategoryIntervalNew,
                     "(TransformationDictionary.013) ZurImport.Category.Enum - category '%s' is not type of "
                     "Interval (%s)",
                     bGoOn);
    if (pCategory == nullptr)
        return bGoOn;
    COVInterval* pNew = COVInterval::COVIntervalNew(pCategory, pFrom.release(), pTo.release());
    pNew->SetLeftBracket(nLeft);
    pNew->SetRightBracket(nRight);
    if (!pNew->Insert()) {
        const std::string strText = pNew->GetText();
        delete pNew;
        return m_importer.RecordError(FillMessage(
            "(TransformationDictionary.103) ZurImport.Attribute - error creating interval '%s'", {strText}));
    }
    return true;
}

// "<A>, <B>": the elements the field holds, for the log of a field passed over.
std::string ChildElementsText(const CXMLUzel& field) {
    std::string text;
    const CSortXMLUzelNameArray& children = field.GetChildren();
    for (int i = 0; i < children.GetSize(); ++i)
        text += (i == 0 ? "<" : ", <") + children.GetUzel(i)->GetName() + ">";
    return text.empty() ? "no element" : text;
}

} // namespace

bool CZurImport::ImportTransformationDictionary(const CXMLSimpleParser& parser, bool bRequired,
                                                COVDataTable* pDataTable) {
    CProgressLevel progress("Transformation Dictionary", 1);
    const CXMLUzel* pDataDictionary = parser.FindUzel("PMML/DataDictionary");
    if (pDataDictionary == nullptr)
        return !bRequired ||
               RecordError(
                   "(TransformationDictionary.001) ZurImport.TransformationDictionary - no DataDictionary found");
    const CTimeLogScope timeLog("Transformation Dictionary", true);
    const CXMLUzel* pDictionary = parser.FindUzel("PMML/TransformationDictionary");
    if (pDictionary == nullptr)
        return !bRequired || RecordError("(TransformationDictionary.002) ZurImport.TransformationDictionary - no "
                                         "TransformationDictionary found");
    CSortXMLUzelNameArray fields;
    if (!fields.SelectByName(pDictionary->GetChildren(), "DerivedField"))
        return true;
    CProgressLevel attributes("Importing attributes", fields.GetSize());
    for (int i = 0; i < fields.GetSize(); ++i) {
        if (CheckUserBreak())
            return false;
        const CXMLUzel& field = *fields.GetUzel(i);
        const std::string strName = field.GetAtributValue("name");
        if (strName.empty() || g_OVMetabase.GetAttributes().FindName(strName) != nullptr) {
            PassOverField(field, FillMessage("(TransformationDictionary.003) ZurImport.Attribute - no attribute name "
                                             "found or the name already exists ('%s', '%s')",
                                             {field.GetName(), strName}));
            continue;
        }
        CProgressLevel creating("Creating attribute: " + strName, 1);
        if (field.GetChildren().GetSize() == 0 && field.GetRawText().empty()) {
            PassOverField(field, FillMessage("(TransformationDictionary.004) ZurImport.Attribute - attribute "
                                             "definition is empty (%s)",
                                             {field.GetName()}));
            continue;
        }
        std::string strColumn;
        if (const CXMLUzel* pDiscretize = field.GetChild("Discretize")) {
            strColumn = pDiscretize->GetAtributValue("field");
        } else if (const CXMLUzel* pMapValues = field.GetChild("MapValues")) {
            const CXMLUzel* pPair = pMapValues->GetChild("FieldColumnPair");
            if (pPair == nullptr) {
                PassOverField(field, FillMessage("(TransformationDictionary.005) ZurImport.Attribute - database "
                                                 "column name not found (%s)",
                                                 {pMapValues->GetName()}));
                continue;
            }
            strColumn = pPair->GetAtributValue("field");
        }
        if (pDataDictionary->FindChildByAtribut("DataField", "name", strColumn) == nullptr) {
            const std::string strError = FillMessage(
                "(TransformationDictionary.006) ZurImport.Attribute - datafield name not found (%s)", {strColumn});
            RecordError(strError);
            NotePassedOver("<DerivedField> '" + strName + "'",
                           strColumn.empty() ? "it names no column (a column is read from <Discretize field=\"...\"> or "
                                               "<MapValues><FieldColumnPair field=\"...\">); it holds " +
                                                   ChildElementsText(field)
                                             : strError);
            continue;
        }
        auto* pColumn = static_cast<COVDataColumn*>(pDataTable->GetColumns().FindName(strColumn));
        if (pColumn == nullptr) {
            PassOverField(field, FillMessage("(TransformationDictionary.007) ZurImport.Attribute - column '%s' not "
                                             "found in the data matrix '%s'",
                                             {strColumn, pDataTable->GetName()}));
            continue;
        }

        CSortOVAttributeGroupNameArray& groups = g_OVMetabase.GetAttributeGroups();
        COVAttributeGroup* pGroup = groups.GetRootGroup();
        if (FindExtension(field, "ParentGroup") != nullptr) {
            const std::string strGroup = ExtensionValue(field, "ParentGroup");
            pGroup = static_cast<COVAttributeGroup*>(groups.FindName(strGroup));
            if (pGroup == nullptr) {
                pGroup = COVAttributeGroup::COVAttributeGroupNew(strGroup, groups.GetRootGroup());
                if (!pGroup->Insert()) {
                    const std::string strNewName = pGroup->GetName();
                    delete pGroup;
                    return RecordError(FillMessage(
                        "(TransformationDictionary.101) ZurImport.Attribute - error creating group of attributes '%s'",
                        {strNewName}));
                }
                NoteCreated(pGroup);
            }
        }
        const std::string strShortName =
            FindExtension(field, "ShortName") != nullptr ? ExtensionValue(field, "ShortName") : strName;

        auto* pAttribute = new COVAttributeColumn(pColumn, pGroup);
        if (!pAttribute->Insert()) {
            const std::string strProvisional = pAttribute->GetName();
            delete pAttribute;
            return RecordError(FillMessage("(TransformationDictionary.101) ZurImport.Attribute - error attribute '%s'",
                                           {strProvisional}));
        }
        NoteCreated(pAttribute);
        pAttribute->Rename(strName);
        pAttribute->SetShortName(strShortName);
        if (!StoreChanges(*pAttribute, "attribute", pAttribute->GetName()))
            return false;

        CDerivedFieldReader reader(*this, *pAttribute);
        if (const CXMLUzel* pAuto = field.GetChild("AutoDiscretize")) {
            if (!reader.CreateAutoCategories(*pAuto))
                return false;
        } else {
            CSortXMLUzelNameArray mapValues;
            mapValues.SelectByName(field.GetChildren(), "MapValues");
            CSortXMLUzelNameArray discretizes;
            discretizes.SelectByName(field.GetChildren(), "Discretize");
            const bool bRead = (mapValues.GetSize() == 0 || reader.CreateEnumCategories(mapValues)) &&
                               (discretizes.GetSize() == 0 || reader.CreateIntervalCategories(discretizes));
            // The attribute's overlap answer and cache follow its new categories.
            pAttribute->MarkChanged();
            if (!bRead)
                return false;
        }
        attributes.Step();
    }
    return true;
}
