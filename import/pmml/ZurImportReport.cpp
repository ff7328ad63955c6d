// What an import tells the application log besides its errors: each model, field or column of the file that it
// passes over, with the reason, and at the end what it imported, so that a file of which nothing was taken is seen
// at once for what it is.

#include "import/pmml/ZurImport.h"

#include "import/pmml/PMMLReading.h"

#include "base/AppLog.h"
#include "base/Texts.h"
#include "base/XMLSimpleParser.h"
#include "base/XMLUzel.h"
#include "model/OVAttribute.h"
#include "model/OVDataColumn.h"
#include "model/OVTask.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace {

// The children of <PMML> that are no model.
constexpr std::string_view kDocumentSections[] = {"Header", "MiningBuildTask", "DataDictionary",
                                                  "TransformationDictionary", "Extension"};

std::string LocalName(const std::string& strName) {
    const std::size_t colon = strName.find(':');
    return colon == std::string::npos ? strName : strName.substr(colon + 1);
}

bool IsOneOf(const std::string& strName, std::span<const std::string_view> names) {
    return std::any_of(names.begin(), names.end(),
                       [&strName](std::string_view name) { return CompareNoCase(strName, name) == 0; });
}

// "<element> 'name'", or the element alone when it has no name.
std::string ElementText(const CXMLUzel& element, std::string_view nameAttribute) {
    const std::string strName = element.GetAtributValue(nameAttribute);
    return "<" + element.GetName() + ">" + (strName.empty() ? std::string() : " '" + strName + "'");
}

// "3 attributes (A, B, C)"; the names only where there are some.
std::string CountedList(const std::vector<std::string>& names, const char* singular, const char* plural) {
    std::string text = std::to_string(names.size()) + " " + (names.size() == 1 ? singular : plural);
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? " (" : ", ") + names[i] + (i + 1 == names.size() ? ")" : "");
    return text;
}

} // namespace

void CZurImport::NotePassedOver(const std::string& strWhat, const std::string& strReason) {
    WriteAppLog("ZurImport - passed over " + strWhat + ": " + strReason);
}

bool CZurImport::PassOverField(const CXMLUzel& field, const std::string& strError) {
    RecordError(strError);
    NotePassedOver(ElementText(field, "name"), strError);
    return false;
}

void CZurImport::NotePassedOverModels(const CXMLSimpleParser& parser, std::span<const std::string_view> readerModels,
                                      std::span<const CXMLUzel* const> taken) {
    const CXMLUzel* pPMML = parser.FindUzel("PMML");
    if (pPMML == nullptr)
        return;
    const CSortXMLUzelNameArray& children = pPMML->GetChildren();
    for (int i = 0; i < children.GetSize(); ++i) {
        const CXMLUzel& child = *children.GetUzel(i);
        const std::string strLocal = LocalName(child.GetName());
        if (IsOneOf(strLocal, kDocumentSections) || std::find(taken.begin(), taken.end(), &child) != taken.end())
            continue;
        std::string strReason = "the program has no reader for this kind of model";
        if (IsOneOf(strLocal, readerModels)) {
            if (IsTaskModelElement(child, strLocal))
                strReason = taken.empty() ? "this import reads no task models"
                                          : "only the first <" + strLocal + "> of a file is read";
            else
                strReason = "a task model is read only under a prefix bound to a namespace other than the "
                            "document's own, as <t:" +
                            strLocal + " xmlns:t=\"...\">";
        }
        NotePassedOver(ElementText(child, "modelName"), strReason);
    }
}

void CZurImport::LogImported(const std::string& pathNameSrc) const {
    std::vector<std::string> tasks;
    std::vector<std::string> attributes;
    std::vector<std::string> columns;
    for (COVObject* pObject : m_created) {
        if (const auto* pTask = dynamic_cast<const COVTask*>(pObject))
            tasks.push_back(pTask->GetName());
        else if (const auto* pAttribute = dynamic_cast<const COVAttribute*>(pObject))
            attributes.push_back(pAttribute->GetName() + ": " +
                                 std::to_string(pAttribute->GetCategories().GetSize()) + " categories");
        else if (const auto* pColumn = dynamic_cast<const COVDataColumn*>(pObject))
            columns.push_back(pColumn->GetName());
    }
    WriteAppLog("ZurImport - imported from '" + pathNameSrc + "': " + CountedList(tasks, "task", "tasks") + ", " +
                CountedList(attributes, "attribute", "attributes") + ", " +
                CountedList(columns, "column", "columns"));
}
