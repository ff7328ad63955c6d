#pragma once

// A PMML file as the import reads it: its lines, rewritten by the alias file, parsed into one tree. Each step
// answers the coded text of its failure; the file is input from elsewhere, so one far larger than any real one is
// refused before it is read.

#include <string>

class CExtStringArray;
class CXMLSimpleParser;

// The alias file's lines from the second on: the replacement, a tab, the text to replace (anything after a second
// tab ignored); each replaces every occurrence in every line, case-sensitive, left to right, later lines working on
// the result of earlier ones. False, with the error text, when the alias file cannot be read.
bool ApplyAliasFile(CExtStringArray& lines, const std::string& pathNameAlias, std::string& strError);
// The source file through the alias file (none when its path is empty) into the parser's new tree. False, with
// the error text, when the file cannot be read, the alias file fails or the text does not parse.
bool LoadPMMLDocument(const std::string& pathNameSrc, const std::string& pathNameAlias, CXMLSimpleParser& parser,
                      std::string& strError);
