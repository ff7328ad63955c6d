#pragma once

#include <string>
#include <string_view>

// Path arithmetic on texts: folders, file names, extensions and the resolution of relative paths
// against a base folder. Both '/' and '\' count as separators wherever one is looked for, so paths
// stored by older installations still split right; '/' is the one these functions add.

// The path with '/' appended, unless it is empty or already ends with a separator.
std::string AddTrailingBackslash(std::string_view path);

// The part before the last separator; "/" for a path directly under the root folder and "." for a
// path without a separator.
std::string ExtractFolder(std::string_view path);
// The part after the last separator (a path without one comes back unchanged).
std::string ExtractFileName(std::string_view path);
// The folder above the path, one trailing separator ignored: ExtractFolder of what remains, so "/"
// for "/a" and "." for "a" or "/". An empty path stays empty.
std::string ExtractParentFolder(std::string_view path);
// The last name of the path, one trailing separator ignored ("Tools" of "/opt/ov/Tools/").
std::string ExtractLastComponent(std::string_view path);
// The part before the last '.' of the whole path, even when that '.' lies in a folder name; the path
// unchanged when it holds no '.'. Callers pass file names.
std::string RemoveFileExtension(std::string_view path);
// The rest of the path after the folder (given a trailing separator) when the path begins with it,
// case counting and the two separators matching each other; otherwise the path unchanged.
std::string StripFolderPrefix(std::string_view path, std::string_view folder);

// True for an empty path, one beginning with "./" (or ".\"), and any path that neither begins with
// a separator nor has a drive (':' as its second character).
bool IsRelativePath(std::string_view path);

// Makes a text usable as a file name: ':', '/', '\', '*', '|', '"', the control characters, the invisible format
// characters (the bidirectional controls, the zero widths, U+FEFF...) and each byte that is not part of well-formed
// UTF-8 become '-', '>' '}', '<' '{' and '?' a blank. Always true.
bool MakeValidFileName(std::string& text);

// The path resolved against the base folder: a relative path goes under the base ("./" dropped),
// one leading "../" goes under the base's parent (further ones stay in the path for the system to
// resolve), an absolute path or one with a drive comes back unchanged. With an empty base a relative
// path goes under "./".
std::string MakeFullPath(std::string_view path, std::string_view base);
