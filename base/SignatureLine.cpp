#include "base/SignatureLine.h"

#include "base/MD5.h"
#include "base/StringArrays.h"
#include "base/Texts.h"
#include "base/Utf8Text.h"

// The key is a build setting, so an installation can agree on its own key with the programs that
// sign its texts; it is compiled into this file alone.
#ifndef OV_SIGNATURE_KEY
#error "OV_SIGNATURE_KEY must be defined by the build"
#endif

namespace {

constexpr std::string_view kSignatureKey = OV_SIGNATURE_KEY;
static_assert(kSignatureKey.size() == 12, "the signature key is 12 characters long");

// The marker is followed by a separator of two characters that writers choose freely.
constexpr std::size_t kSkippedCharacters = 2;

} // namespace

std::string ComputeSignatureDigest(const CExtStringArray& lines, int nCount) {
    MD5Context context;
    for (int i = 0; i < nCount; ++i) {
        context.UpdateText(lines[i]);
        context.UpdateText(kLineSeparator);
    }
    context.UpdateText(kSignatureKey);
    context.Final();
    return context.GetHexDigest();
}

bool HasValidSignature(const CExtStringArray& lines) {
    if (lines.GetSize() < 2)
        return false;
    const std::string_view signature = lines[lines.GetUpperBound()];
    if (!TextStartsWithNoCase(signature, kSignatureMarker))
        return false;
    const std::string_view afterMarker = signature.substr(kSignatureMarker.size());
    const std::string_view expected = afterMarker.substr(Utf8Advance(afterMarker, 0, kSkippedCharacters));
    return ComputeSignatureDigest(lines, lines.GetSize() - 2) == expected;
}
