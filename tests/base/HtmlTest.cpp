/*
 * Tests text conversions on accented strings: HTML escaping and its reversal, decoding of numeric
 * character references, and removal of Czech diacritics. Where a function has a copying and an
 * in-place variant, one table drives both, so the two must agree.
 */
#include "base/Html.h"
#include "base/Diacritics.h"

#include <gtest/gtest.h>

#include <string>

TEST(HtmlTest, EncodesEveryEscapedCharacter) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    const Case cases[] = {
        {"a & b", "a &amp; b"},
        {"&lt;", "&amp;lt;"},
        {"<p class=\"x\">it's</p>", "&lt;p class=&quot;x&quot;&gt;it&#39;s&lt;/p&gt;"},
        {"¬a ÷ b × c", "&#172;a &divide; b &times; c"},
        {"Žluťoučký kůň", "Žluťoučký kůň"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EncodeHTMLCopy(c.text), c.encoded);
        std::string text = c.text;
        EncodeHTML(text);
        EXPECT_EQ(text, c.encoded);
        // Decoding starts from the encoded result, so each row also checks the round trip, even
        // for text that already contains an entity.
        DecodeHTML(text);
        EXPECT_EQ(text, c.text);
    }
}

TEST(HtmlTest, DecodesTheAmpersandLast) {
    // Were the ampersand decoded first, &amp;lt; would become &lt; and then <, one level too far.
    std::string text = "&amp;lt; &lt; &amp;amp; &unknown; &";
    DecodeHTML(text);
    EXPECT_EQ(text, "&lt; < &amp; &unknown; &");
}

TEST(HtmlTest, DecodesReferencesOfTheCzechLettersOnly) {
    std::string text = "&#193;&#268;&#270;&#201;&#282;&#205;&#327;&#211;&#344;&#352;&#356;&#218;&#366;&#221;&#381;"
                       "&#225;&#269;&#271;&#233;&#283;&#237;&#328;&#243;&#345;&#353;&#357;&#250;&#367;&#253;&#382;";
    DecodeCharReferences(text);
    EXPECT_EQ(text, "ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽáčďéěíňóřšťúůýž");

    // Left untouched: references to other characters, such as 252 for ü, and malformed ones with a
    // leading zero, no semicolon or no digits.
    const char* unchanged[] = {"&#65;", "&#0193;", "&#193", "x&#", "&#;", "&#252;", "&#99999999193;"};
    for (const char* reference : unchanged) {
        SCOPED_TRACE(reference);
        std::string same = reference;
        DecodeCharReferences(same);
        EXPECT_EQ(same, reference);
    }
}

TEST(DiacriticsTest, RemovesCzechDiacriticsOnly) {
    struct Case {
        const char* text;
        const char* plain;
    };
    const Case cases[] = {
        {"Příliš žluťoučký kůň úpěl ďábelské ódy", "Prilis zlutoucky kun upel dabelske ody"},
        {"ÁÉĚÍÓÚŮÝŽŠČŘĎŤŇ", "AEEIOUUYZSCRDTN"},
        {"Müller & Søn", "Müller & Søn"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RemoveDiacriticsCopy(c.text), c.plain);
        std::string text = c.text;
        RemoveDiacritics(text);
        EXPECT_EQ(text, c.plain);
    }
}
