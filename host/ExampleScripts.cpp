#include "host/ExampleScripts.h"

#include "base/FilePaths.h"
#include "base/Folders.h"
#include "base/Html.h"
#include "base/TextFiles.h"
#include "base/Texts.h"

namespace {

constexpr std::string_view kCommentMark = "--";

// The script's own introduction: its comment lines up to the first line of code or blank line, one paragraph.
std::string Introduction(const CExtStringArray& lines) {
    std::string text;
    for (int index = 0; index < lines.GetSize(); ++index) {
        const std::string_view line = lines[index];
        if (!line.starts_with(kCommentMark) || line.size() == kCommentMark.size())
            break;
        if (!text.empty())
            text += ' ';
        text += TrimChars(std::string(line.substr(kCommentMark.size())), " \t");
    }
    return text;
}

} // namespace

CExtStringArray ExampleScriptsHtml(const std::string& folder) {
    CExtStringArray html;
    CExtStringArray names;
    ListFiles(folder, "*.lua", names);
    for (int index = 0; index < names.GetSize(); ++index) {
        CExtStringArray lines;
        if (!LoadTextFile(AddTrailingBackslash(folder) + names[index], lines))
            continue;
        const std::string name = EncodeHTMLCopy(names[index]);
        html.Add("<h2 id=\"" + name + "\">" + name + "</h2>");
        html.Add("<p>" + EncodeHTMLCopy(Introduction(lines)) + "</p>");
        // The script keeps its indentation: the page takes the placeholder's lines as they are.
        html.Add("<pre class=\"example\">");
        for (int at = 0; at < lines.GetSize(); ++at)
            html.Add(EncodeHTMLCopy(lines[at]));
        html.Add("</pre>");
    }
    if (names.GetSize() == 0)
        html.Add("<p>No example scripts found in " + EncodeHTMLCopy(folder) + ".</p>");
    return html;
}
