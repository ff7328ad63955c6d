#pragma once

#include <string>
#include <string_view>

class CExtStringArray;

// The signature line that ends the texts which other modules of the system sign: a marker, two
// characters that the check skips, and the MD5 digest of the text above it. It tells the course
// check whether a file was changed by hand after the system wrote it.

inline constexpr std::string_view kSignatureMarker = "**@OV Signature";

// The digest (32 lower-case hexadecimal digits) over the first nCount lines, each followed by CR LF,
// and then over the system's fixed signature key, which writers and this check share.
std::string ComputeSignatureDigest(const CExtStringArray& lines, int nCount);

// True when the last line begins with the marker (case ignored) and, after the marker and two
// further characters, holds exactly the digest of every line but the last two.
bool HasValidSignature(const CExtStringArray& lines);
