#pragma once

#include "base/StringArrays.h"

#include <string>

// The example scripts of a folder as the lines of the documentation's examples page: for every "*.lua" file, in
// name order, a heading, the text of its leading comment lines and the whole script.
CExtStringArray ExampleScriptsHtml(const std::string& folder);
