#pragma once

// The reading rules that every section reader of the PMML import follows: whole numbers fail only when too large for
// their column, decimal numbers may fail,
// code-table words select the first row whose key name, short name or name matches, and the program's own values sit in
// "Extension" elements keyed by their "name".

#include <cstdint>
#include <string>
#include <string_view>

class CDBObjectList;
class CXMLSimpleParser;
class CXMLUzel;

// A whole number: white space skipped, then an optional sign and the decimal digits that follow; anything after the
// digits is ignored ("2x" and "2.7" read 2) and a text without digits reads 0. False, the value left as it was, only
// for digits beyond the range of a long: a number wrapped into the range would be another number.
bool ReadWholeNumber(std::string_view text, long& value);
// The same for a 32-bit column: false also when the number does not fit one.
bool ReadWholeNumber32(std::string_view text, std::int32_t& value);
// Whether the decimal number of the text, read as below, is one a column can hold: infinities and NaN are not.
bool DecimalNumberFits(std::string text);
// The decimal number (a comma counts as the point, an empty text is 0); false when more than blanks follow it,
// the value read up to there standing even then, and false with 0 for a number no column can hold.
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
// The task model of the local name ("AssociationModel") under "PMML": the first child so named under a prefix
// of the program's extension namespace, whatever the prefix. A prefix counts unless it is declared for the
// namespace of PMML itself (the default one), whose elements of the same names are other models.
const CXMLUzel* FindTaskModel(const CXMLSimpleParser& parser, std::string_view localName);
// Whether the element is such a task model of the local name.
bool IsTaskModelElement(const CXMLUzel& element, std::string_view localName);
