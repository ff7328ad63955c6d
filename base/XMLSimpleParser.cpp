/*
 * Builds a node tree by recursive descent over a flattened copy of the document. ParseNodes walks
 * the content of one element and hands each text run or tag to ParseXMLUzel; ParseElement finds
 * the matching end tag first and then recurses into the slice before it. The views passed down
 * point into m_strDocument, which must stay unchanged during a parse, and pos moves past whatever
 * was consumed. The first step that answers false ends the whole parse.
 */
#include "base/XMLSimpleParser.h"

#include "base/AppLog.h"
#include "base/Html.h"
#include "base/StringArrays.h"
#include "base/Texts.h"
#include "base/XMLUzel.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <memory>

namespace {

constexpr std::string_view kRootName = "XML";

// Elements nest at most this deep: the parse recurses once per level, so a hostile document could
// otherwise exhaust the stack. Real task descriptions and map layers stay far below it.
constexpr int kMaxNestingDepth = 256;

__attribute__((format(printf, 1, 2))) std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The first call only measures and uses up its argument list, so it gets a copy. The second
    // may write size() + 1 bytes because its terminator falls on the string's own.
    va_list measure;
    va_copy(measure, args);
    const int nLength = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string text(nLength > 0 ? static_cast<std::size_t>(nLength) : 0, '\0');
    if (nLength > 0)
        std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    return text;
}

int Position(std::size_t pos) {
    return static_cast<int>(pos);
}

constexpr std::string_view kWhitespace = " \t\r\n";

// Testing for ' ' is enough, as PrepareDocument has turned tabs and line separators into blanks.
void SkipBlanks(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
}

// The whole document on one line: line ends become two blanks and tabs one, so that positions in
// messages are character indexes. Then every '<' moves right past the blanks after it and every '>'
// left past the blanks before it, so that tags begin and end without blanks inside.
std::string PrepareDocument(const CExtStringArray& lines) {
    std::string joined;
    for (int i = 0; i < lines.GetSize(); ++i) {
        joined += lines[i];
        joined += kLineSeparator;
    }
    std::string flat;
    flat.reserve(joined.size());
    for (std::size_t i = 0; i < joined.size(); ++i) {
        if (joined.compare(i, kLineSeparator.size(), kLineSeparator) == 0) {
            flat += "  ";
            ++i;
        } else {
            flat += joined[i] == '\t' ? ' ' : joined[i];
        }
    }

    std::string opened;
    opened.reserve(flat.size());
    for (std::size_t i = 0; i < flat.size(); ++i) {
        if (flat[i] != '<') {
            opened += flat[i];
            continue;
        }
        // "<  a>" becomes "  <a>": the blanks are written before the bracket, so a tag's name
        // follows it directly and the length stays the same.
        std::size_t blanks = 0;
        while (i + 1 + blanks < flat.size() && flat[i + 1 + blanks] == ' ')
            ++blanks;
        opened.append(blanks, ' ');
        opened += '<';
        i += blanks;
    }

    std::string closed;
    closed.reserve(opened.size());
    for (char ch : opened) {
        if (ch != '>') {
            closed += ch;
            continue;
        }
        // "<a / >" becomes "<a /> ": blanks already copied are taken back and put behind the
        // bracket, which leaves the slash of an empty element as the last character before it.
        std::size_t blanks = 0;
        while (!closed.empty() && closed.back() == ' ') {
            closed.pop_back();
            ++blanks;
        }
        closed += '>';
        closed.append(blanks, ' ');
    }
    return closed;
}

} // namespace

CXMLSimpleParser::CXMLSimpleParser() = default;

// Defined here, where CXMLUzel is a complete type; the header only declares it, and the unique_ptr
// needs the full type to delete the root.
CXMLSimpleParser::~CXMLSimpleParser() = default;

bool CXMLSimpleParser::CreateRootUzel() {
    m_pRoot = std::make_unique<CXMLUzel>(this, nullptr, std::string(kRootName));
    return true;
}

bool CXMLSimpleParser::ParseLines(const CExtStringArray& lines) {
    // An existing root is kept, so a second parse adds its nodes to those of the first unless
    // CreateRootUzel or DeleteTree is called in between.
    if (!m_pRoot)
        CreateRootUzel();
    m_strDocument = PrepareDocument(lines);
    return ParseNodes(m_pRoot.get(), m_strDocument, 0);
}

CXMLUzel* CXMLSimpleParser::FindUzel(std::string_view path) const {
    return m_pRoot ? m_pRoot->GetChildren().FindByPath(path) : nullptr;
}

bool CXMLSimpleParser::DeleteTree() {
    m_pRoot.reset();
    return true;
}

bool CXMLSimpleParser::Fail(std::string message) {
    // Logged first, since the move below takes the message's content.
    WriteAppLog(message);
    m_strLastError = std::move(message);
    return false;
}

bool CXMLSimpleParser::ParseNodes(CXMLUzel* pUzel, std::string_view text, int nDepth) {
    std::size_t pos = 0;
    SkipBlanks(text, pos);
    // The loop ends because each successful step moves pos forward, to the next '<' or past a tag.
    // Blanks are skipped between steps, so mere spacing between two tags does not replace the
    // parent's text.
    while (pos < text.size()) {
        if (!ParseXMLUzel(pUzel, text, pos, nDepth))
            return false;
        SkipBlanks(text, pos);
    }
    return true;
}

bool CXMLSimpleParser::ParseXMLUzel(CXMLUzel* pParent, std::string_view text, std::size_t& pos, int nDepth) {
    if (text[pos] != '<') {
        // Text content: of several runs of text between child elements the last one stays.
        const std::size_t tagStart = std::min(text.find('<', pos), text.size());
        std::string content(TrimChars(text.substr(pos, tagStart - pos), kWhitespace));
        // Runs whatever SetDecoding says; that switch governs the decoding in the nodes' getters.
        DecodeHTML(content);
        pParent->SetText(std::move(content));
        pos = tagStart;
        return true;
    }
    ++pos;
    if (pos >= text.size())
        return Fail(Format("CXMLSimpleParser::ParseXMLUzel - tag name not found (%d)", Position(pos)));
    if (text[pos] == '!') {
        ++pos;
        if (pos >= text.size())
            return Fail(Format("CXMLSimpleParser::ParseXMLUzel - unknown tag type (%d)", Position(pos)));
        if (text[pos] == '-')
            return SkipToTagEnd(text, pos, '-');
        // A bracket section is passed over up to "]>", so the content of CDATA does not reach the
        // tree.
        if (text[pos] == '[')
            return SkipToTagEnd(text, pos, ']');
        // A DOCTYPE or another declaration: this reader does not handle them.
        return false;
    }
    if (text[pos] == '?')
        return SkipToTagEnd(text, pos, '?');
    return ParseElement(pParent, text, pos, nDepth);
}

bool CXMLSimpleParser::ParseElement(CXMLUzel* pParent, std::string_view text, std::size_t& pos, int nDepth) {
    // In "<a/>" the name stops at the slash, which then forms the attribute text "/" and marks the
    // element as empty below.
    const std::size_t nameEnd = std::min(text.find_first_of(" />", pos), text.size());
    // A stray end tag also fails here: its slash stands at pos, so the name is empty.
    if (nameEnd == pos)
        return Fail(Format("CXMLSimpleParser::ReadTextTagName - name not found (%d)", Position(pos)));
    const std::string name(text.substr(pos, nameEnd - pos));
    // The node gets its serial number here, before any of its content is read, so serials follow
    // the order of the start tags.
    CXMLUzel* pUzel = pParent->AddChild(name);
    pos = nameEnd;

    const std::size_t tagEnd = text.find('>', pos);
    if (tagEnd == std::string_view::npos)
        return Fail(Format("CXMLSimpleParser::ReadTextTillTagEnd - tag end not found (%d)", Position(pos)));
    std::string_view atributes = text.substr(pos, tagEnd - pos);
    pos = tagEnd + 1;
    const bool bEmpty = !atributes.empty() && atributes.back() == '/';
    if (bEmpty)
        atributes.remove_suffix(1);
    if (!ParseAtributes(pUzel, atributes))
        return false;
    if (bEmpty)
        return true;

    // The content ends at the first end tag that closes as many plain start tags of the same name
    // ("<name>", without attributes) as lie before it, plus this element's own.
    const std::string startTag = "<" + name + ">";
    const std::string endTag = "</" + name + ">";
    const std::size_t contentStart = pos;
    std::size_t searchFrom = pos;
    // For "<a><a>x</a>y</a>" the outer element begins with 1. The first end tag has one "<a>"
    // before it, so the count goes to 2 and back to 1; the second has no new one and brings it to
    // 0.
    int nOpen = 1;
    for (;;) {
        const std::size_t endTagPos = text.find(endTag, searchFrom);
        if (endTagPos == std::string_view::npos)
            return Fail(Format("CXMLSimpleParser::ReadTextTillTagNameEnd - tag end not found (%d, %s)",
                               Position(contentStart), name.c_str()));
        // Cut only at its end, so positions found in it hold for text as well. Each round starts
        // at searchFrom, which keeps start tags from being counted twice.
        const std::string_view between = text.substr(0, endTagPos);
        for (std::size_t s = between.find(startTag, searchFrom); s != std::string_view::npos;
             s = between.find(startTag, s + startTag.size()))
            ++nOpen;
        searchFrom = endTagPos + endTag.size();
        if (--nOpen == 0) {
            pos = searchFrom;
            break;
        }
    }
    // Elements directly under the root have nDepth 0, so one with separate start and end tags is
    // refused from nDepth 255 on. An empty element has returned above and causes no recursion.
    if (nDepth + 1 >= kMaxNestingDepth)
        return Fail(Format("CXMLSimpleParser::ParseXMLUzel - elements nested too deep (%d, %s)", Position(contentStart),
                           name.c_str()));
    // pos already stands behind the end tag, where the caller continues; the slice leaves that tag
    // out, so ParseNodes stops at the end of the content.
    const std::size_t contentEnd = pos - endTag.size();
    return ParseNodes(pUzel, text.substr(contentStart, contentEnd - contentStart), nDepth + 1);
}

bool CXMLSimpleParser::ParseAtributes(CXMLUzel* pUzel, std::string_view text) {
    std::size_t pos = 0;
    SkipBlanks(text, pos);
    while (pos < text.size()) {
        if (!ParseXMLAtribut(pUzel, text, pos))
            return false;
        SkipBlanks(text, pos);
    }
    return true;
}

bool CXMLSimpleParser::ParseXMLAtribut(CXMLUzel* pUzel, std::string_view text, std::size_t& pos) {
    const std::size_t equals = std::min(text.find('=', pos), text.size());
    if (equals == pos)
        return Fail(Format("CXMLSimpleParser::ReadTextAtributName - name not found (%d)", Position(pos)));
    const std::string name(TrimChars(text.substr(pos, equals - pos), kWhitespace));

    // Without an equals sign there is nowhere to look for a value, and the attribute fails like
    // one without quotes.
    const std::size_t valueStart =
        equals < text.size() ? text.find_first_of("\"'", equals + 1) : std::string_view::npos;
    if (valueStart == std::string_view::npos)
        return Fail(Format("CXMLSimpleParser::ParseXMLAtribut - value start not found (%d)", Position(equals)));
    // The value ends at the kind of quote that opened it, so the other kind may stand inside:
    // "it's" is read whole.
    const std::size_t valueEnd = text.find(text[valueStart], valueStart + 1);
    if (valueEnd == std::string_view::npos)
        return Fail(Format("CXMLSimpleParser::ParseXMLAtribut - value end not found (%d)", Position(valueStart + 1)));

    std::string value(text.substr(valueStart + 1, valueEnd - valueStart - 1));
    // Decoded only once both ends are known, so an encoded quote cannot end the value early.
    DecodeHTML(value);
    pUzel->AddAtribut(name, std::move(value));
    pos = valueEnd + 1;
    return true;
}

bool CXMLSimpleParser::SkipToTagEnd(std::string_view text, std::size_t& pos, char ch) {
    const char tagEnd[] = {ch, '>'};
    // The array has no terminating null, hence the explicit length of 2.
    const std::size_t found = text.find(std::string_view(tagEnd, 2), pos);
    if (found == std::string_view::npos)
        return Fail(Format("CXMLSimpleParser::SkipToTagEnd - tag end not found (%d, '%c>')", Position(pos), ch));
    pos = found + 2;
    return true;
}
