#pragma once

#include "base/StringArrays.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The HTML templates of the documentation and of the web pages: a line whose whole text (blanks
// around it ignored, case too) is a placeholder becomes the placeholder's lines as they are; every
// other line is copied without its surrounding blanks.

struct SDocPlaceholder {
    std::string_view name;
    CExtStringArray lines;
};

// Changes a trimmed line in place before the placeholders are tried; answers whether it did, and
// such a line is then copied as it became.
using DocLineRewrite = std::function<bool(std::string& line)>;

void ExpandDocTemplate(const CExtStringArray& templateLines, const std::vector<SDocPlaceholder>& placeholders,
                       CExtStringArray& page, const DocLineRewrite& rewrite = {});

// Reads the template, expands it and writes the page; false when either file fails.
bool WriteDocPage(const std::string& templatePath, const std::string& pagePath,
                  const std::vector<SDocPlaceholder>& placeholders);
