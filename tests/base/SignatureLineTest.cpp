/*
 * Checks that a signed text stays valid only as long as its body and digest are untouched.
 * SignedReport makes a valid text, each case applies one change to a newly built one, and
 * HasValidSignature judges the result. The line just before the signature lies outside the digest,
 * so editing it does no harm.
 */
#include "base/SignatureLine.h"

#include "base/StringArrays.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

namespace {

CExtStringArray Lines(std::initializer_list<std::string> texts) {
    CExtStringArray lines;
    for (const std::string& text : texts)
        lines.Add(text);
    return lines;
}

// A report as a signing module writes it: the body, a closing line that the digest leaves out, and
// the signature line over the body.
CExtStringArray SignedReport() {
    CExtStringArray lines = Lines({"Course export", "\tTask 1\tČást á", "", "Total\t3"});
    // Taken before the last two lines are added, so the count of 4 covers exactly the body.
    const std::string digest = ComputeSignatureDigest(lines, lines.GetSize());
    lines.Add("-- end of report --");
    lines.Add(std::string(kSignatureMarker) + ": " + digest);
    return lines;
}

// Returns a reference into the array, so edits change the text itself. The array must not be
// empty.
std::string& SignatureLine(CExtStringArray& lines) {
    return lines[lines.GetUpperBound()];
}

} // namespace

TEST(SignatureLineTest, AcceptsAnIntactTextAndRefusesEveryChangeToIt) {
    struct Case {
        const char* change;
        std::function<void(CExtStringArray&)> apply;
        bool valid;
    };
    // The signature line is the marker in either case, two separator characters of any kind, then
    // the digest, exact to its end. "čř" takes four bytes in UTF-8 and still passes, so the
    // separator is measured in characters, not bytes.
    const Case cases[] = {
        {"none", [](CExtStringArray&) {}, true},
        {"one byte of the body", [](CExtStringArray& l) { l[1][1] = 'S'; }, false},
        {"a line of the body removed", [](CExtStringArray& l) { l.RemoveAt(2); }, false},
        {"a line break moved",
         [](CExtStringArray& l) {
             // The characters in sequence stay the same; only a digest that takes in the line
             // boundaries can notice this change.
             l[0] = "Course";
             l.InsertAt(1, " export");
         },
         false},
        {"the line before the signature", [](CExtStringArray& l) { l[l.GetUpperBound() - 1] = "edited"; }, true},
        {"the marker in another case",
         [](CExtStringArray& l) { SignatureLine(l).replace(0, kSignatureMarker.size(), "**@ov SIGNATURE"); }, true},
        {"other separator characters",
         [](CExtStringArray& l) { SignatureLine(l).replace(kSignatureMarker.size(), 2, "->"); }, true},
        {"a separator of two letters in UTF-8",
         [](CExtStringArray& l) { SignatureLine(l).replace(kSignatureMarker.size(), 2, "čř"); }, true},
        {"the digest in upper case",
         [](CExtStringArray& l) {
             std::string& line = SignatureLine(l);
             // Starts behind the marker and the two bytes of ": ", so that only the digest changes
             // case.
             for (std::size_t i = kSignatureMarker.size() + 2; i < line.size(); ++i)
                 line[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[i])));
         },
         false},
        {"a blank after the digest", [](CExtStringArray& l) { SignatureLine(l) += " "; }, false},
        {"the digest shortened", [](CExtStringArray& l) { SignatureLine(l).pop_back(); }, false},
        {"no marker", [](CExtStringArray& l) { SignatureLine(l).erase(0, kSignatureMarker.size()); }, false},
        {"no signature line", [](CExtStringArray& l) { l.RemoveAt(l.GetUpperBound()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        CExtStringArray lines = SignedReport();
        c.apply(lines);
        EXPECT_EQ(HasValidSignature(lines), c.valid);
    }
}

// Two lines are the minimum: one that the digest leaves out and the signature itself, which leaves
// a body of zero lines. A signature line alone is refused, even with the right digest for an empty
// body.
TEST(SignatureLineTest, TheShortestSignedTextCoversOnlyTheKey) {
    const std::string keyOnly = ComputeSignatureDigest(CExtStringArray(), 0);
    EXPECT_EQ(keyOnly.size(), 32u);
    EXPECT_TRUE(HasValidSignature(Lines({"anything", "**@OV Signature: " + keyOnly})));
    EXPECT_FALSE(HasValidSignature(Lines({"**@OV Signature: " + keyOnly})));
    EXPECT_FALSE(HasValidSignature(CExtStringArray()));
}
