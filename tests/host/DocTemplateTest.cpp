/*
 * Checks which lines of a page template ExpandDocTemplate replaces. Lines and Vector convert
 * between plain lists and CExtStringArray, so the whole page is compared at once and a failure
 * prints both versions.
 */
#include "host/DocTemplate.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

CExtStringArray Lines(std::initializer_list<std::string> texts) {
    CExtStringArray lines;
    for (const std::string& text : texts)
        lines.Add(text);
    return lines;
}

std::vector<std::string> Vector(const CExtStringArray& lines) {
    std::vector<std::string> result;
    for (int index = 0; index < lines.GetSize(); ++index)
        result.push_back(lines[index]);
    return result;
}

} // namespace

TEST(DocTemplateTest, OnlyALineThatIsWhollyAPlaceholderIsReplaced) {
    // "@@Namespace" matches despite its capital and the blanks around it; "x @@namespace" does
    // not, as it has other text.
    const CExtStringArray page = Lines({"\t<h1>", "  @@Namespace \t", "x @@namespace", "@@namespaces", "@@other",
                                        "@@namespace</h1>", ""});
    // One name begins with the other, so a match by prefix would wrongly put the namespace lines
    // in place of "@@namespaces".
    const std::vector<SDocPlaceholder> placeholders = {{"@@namespace", Lines({"  ov.metabase", "second"})},
                                                       {"@@namespaces", {}}};
    CExtStringArray out;
    ExpandDocTemplate(page, placeholders, out);
    // The placeholder's own lines are kept as they are; the template's lose their blanks; an empty
    // replacement removes the line.
    EXPECT_EQ(Vector(out), (std::vector<std::string>{"<h1>", "  ov.metabase", "second", "x @@namespace", "@@other",
                                                     "@@namespace</h1>", ""}));
}
