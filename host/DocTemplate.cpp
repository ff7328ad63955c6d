/*
 * Turns a template into a page line by line, replacing placeholder lines with prepared ones;
 * WriteDocPage wraps this between loading the template and saving the page, and writes nothing if
 * the template cannot be loaded.
 */
#include "host/DocTemplate.h"

#include "base/TextFiles.h"
#include "base/Texts.h"

#include <algorithm>

void ExpandDocTemplate(const CExtStringArray& templateLines, const std::vector<SDocPlaceholder>& placeholders,
                       CExtStringArray& page, const DocLineRewrite& rewrite) {
    for (int index = 0; index < templateLines.GetSize(); ++index) {
        std::string line(TrimChars(templateLines[index], " \t"));
        // The empty default rewrite must be tested before it is called. A rewritten line skips the
        // placeholder search, even if it now equals a placeholder's name.
        if (!rewrite || !rewrite(line)) {
            const auto found = std::find_if(placeholders.begin(), placeholders.end(), [&](const SDocPlaceholder& p) {
                return CompareNoCase(p.name, line) == 0;
            });
            // The first match wins, and a placeholder without lines removes its line from the
            // page.
            if (found != placeholders.end()) {
                for (int at = 0; at < found->lines.GetSize(); ++at)
                    page.Add(found->lines[at]);
                continue;
            }
        }
        page.Add(line);
    }
}

bool WriteDocPage(const std::string& templatePath, const std::string& pagePath,
                  const std::vector<SDocPlaceholder>& placeholders) {
    CExtStringArray templateLines;
    if (!LoadTextFile(templatePath, templateLines))
        return false;
    CExtStringArray page;
    ExpandDocTemplate(templateLines, placeholders, page);
    return SaveTextFile(pagePath, page);
}
