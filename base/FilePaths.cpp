#include "base/FilePaths.h"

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

// The bidirectional controls (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069) in UTF-8: they turn
// the text after them around on screen, so that the extension a name shows need not be the one it has.
constexpr std::string_view kBidiControls[] = {
    "\xD8\x9C",     "\xE2\x80\x8E", "\xE2\x80\x8F", "\xE2\x80\xAA", "\xE2\x80\xAB", "\xE2\x80\xAC",
    "\xE2\x80\xAD", "\xE2\x80\xAE", "\xE2\x81\xA6", "\xE2\x81\xA7", "\xE2\x81\xA8", "\xE2\x81\xA9",
};

// The length of the bidirectional control at the position, or 0 when none begins there.
std::size_t BidiControlLength(std::string_view text, std::size_t pos) {
    for (std::string_view control : kBidiControls) {
        if (text.substr(pos, control.size()) == control)
            return control.size();
    }
    return 0;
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
        if (const std::size_t length = BidiControlLength(text, pos)) {
            valid += '-';
            pos += length;
        } else {
            valid += ValidFileNameChar(text[pos++]);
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
