// Feeds arbitrary bytes to the PMML import's reading of a file (and, before a form feed, of its alias file): the
// file is read, rewritten by the aliases and parsed, and then every section is walked the way the section readers
// walk it, with their reading rules for numbers, extensions and the references from cedents to partial cedents,
// literals and their basic settings. Nothing may crash, hang, leak or read out of bounds, and every failure must
// come with its text.

#include "base/XMLSimpleParser.h"
#include "base/XMLUzel.h"
#include "fuzz/FuzzFiles.h"
#include "import/pmml/PMMLDocument.h"
#include "import/pmml/PMMLReading.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Both names are relative, so the files land in the current folder and each input overwrites the
// one before. Two fuzzing processes need separate folders, or one would read what the other wrote.
constexpr const char* kDocumentPath = "pmml_reader_fuzz.pmml";
constexpr const char* kAliasPath = "pmml_reader_fuzz.alias";

// The value and the success flag are dropped: a refused number is a normal outcome here, and only
// the reading itself is under test.
void ReadWhole(std::string_view text) {
    long value = 0;
    (void)ReadWholeNumber(text, value);
}

// Tries each name both as an attribute and as a child element, and each text both as a whole and
// as a decimal number, so callers need not know which form a section reader expects. One name
// costs four readings, so the six names of AutoDiscretize cost twenty-four.
void ReadNumbers(const CXMLUzel& uzel, std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        ReadWhole(uzel.GetAtributValue(name));
        ReadWhole(uzel.GetChildText(name));
        double value = 0.0;
        (void)ReadDecimalNumber(uzel.GetAtributValue(name), value);
        (void)ReadDecimalNumber(uzel.GetChildText(name), value);
    }
}

// The walk parameter is a plain function pointer, so a lambda passed here cannot capture anything.
// Whatever a nested walk needs has to be reached from the element it is given, which is why the
// inner lambdas look up their own children.
void WalkChildren(const CXMLUzel& parent, std::string_view name, void (*walk)(const CXMLUzel&)) {
    CSortXMLUzelNameArray selected;
    selected.SelectByName(parent.GetChildren(), name);
    for (int i = 0; i < selected.GetSize(); ++i)
        walk(*selected.GetUzel(i));
}

// Called once for each Table. The two parts are independent: a table without a PrimaryKey still
// has its derived columns walked.
void WalkDatabaseDictionary(const CXMLUzel& table) {
    if (const CXMLUzel* pKey = table.GetChild("PrimaryKey"))
        WalkChildren(*pKey, "Column", [](const CXMLUzel& column) { ReadNumbers(column, {"primaryKeyPosition"}); });
    if (const CXMLUzel* pDerived = table.GetChild("DerivedColumns"))
        WalkChildren(*pDerived, "DerivedColumn", [](const CXMLUzel& column) {
            ReadNumbers(column, {"MCPosition", "MCLength", "geoXAttributeID", "geoYAttributeID", "geoThresholdValue"});
        });
}

// Goes through all the ways a field can be derived, one after another, without choosing between
// them. An input that carries AutoDiscretize, MapValues and Discretize together therefore has all
// three read.
void WalkDerivedField(const CXMLUzel& field) {
    (void)ExtensionValue(field, "ParentGroup");
    (void)ExtensionValue(field, "ShortName");
    if (const CXMLUzel* pAuto = field.GetChild("AutoDiscretize"))
        ReadNumbers(*pAuto, {"count", "frequencyMin", "frequencyMax", "from", "to", "length"});
    WalkChildren(field, "MapValues", [](const CXMLUzel& mapValues) {
        if (const CXMLUzel* pTable = mapValues.GetChild("InlineTable"))
            WalkChildren(*pTable, "row", [](const CXMLUzel& row) {
                // The column is fetched as an element because its raw text is wanted, so it needs
                // a null test; the field is asked for by its text alone.
                if (const CXMLUzel* pColumn = row.GetChild("column"))
                    (void)pColumn->GetRawText();
                (void)row.GetChildText("field");
            });
    });
    WalkChildren(field, "Discretize", [](const CXMLUzel& discretize) {
        WalkChildren(discretize, "DiscretizeBin", [](const CXMLUzel& bin) {
            if (const CXMLUzel* pInterval = bin.GetChild("Interval"))
                ReadNumbers(*pInterval, {"leftMargin", "rightMargin"});
        });
    });
}

// The chain of one cedent element: its DBA setting, the partial cedents' and the literals' DBA settings, and
// each literal's BBA setting with its coefficient.
void WalkCedent(const CXMLUzel& taskSetting, std::string_view element) {
    // DBASettings serves three levels of the chain (cedent, partial cedent, literal), while
    // BBASettings serves only the last step, from a literal to its basic setting.
    const CXMLUzel* pDBA = taskSetting.GetChild("DBASettings");
    const CXMLUzel* pBBA = taskSetting.GetChild("BBASettings");
    const CXMLUzel* pCedent =
        pDBA != nullptr ? FindSettingByID(*pDBA, "DBASetting", taskSetting.GetChildText(element)) : nullptr;
    // A null pDBA leaves pCedent null too, so this test also covers the *pDBA lookups in the loops
    // below. Without BBASettings the element is skipped whole, even when its cedent was found.
    if (pCedent == nullptr || pBBA == nullptr)
        return;
    ReadNumbers(*pCedent, {"MinimalLength", "MaximalLength"});
    CSortXMLUzelNameArray partials;
    partials.SelectByName(pCedent->GetChildren(), "BASettingRef");
    for (int p = 0; p < partials.GetSize(); ++p) {
        // The text of a reference is the ID of another DBASetting in the same list. The nesting is
        // fixed at three levels and nothing recurses, so circular references still end: a setting
        // with ID 5 that refers to 5 is read as cedent, as partial cedent and as literal, and then
        // the walk stops.
        const CXMLUzel* pPartial = FindSettingByID(*pDBA, "DBASetting", partials.GetUzel(p)->GetRawText());
        if (pPartial == nullptr)
            continue;
        ReadNumbers(*pPartial, {"MinimalLength", "MaximalLength"});
        CSortXMLUzelNameArray literals;
        literals.SelectByName(pPartial->GetChildren(), "BASettingRef");
        for (int l = 0; l < literals.GetSize(); ++l) {
            const CXMLUzel* pLiteral = FindSettingByID(*pDBA, "DBASetting", literals.GetUzel(l)->GetRawText());
            // An unresolved reference drops only its own branch; the remaining literals and
            // partial cedents are still walked.
            if (pLiteral == nullptr)
                continue;
            (void)pLiteral->GetChildText("LiteralType");
            (void)pLiteral->GetChildText("EquivalenceClass");
            // The same element name, BASettingRef, is looked up in the other list here: under a
            // literal it names a BBASetting, under a cedent or a partial cedent a DBASetting.
            const CXMLUzel* pSetting = FindSettingByID(*pBBA, "BBASetting", pLiteral->GetChildText("BASettingRef"));
            if (pSetting == nullptr)
                continue;
            if (const CXMLUzel* pCoefficient = pSetting->GetChild("Coefficient"))
                ReadNumbers(*pCoefficient, {"MinimalLength", "MaximalLength"});
        }
    }
}

void WalkTaskModel(const CXMLUzel& model) {
    // Everything below hangs on TaskSetting, so a model without one is left at once. The
    // extension, the measures and the cedents after it do not depend on one another.
    const CXMLUzel* pTaskSetting = model.GetChild("TaskSetting");
    if (pTaskSetting == nullptr)
        return;
    if (const CXMLUzel* pExtension = FindExtension(*pTaskSetting, "Orveda"))
        ReadNumbers(*pExtension, {"HypothesesCountMax"});
    if (const CXMLUzel* pMeasures = pTaskSetting->GetChild("InterestMeasureSetting"))
        WalkChildren(*pMeasures, "InterestMeasureThreshold", [](const CXMLUzel& measure) {
            double value = 0.0;
            if (const CXMLUzel* pThreshold = measure.GetChild("Threshold"))
                (void)ReadDecimalNumber(pThreshold->GetRawText(), value);
            ReadNumbers(measure, {"SignificanceLevel"});
            if (const CXMLUzel* pOrder = FindExtension(measure, "Order"))
                ReadWhole(pOrder->GetText());
        });
    // Every model is asked for all eight element names, whatever task it describes, so one input
    // can exercise several cedent chains.
    for (const std::string_view element :
         {"CedentSetting", "AntecedentSetting", "ConsequentSetting", "ConditionSetting", "FirstSetSetting",
          "SecondSetSetting", "AntecedentVarSetting", "ConsequentVarSetting"})
        WalkCedent(*pTaskSetting, element);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return QuietFuzzing();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string alias;
    // Only the first form feed splits the input: "a\fb\fc" gives the alias file "a" and the
    // document "b\fc". With no form feed the alias path stays empty, so an alias file left on disk
    // by an earlier input is not passed on.
    if (const std::size_t feed = input.find('\f'); feed != std::string_view::npos) {
        WriteFuzzFile(kAliasPath, input.substr(0, feed));
        alias = kAliasPath;
        input = input.substr(feed + 1);
    }
    // The document has to be written before the load, which takes paths and not bytes.
    WriteFuzzFile(kDocumentPath, input);
    CXMLSimpleParser parser;
    std::string error;
    if (!LoadPMMLDocument(kDocumentPath, alias, parser, error)) {
        // A refusal without a text breaks the reader's contract, so the process is stopped and the
        // fuzzer keeps the input. A refusal with a text is an ordinary result and ends the run.
        if (error.empty())
            __builtin_trap();
        return 0;
    }
    // From here each section is optional and looked up by its own path, so a missing one does not
    // keep the later ones from being walked.
    if (const CXMLUzel* pHeader = parser.FindUzel("PMML/Header"))
        (void)ExtensionValue(*pHeader, "dataset");
    if (const CXMLUzel* pBuildTask = parser.FindUzel("PMML/MiningBuildTask"))
        if (const CXMLUzel* pDictionary = FindExtension(*pBuildTask, "DatabaseDictionary"))
            WalkChildren(*pDictionary, "Table", WalkDatabaseDictionary);
    if (const CXMLUzel* pDictionary = parser.FindUzel("PMML/DataDictionary"))
        WalkChildren(*pDictionary, "DataField",
                     [](const CXMLUzel& field) { ReadWhole(ExtensionValue(field, "PrimaryKeyPosition")); });
    if (const CXMLUzel* pDictionary = parser.FindUzel("PMML/TransformationDictionary"))
        WalkChildren(*pDictionary, "DerivedField", WalkDerivedField);
    if (const CXMLUzel* pModel = parser.FindUzel("PMML/guha:AssociationModel"))
        WalkTaskModel(*pModel);
    return 0;
}
