#include "import/pmml/PMMLReading.h"

#include "base/Numbers.h"
#include "base/XMLUzel.h"

long ReadWholeNumber(std::string_view text) {
    long value = 0;
    TextToLong(text, value);
    return value;
}

void ReadLength(const CXMLUzel& setting, std::string_view element, std::int32_t& nLength) {
    const std::string text = setting.GetChildText(element);
    if (!text.empty())
        nLength = static_cast<std::int32_t>(ReadWholeNumber(text));
}

bool ReadDecimalNumber(std::string text, double& value) {
    value = 0.0;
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
