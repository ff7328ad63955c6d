/*
 * Checks the incremental MD5 context against known digests, fed whole and in small chunks, and
 * then its order of calls. Text goes in through UpdateText, Final closes the context, and only
 * then is there a hex digest; Init makes the context usable again.
 */
#include "base/MD5.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DigestCase {
    std::string text;
    const char* digest;
};

// The test suite of RFC 1321, and lengths around the padding boundary (55 bytes still fit the
// length into the last block, 56 need another block).
const DigestCase kDigestCases[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
    {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
    {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
    {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
    {std::string(1000, 'a'), "cabe45dcc9ae5b66ba86600cca6b8ba8"},
};

} // namespace

TEST(MD5Test, MatchesTheReferenceDigestsWhateverTheFeedingChunks) {
    for (const DigestCase& c : kDigestCases) {
        SCOPED_TRACE("length " + std::to_string(c.text.size()));
        MD5Context whole;
        whole.UpdateText(c.text);
        whole.Final();
        EXPECT_EQ(whole.GetHexDigest(), c.digest);

        // Chunks of 7 bytes cross every block boundary at a different offset.
        MD5Context chunks;
        // An empty text skips the loop, so its digest comes from Final alone. A text of 64 bytes
        // takes ten calls, the last with a single byte.
        for (std::size_t pos = 0; pos < c.text.size(); pos += 7)
            chunks.UpdateText(std::string_view(c.text).substr(pos, 7));
        chunks.Final();
        EXPECT_EQ(chunks.GetHexDigest(), c.digest);
    }
}

TEST(MD5Test, DigestExistsOnlyOnceFinishedAndStaysFixed) {
    MD5Context context;
    context.UpdateText("abc");
    EXPECT_EQ(context.GetHexDigest(), "");
    context.Final();
    // Padding twice would change the digest, so neither the second Final nor the late UpdateText
    // may have an effect.
    context.Final();
    context.UpdateText("more");
    EXPECT_EQ(context.GetHexDigest(), "900150983cd24fb0d6963f7d28e17f72");

    // Anything left over from the first text would spoil the digest of the second.
    context.Init();
    context.UpdateText("a");
    context.Final();
    EXPECT_EQ(context.GetHexDigest(), "0cc175b9c0f1b6a831c399e269772661");
}
