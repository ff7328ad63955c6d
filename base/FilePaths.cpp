#include "base/FilePaths.h"

#include <algorithm>
#include <utility>

namespace {

constexpr char kSeparator = '/';

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

std::size_t FindLastSeparator(std::string_view path) {
    return path.find_last_of("/\\");
}

bool StartsWithDotSeparator(std::string_view path) {
    return path.size() >= 2 && path[0] == '.' && IsSeparator(path[1]);
}

bool StartsWithDotDotSeparator(std::string_view path) {
    return path.size() >= 3 && path[0] == '.' && path[1] == '.' && IsSeparator(path[2]);
}

bool HasDrive(std::string_view path) {
    return path.size() >= 2 && path[1] == ':';
}

std::string_view WithoutTrailingSeparator(std::string_view path) {
    if (!path.empty() && IsSeparator(path.back()))
        path.remove_suffix(1);
    return path;
}

// What a single byte of a file name becomes.
char ValidFileNameChar(char c) {
    switch (c) {
    case ':':
    case '/':
    case '\\':
    case '*':
    case '|':
    case '"':
        return '-';
    case '>':
        return '}';
    case '<':
        return '{';
    case '?':
        return ' ';
    default:
        // A line feed or another control character would split or hide the name in listings and logs.
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '-' : c;
    }
}

// The invisible characters that a name must not keep: the C1 controls and the format characters (Unicode's
// categories Cc and Cf: the bidirectional controls, which turn the text after them around on screen so that the
// extension a name shows need not be the one it has, the zero widths, the byte order mark, the tags), as ranges of
// code points.
struct CodePointRange {
    char32_t first;
    char32_t last;
};
constexpr CodePointRange kInvisibleCharacters[] = {
    {0x0080, 0x009F},   {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},
    {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},
    {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
    {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
};

bool IsInvisible(char32_t code) {
    for (const CodePointRange& range : kInvisibleCharacters) {
        if (code >= range.first && code <= range.last)
            return true;
    }
    return false;
}

// The code point of the well-formed UTF-8 sequence of two to four bytes at the position and its length, or a
// length of 0 where none begins (a stray continuation byte, a cut or overlong sequence, a surrogate, a code point
// past U+10FFFF).
std::pair<char32_t, std::size_t> DecodeMultiByte(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, least = 0x10000;
    }
    if (length == 0 || pos + length > text.size())
        return {0, 0};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return {0, 0};
        code = (code << 6) | (byte(i) & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {0, 0};
    return {code, length};
}

} // namespace

std::string AddTrailingBackslash(std::string_view path) {
    std::string result(path);
    if (!result.empty() && !IsSeparator(result.back()))
        result += kSeparator;
    return result;
}

std::string ExtractFolder(std::string_view path) {
    const std::size_t pos = FindLastSeparator(path);
    if (pos == std::string_view::npos)
        return ".";
    // A separator in the first position is the root folder itself, which a file directly under it
    // lives in.
    if (pos == 0)
        return std::string(path.substr(0, 1));
    return std::string(path.substr(0, pos));
}

std::string ExtractFileName(std::string_view path) {
    return StripFolderPrefix(path, ExtractFolder(path));
}

std::string ExtractParentFolder(std::string_view path) {
    if (path.empty())
        return {};
    return ExtractFolder(WithoutTrailingSeparator(path));
}

std::string ExtractLastComponent(std::string_view path) {
    const std::string_view trimmed = WithoutTrailingSeparator(path);
    const std::size_t pos = FindLastSeparator(trimmed);
    return std::string(pos == std::string_view::npos ? trimmed : trimmed.substr(pos + 1));
}

std::string RemoveFileExtension(std::string_view path) {
    const std::size_t pos = path.rfind('.');
    return std::string(pos == std::string_view::npos ? path : path.substr(0, pos));
}

std::string StripFolderPrefix(std::string_view path, std::string_view folder) {
    const std::string prefix = AddTrailingBackslash(folder);
    if (path.size() < prefix.size())
        return std::string(path);
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const bool bothSeparators = IsSeparator(path[i]) && IsSeparator(prefix[i]);
        if (path[i] != prefix[i] && !bothSeparators)
            return std::string(path);
    }
    return std::string(path.substr(prefix.size()));
}

bool IsRelativePath(std::string_view path) {
    if (path.empty() || StartsWithDotSeparator(path))
        return true;
    return !IsSeparator(path[0]) && !HasDrive(path);
}

bool MakeValidFileName(std::string& text) {
    std::string valid;
    valid.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            valid += ValidFileNameChar(text[pos++]);
            continue;
        }
        // A byte that begins no character is shown by every program in its own way, if at all.
        const auto [code, length] = DecodeMultiByte(text, pos);
        if (length == 0 || IsInvisible(code)) {
            valid += '-';
            pos += std::max<std::size_t>(length, 1);
        } else {
            valid.append(text, pos, length);
            pos += length;
        }
    }
    text = std::move(valid);
    return true;
}

std::string MakeFullPath(std::string_view path, std::string_view base) {
    const std::string baseFolder = base.empty() ? std::string(".") + kSeparator : AddTrailingBackslash(base);
    if (path.empty())
        return baseFolder;
    if (StartsWithDotSeparator(path))
        return AddTrailingBackslash(base) + std::string(path.substr(2));
    if (StartsWithDotDotSeparator(path)) {
        // Going up by text works only from a named folder: above "", ".", ".." or the root folder
        // the step is left for the system to resolve, else "../f" would land in the wrong folder.
        const std::string last = ExtractLastComponent(base);
        if (last.empty() || last == "." || last == "..")
            return AddTrailingBackslash(base) + std::string(path);
        return AddTrailingBackslash(ExtractParentFolder(base)) + std::string(path.substr(3));
    }
    if (IsSeparator(path[0])) {
        const bool networkPath = path.size() > 2 && IsSeparator(path[1]);
        if (networkPath || !HasDrive(base))
            return std::string(path);
        return std::string(base.substr(0, 2)) + std::string(path);
    }
    if (HasDrive(path))
        return std::string(path);
    return baseFolder + std::string(path);
}
