#pragma once

#include <cstdint>
#include <string>

class CExtStringArray;
struct SDateTime;

// Whole-file work: reading and writing a file's lines, copying a file, a file's size and time.
// Failures are answered, not logged: the callers know what the file was for and report it.

// Appends every line of the file, without its line end, to the array (what it held stays in front).
// False when the file cannot be opened or reading fails; the lines read until then stay appended.
bool LoadTextFile(const std::string& path, CExtStringArray& lines);
// Creates the file anew (an existing one is emptied) and writes every element followed by "\n";
// false when it cannot be created or a write fails.
bool SaveTextFile(const std::string& path, const CExtStringArray& lines);
// Copies the source into the target, which is created or replaced, in blocks of 1 MiB. False when
// either cannot be opened, the target exists and may not be written (NotWritableMessage says why), a read
// or write fails, or both name the same file; the target is then as it was, and no part of the copy is
// left behind.
bool CopyFileData(const std::string& source, const std::string& target);
// Whether both paths name one existing file, through whatever names (links, "." and ".." included).
bool IsSameFile(const std::string& first, const std::string& second);
// The file's size and its last change in local time; false when it cannot be opened or is a folder.
bool GetFileInfo(const std::string& path, SDateTime& lastWrite, std::uint64_t& size);
