/*
 * Checks the XML parser by feeding it lines and comparing the resulting tree, written out as one
 * short text, together with the last error. Documents go through a line splitter first, because
 * the parser takes an array of lines. The tables hold well-formed and malformed input; the tests
 * after them cover how long an error message lives, the nesting limit and the life of the root.
 * Expected error texts contain positions, so a change in how the parser counts shows up here.
 */
#include "base/XMLSimpleParser.h"

#include "base/StringArrays.h"
#include "base/XMLUzel.h"
#include "tests/base/TempAppLog.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// An empty text gives no lines, and a line end at the very end adds no empty last line.
CExtStringArray SplitLines(std::string_view text) {
    CExtStringArray lines;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        lines.Add(std::string(text.substr(0, newline)));
        // The case without a line end must be handled apart: npos + 1 wraps to 0, and the loop
        // would take the same text forever.
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
    }
    return lines;
}

// The tree as stored, without decoding: name[attribute=value ...]'text'(children in array order).
std::string Dump(const CXMLUzel& uzel) {
    // Raw name and raw text are used so that entities the parser left in place stay visible; the
    // getters could decode them again. A node a with attribute x=1, text t and child b comes out
    // as a[x=1]'t'(b).
    std::string dump = uzel.GetRawName();
    const CSortXMLAtributNameArray& atributes = uzel.GetAtributes();
    if (!atributes.IsEmpty()) {
        dump += "[";
        for (int i = 0; i < atributes.GetSize(); ++i)
            dump += (i > 0 ? " " : "") + atributes.GetAtribut(i)->GetName() + "=" + atributes.GetAtribut(i)->GetValue();
        dump += "]";
    }
    if (!uzel.GetRawText().empty())
        dump += "'" + uzel.GetRawText() + "'";
    const CSortXMLUzelNameArray& children = uzel.GetChildren();
    if (!children.IsEmpty()) {
        dump += "(";
        for (int i = 0; i < children.GetSize(); ++i)
            dump += (i > 0 ? " " : "") + Dump(*children.GetUzel(i));
        dump += ")";
    }
    return dump;
}

// Builds the given number of start tags followed by as many end tags, with no text between them.
std::string Nested(const char* name, int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += std::string("<") + name + ">";
    for (int i = 0; i < depth; ++i)
        text += std::string("</") + name + ">";
    return text;
}

// Failures are logged: the log goes to a temporary folder.
class XMLSimpleParserTest : public TempAppLogTest {};

// One row of either table. A successful row has an empty error, but so can a failing one, so the
// result and the message are compared separately.
struct ParseCase {
    const char* name;
    // A std::string rather than a char pointer, so that the binary case can contain a zero byte;
    // its length is given explicitly because the literal would otherwise end there.
    std::string document;
    bool parsed;
    // The root's tree; on failure what was made before it.
    std::string tree;
    std::string error;
};

} // namespace

TEST_F(XMLSimpleParserTest, ParsesWellFormedDocuments) {
    // Later text replaces earlier text of the same element: x, a child, then y leaves only y.
    // Between the two indented lines stand three blanks, two added for the line end and one for
    // the tab, while blanks at either end of the text are dropped.
    const ParseCase cases[] = {
        {"declaration and comment", "<?xml version=\"1.0\"?>\n<!-- made by hand -->\n<a/>", true, "XML(a)", ""},
        {"text, an empty child and more text", "<a>x<b/>y</a>", true, "XML(a'y'(b))", ""},
        {"attributes in either quote", "<a p=\"it's\" q='say \"hi\"'/>", true, "XML(a[p=it's q=say \"hi\"])", ""},
        {"entities decoded once when stored", "<a p=\"1 &amp;amp; 2\">&lt;b&gt; &amp;amp;</a>", true,
         "XML(a[p=1 &amp; 2]'<b> &amp;')", ""},
        {"nested plain start tags of one name", "<b><b>in</b></b>", true, "XML(b(b'in'))", ""},
        {"blanks inside tags", "< a  x = \"1\" >t< /a >", true, "XML(a[x=1]'t')", ""},
        {"line ends and tabs become blanks", "<a>\n\tline one\n\tline two\n</a>", true, "XML(a'line one   line two')",
         ""},
        {"CDATA is skipped", "<a><![CDATA[x]]></a>", true, "XML(a)", ""},
        {"children by name, then document order", "<r><b n='1'/><a/><B n='2'/></r>", true, "XML(r(a b[n=1] B[n=2]))",
         ""},
        {"an empty document", "", true, "XML", ""},
        {"a blank document", "  \n\t\n", true, "XML", ""},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        CXMLSimpleParser parser;
        // The root exists before parsing, so even an empty document gives the tree XML.
        ASSERT_TRUE(parser.CreateRootUzel());
        EXPECT_EQ(parser.ParseLines(SplitLines(c.document)), c.parsed);
        EXPECT_EQ(Dump(*parser.GetRoot()), c.tree);
        EXPECT_EQ(parser.GetLastError(), c.error);
    }
}

TEST_F(XMLSimpleParserTest, MalformedDocumentsFailCleanly) {
    // Positions in attribute messages count within the tag: in b c='1' d=2 the d stands at 8,
    // though at 13 in the document. In the nested case the outer element ends at the first end
    // tag, which leaves the inner one without its own; 9 is the length of the inner start tag.
    const ParseCase cases[] = {
        {"a DOCTYPE fails without a message", "<!DOCTYPE kml>\n<kml/>", false, "XML", ""},
        {"a start tag with attributes is not counted as nested", "<a x=\"1\"><a y=\"2\"></a></a>", false,
         "XML(a[x=1](a[y=2]))", "CXMLSimpleParser::ReadTextTillTagNameEnd - tag end not found (9, a)"},
        {"an end tag must repeat the case", "<a></A>", false, "XML(a)",
         "CXMLSimpleParser::ReadTextTillTagNameEnd - tag end not found (3, a)"},
        {"an unclosed element", "<a>text", false, "XML(a)",
         "CXMLSimpleParser::ReadTextTillTagNameEnd - tag end not found (3, a)"},
        {"an unfinished start tag", "<a", false, "XML(a)",
         "CXMLSimpleParser::ReadTextTillTagEnd - tag end not found (2)"},
        {"a lone '<'", "<", false, "XML", "CXMLSimpleParser::ParseXMLUzel - tag name not found (3)"},
        {"a '<!' at the end of a content", "<a><!</a>", false, "XML(a)",
         "CXMLSimpleParser::ParseXMLUzel - unknown tag type (2)"},
        {"an unfinished comment", "<a><!-- x</a>", false, "XML(a)",
         "CXMLSimpleParser::SkipToTagEnd - tag end not found (2, '->')"},
        {"an unfinished declaration", "<?xml", false, "XML",
         "CXMLSimpleParser::SkipToTagEnd - tag end not found (1, '?>')"},
        {"an end tag without a start", "</a>", false, "XML", "CXMLSimpleParser::ReadTextTagName - name not found (1)"},
        {"an attribute without a name", "<a =\"1\"/>", false, "XML(a)",
         "CXMLSimpleParser::ReadTextAtributName - name not found (1)"},
        {"an attribute without a value", "<a x/>", false, "XML(a)",
         "CXMLSimpleParser::ParseXMLAtribut - value start not found (2)"},
        {"an attribute value without quotes", "<a x=1/>", false, "XML(a)",
         "CXMLSimpleParser::ParseXMLAtribut - value start not found (2)"},
        {"an unterminated attribute value", "<a x=\"1/>", false, "XML(a)",
         "CXMLSimpleParser::ParseXMLAtribut - value end not found (4)"},
        {"what came before the fault stays", "<a/><b c='1' d=2/>", false, "XML(a b[c=1])",
         "CXMLSimpleParser::ParseXMLAtribut - value start not found (8)"},
        {"binary bytes", std::string("\x01<\xff\0>", 5), false, std::string("XML'\x01'(\xff") + '\0' + ")",
         "CXMLSimpleParser::ReadTextTillTagNameEnd - tag end not found (5, \xff)"},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        CXMLSimpleParser parser;
        ASSERT_TRUE(parser.CreateRootUzel());
        EXPECT_EQ(parser.ParseLines(SplitLines(c.document)), c.parsed);
        // The tree is compared after a failure too, since the nodes made before the fault are
        // kept.
        EXPECT_EQ(Dump(*parser.GetRoot()), c.tree);
        EXPECT_EQ(parser.GetLastError(), c.error);
    }
}

TEST_F(XMLSimpleParserTest, FailuresAreLoggedAndKeptUntilTheNextOne) {
    CXMLSimpleParser parser;
    parser.CreateRootUzel();
    EXPECT_FALSE(parser.ParseLines(SplitLines("<a>")));
    // A declaration fails without a message of its own, so the previous one stays.
    EXPECT_FALSE(parser.ParseLines(SplitLines("<!DOCTYPE a>")));
    EXPECT_EQ(parser.GetLastError(), "CXMLSimpleParser::ReadTextTillTagNameEnd - tag end not found (3, a)");
    // The leading tab shows that the message follows the date stamp directly, and the closing line
    // end that nothing is appended to it.
    EXPECT_NE(
        m_folder.ReadFile("app.log").find("\tCXMLSimpleParser::ReadTextTillTagNameEnd - tag end not found (3, a)\n"),
        std::string::npos);
}

TEST_F(XMLSimpleParserTest, DeepNestingIsRefusedInsteadOfExhaustingTheStack) {
    CXMLSimpleParser parser;
    parser.CreateRootUzel();
    // A depth of 200 is accepted and 5000 is refused; the test leaves open where between them the
    // limit lies.
    EXPECT_TRUE(parser.ParseLines(SplitLines(Nested("d", 200))));
    EXPECT_NE(parser.FindUzel("d/d/d/d/d"), nullptr);

    parser.CreateRootUzel();
    EXPECT_FALSE(parser.ParseLines(SplitLines(Nested("d", 5000))));
    // Only a part of the message is compared, so its remaining wording can change without breaking
    // the test.
    EXPECT_NE(parser.GetLastError().find("nested too deep"), std::string::npos);
}

TEST_F(XMLSimpleParserTest, TheRootHoldsTheDocumentUntilTheTreeIsDeleted) {
    CXMLSimpleParser parser;
    // With no root yet the search returns null instead of failing.
    EXPECT_EQ(parser.FindUzel("a"), nullptr);
    // Parsing without a root first makes one.
    EXPECT_TRUE(parser.ParseLines(SplitLines("<a/>")));
    ASSERT_NE(parser.GetRoot(), nullptr);
    // The root is a node of the parser's own, named XML, that has the document's elements as
    // children; it accounts for the name XML at the start of each expected tree above.
    EXPECT_EQ(parser.GetRoot()->GetName(), "XML");
    EXPECT_EQ(parser.GetRoot()->GetParent(), nullptr);
    EXPECT_EQ(parser.FindUzel("a")->GetParent(), parser.GetRoot());
    // The document is kept as one text with two blanks after the line, the same two that appear
    // between joined lines in the table of well-formed documents.
    EXPECT_EQ(parser.GetDocumentText(), "<a/>  ");

    EXPECT_TRUE(parser.DeleteTree());
    // Deleting the tree removes the root as well, so a search finds nothing, just as before the
    // first parse.
    EXPECT_EQ(parser.GetRoot(), nullptr);
    EXPECT_EQ(parser.FindUzel("a"), nullptr);
}
