#pragma once

// The reading rules that every section reader of the PMML import follows: whole numbers always read, decimal
// numbers may fail, code-table words select the first row whose key name, short name or name matches, and the
// program's own values sit in "Extension" elements keyed by their "name".

#include <cstdint>
#include <string>
#include <string_view>

class CDBObjectList;
class CXMLUzel;

// The leading whole number after blanks and tabs; 0 without digits; what follows is ignored.
long ReadWholeNumber(std::string_view text);
// A length bound from the child's text; an empty text leaves the bound as it was.
void ReadLength(const CXMLUzel& setting, std::string_view element, std::int32_t& nLength);
// The decimal number (a comma counts as the point, an empty text is 0); false when more than blanks follow it,
// the value read up to there standing even then.
bool ReadDecimalNumber(std::string text, double& value);
// The first row of the code table of the current metabase whose key name, short name or name is the text (case
// ignored); null when none is.
CDBObjectList* FindCodeRowByName(std::string_view strTableName, std::string_view text);
template <class Row> Row* FindCodeRowByNameAs(std::string_view strTableName, std::string_view text) {
    return dynamic_cast<Row*>(FindCodeRowByName(strTableName, text));
}
// The child "Extension" whose "name" is the key (case ignored), or null.
const CXMLUzel* FindExtension(const CXMLUzel& parent, std::string_view key);
// That extension's "value"; empty when there is none.
std::string ExtensionValue(const CXMLUzel& parent, std::string_view key);
// The child of the element name whose "id" is the identifier (case ignored), or null.
const CXMLUzel* FindSettingByID(const CXMLUzel& settings, std::string_view element, std::string_view id);
