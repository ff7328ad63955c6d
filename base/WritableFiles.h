#pragma once

#include <string>

// Whether this program may write a file or a folder. Renaming a new file over an old one needs only the folder's
// permission, so the calls that replace a file ask first whether its user may write it, and a file the user may
// only read is never replaced. A write that failed is named by the file or folder that refused it.

// Empty when the path may be written or names nothing; otherwise "The file '<path>' cannot be written: <reason>"
// (or "The folder ..."), the reason as the system gives it.
std::string NotWritableMessage(const std::string& path);
// Of a database file whose journal is written beside it: the file's NotWritableMessage, or else its folder's, where
// the journal's files would go. Empty for an empty path.
std::string DatabaseNotWritableMessage(const std::string& path);
// The message, followed by NotWritableMessage(path) in parentheses when the path may not be written.
std::string WithNotWritableReason(const std::string& strMessage, const std::string& path);
