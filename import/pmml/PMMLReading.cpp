/*
 * Turns the text and elements of a parsed PMML tree into values the import can store. The number
 * readers build on each other: the 32-bit one narrows the result of the long one, and the decimal
 * one asks DecimalNumberFits before it accepts a value. The element lookups go through child
 * attributes, while task models are told apart by the namespace their prefix is declared for.
 */
#include "import/pmml/PMMLReading.h"

#include "base/Numbers.h"
#include "base/Texts.h"
#include "base/XMLSimpleParser.h"
#include "base/XMLUzel.h"

#include <algorithm>
#include <cmath>
#include <limits>

bool ReadWholeNumber(std::string_view text, long& value) {
    constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
    // A blank text gives npos, which the minimum turns into the text's size, so the index tests
    // below stay in range.
    std::size_t end = std::min(text.find_first_not_of(kWhiteSpace), text.size());
    if (end < text.size() && (text[end] == '-' || text[end] == '+'))
        ++end;
    const std::size_t firstDigit = end;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    long nRead = 0;
    // Without digits the conversion is skipped and nRead stays 0, so "-" reads 0. For " 12x" only
    // " 12" is converted.
    if (end > firstDigit && !TextToLong(text.substr(0, end), nRead))
        return false;
    value = nRead;
    return true;
}

bool ReadWholeNumber32(std::string_view text, std::int32_t& value) {
    long nRead = 0;
    // A long may be wider than 32 bits, so the range is tested before the cast could cut the
    // number; value is written only after both tests pass.
    if (!ReadWholeNumber(text, nRead) || nRead < std::numeric_limits<std::int32_t>::min() ||
        nRead > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(nRead);
    return true;
}

bool DecimalNumberFits(std::string text) {
    double value = 0.0;
    // The result is ignored on purpose: trailing text is no question of range, and only the value
    // read counts here.
    TextToDouble(text, value);
    return std::isfinite(value);
}

bool ReadDecimalNumber(std::string text, double& value) {
    value = 0.0;
    if (!DecimalNumberFits(text))
        return false;
    return TextToDouble(text, value);
}

const CXMLUzel* FindExtension(const CXMLUzel& parent, std::string_view key) {
    return parent.FindChildByAtribut("Extension", "name", key);
}

std::string ExtensionValue(const CXMLUzel& parent, std::string_view key) {
    const CXMLUzel* pExtension = FindExtension(parent, key);
    return pExtension != nullptr ? pExtension->GetAtributValue("value") : std::string();
}

const CXMLUzel* FindSettingByID(const CXMLUzel& settings, std::string_view element, std::string_view id) {
    return settings.FindChildByAtribut(element, "id", id);
}

namespace {

// The namespace that the attribute (a prefix's "xmlns:p" or the default "xmlns") declares on the element or the
// nearest ancestor that declares it; empty when none does.
std::string DeclaredNamespace(const CXMLUzel& element, const std::string& attribute) {
    // The innermost declaration wins, as XML scoping demands, so the walk stops at the first
    // element that has the attribute.
    for (const CXMLUzel* pAt = &element; pAt != nullptr; pAt = pAt->GetParent())
        if (pAt->GetAtributes().FindByName(attribute) != nullptr)
            return pAt->GetAtributValue(attribute);
    return std::string();
}

} // namespace

bool IsTaskModelElement(const CXMLUzel& element, std::string_view localName) {
    const std::string name = element.GetName();
    const std::size_t colon = name.find(':');
    if (colon == std::string::npos || colon == 0 || CompareNoCase(name.substr(colon + 1), localName) != 0)
        return false;
    const std::string strNamespace = DeclaredNamespace(element, "xmlns:" + name.substr(0, colon));
    // With xmlns="A" and xmlns:p="B", "p:ETreeModel" counts as a task model; with xmlns:p="A" it
    // does not. A prefix declared nowhere counts too.
    return strNamespace.empty() || strNamespace != DeclaredNamespace(element, "xmlns");
}

const CXMLUzel* FindTaskModel(const CXMLSimpleParser& parser, std::string_view localName) {
    const CXMLUzel* pPMML = parser.FindUzel("PMML");
    if (pPMML == nullptr)
        return nullptr;
    const CSortXMLUzelNameArray& children = pPMML->GetChildren();
    for (int i = 0; i < children.GetSize(); ++i)
        if (IsTaskModelElement(*children.GetUzel(i), localName))
            return children.GetUzel(i);
    return nullptr;
}
