/*
 * Checks searching and reading in a parsed tree: by path, by child name and by attribute value.
 * Each test gets a newly parsed document from the fixture and works mostly below its Document
 * node. Names are compared without regard to case, and children are kept sorted by name. Entities
 * are decoded in two stages, once by the parser and again by the getters, so many in the sample
 * are escaped twice.
 */
#include "base/XMLUzel.h"

#include "base/StringArrays.h"
#include "base/XMLSimpleParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A small map layer: elements whose names differ in case, repeated names, attributes with entities.
class XMLUzelTest : public ::testing::Test {
protected:
    // Follow one text through: amp;amp; after an ampersand is stored as amp; after an ampersand,
    // and the getter turns that into the bare ampersand. The numeric reference in the first
    // Placemark is stored as it stands, and the getter decodes it.
    void SetUp() override {
        CExtStringArray lines;
        for (const char* line : {
                 "<kml>",
                 "  <Document>",
                 "    <name>Regions &amp;amp; towns</name>",
                 "    <Placemark id='p1' kind='town'><name>Br&#225;no</name></Placemark>",
                 "    <placemark id='P2' kind='a&amp;amp;b'><name>Second</name></placemark>",
                 "    <Placemark id='p3' ID='x'><name>Third</name></Placemark>",
                 "    <Folder/>",
                 "    <Data key='Pop'>120 &amp;amp;lt; 200</Data>",
                 "  </Document>",
                 "</kml>",
             })
            lines.Add(line);
        m_parser.CreateRootUzel();
        // A failed assertion in SetUp keeps the test body from running, so the tests can use the
        // document pointer without checking it.
        ASSERT_TRUE(m_parser.ParseLines(lines));
        m_pDocument = m_parser.FindUzel("kml/Document");
        ASSERT_NE(m_pDocument, nullptr);
    }

    // Gives name:id for each node in array order; a node without an id ends in a bare colon.
    static std::vector<std::string> Ids(const CSortXMLUzelNameArray& uzels) {
        std::vector<std::string> ids;
        for (int i = 0; i < uzels.GetSize(); ++i)
            ids.push_back(uzels.GetUzel(i)->GetName() + ":" + uzels.GetUzel(i)->GetAtributValue("id"));
        return ids;
    }

    CXMLSimpleParser m_parser;
    // Points into the tree held by the parser, so it is valid only as long as that tree.
    CXMLUzel* m_pDocument = nullptr;
};

} // namespace

TEST_F(XMLUzelTest, FindsNodesByPath) {
    struct Case {
        const char* path;
        const CXMLUzel* found;
    };
    // One slash at the end is ignored, but a leading or doubled slash makes an empty step, which
    // matches no node.
    const Case cases[] = {
        {"kml/Document", m_pDocument},
        {"kml/Document/", m_pDocument},
        {"KML/document", m_pDocument},
        {"kml/Document/Folder", m_pDocument->GetChild("Folder")},
        {"kml/Missing", nullptr},
        {"kml//Document", nullptr},
        {"/kml", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(m_parser.FindUzel(c.path), c.found);
    }
    // Needed because the Folder row above would also pass if both searches returned null.
    EXPECT_NE(m_pDocument->GetChild("Folder"), nullptr);
}

TEST_F(XMLUzelTest, ChildrenOfOneNameKeepDocumentOrderWhateverTheirCase) {
    // Sorted by name without case, so name stands between Folder and Placemark; the three
    // placemarks compare equal and keep their document order.
    EXPECT_EQ(Ids(m_pDocument->GetChildren()),
              (std::vector<std::string>{"Data:", "Folder:", "name:", "Placemark:p1", "placemark:P2", "Placemark:p3"}));
    EXPECT_EQ(m_pDocument->GetChild("PLACEMARK")->GetAtributValue("id"), "p1");

    CSortXMLUzelNameArray selected;
    EXPECT_TRUE(selected.SelectByName(m_pDocument->GetChildren(), "placemark"));
    // The selection only refers to the nodes; they still belong to the tree.
    EXPECT_FALSE(selected.IsOwning());
    EXPECT_EQ(Ids(selected), (std::vector<std::string>{"Placemark:p1", "placemark:P2", "Placemark:p3"}));
    // What the array held before stays in front.
    EXPECT_TRUE(selected.SelectByName(m_pDocument->GetChildren(), "folder"));
    EXPECT_EQ(selected.GetSize(), 4);
    EXPECT_EQ(selected.GetUzel(3)->GetName(), "Folder");

    CSortXMLUzelNameArray none;
    EXPECT_FALSE(none.SelectByName(m_pDocument->GetChildren(), "Style"));
}

TEST_F(XMLUzelTest, GettersDecodeOnceMoreWhileTheFlagIsOn) {
    // Stored with "&amp;" decoded once: "Regions &amp; towns".
    EXPECT_EQ(m_pDocument->GetChild("name")->GetText(), "Regions & towns");
    EXPECT_EQ(m_pDocument->GetChildText("name"), "Regions & towns");
    EXPECT_EQ(m_pDocument->GetChild("Placemark")->GetChildText("name"), "Bráno");
    EXPECT_EQ(m_pDocument->GetChildText("missing"), "");
    // The lower-case name does not pick the element spelled that way: the first in document order
    // wins, which is p1 with the kind town.
    EXPECT_EQ(m_pDocument->GetChild("placemark")->GetAtributValue("kind"), "town");
    EXPECT_EQ(m_pDocument->GetChild("Folder")->GetAtributValue("kind"), "");

    // Set on the parser after parsing, the flag still changes what the existing nodes return.
    m_parser.SetDecoding(false);
    EXPECT_EQ(m_pDocument->GetChild("name")->GetText(), "Regions &amp; towns");
    EXPECT_EQ(m_pDocument->GetChild("Placemark")->GetChildText("name"), "Br&#225;no");
}

TEST_F(XMLUzelTest, FindsChildrenByAStoredAttributeValue) {
    struct Case {
        const char* name;
        const char* atribut;
        const char* value;
        const char* text;
    };
    // An empty text in the last column means that no node should be found.
    const Case cases[] = {
        {"PLACEMARK", "ID", "p2", "Second"},
        // The value compared is the stored one, not decoded again.
        {"Placemark", "kind", "a&amp;b", "Second"},
        {"Placemark", "kind", "a&b", ""},
        // Every attribute of the name counts, not only the first.
        {"Placemark", "id", "x", "Third"},
        {"Folder", "id", "p1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.atribut + "=" + c.value);
        const CXMLUzel* pFound = m_pDocument->FindChildByAtribut(c.name, c.atribut, c.value);
        EXPECT_EQ(pFound != nullptr, *c.text != '\0');
        EXPECT_EQ(pFound != nullptr ? pFound->GetChildText("name") : "", c.text);
    }
    // Stored as "120 &amp;lt; 200", the text is decoded by the getter and once more.
    EXPECT_EQ(m_pDocument->GetChildTextByAtribut("data", "KEY", "pop"), "120 < 200");
    // No Data element has that key, so the text is empty rather than an error.
    EXPECT_EQ(m_pDocument->GetChildTextByAtribut("data", "key", "Area"), "");
}
