/*
 * Tests, lists, creates and removes files and folders through std::filesystem and POSIX calls.
 * Listing rests on ListEntries, which reads one folder and keeps either its folders or its other
 * entries. ListFolderTree repeats that level by level, and DeleteFolderTree walks the resulting
 * list backwards, emptying each folder before removing it. Links found in a folder count as files
 * there, so they are unlinked and not entered.
 */
#include "base/Folders.h"

#include "base/FilePaths.h"
#include "base/StringArrays.h"
#include "base/Texts.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kListGrowBy = 100;

// '*' and '?' with backtracking to the last '*': linear for the masks in use. The caller folds the
// case of both texts.
bool MatchesWildcards(std::string_view name, std::string_view mask) {
    std::size_t n = 0;
    std::size_t m = 0;
    // The place of the last '*' and the start of the name text after its run. On a mismatch the
    // run grows by one character: with "*b" and "abcb" the b at 1 matches but text is left, so the
    // run grows until the b at 3 ends both.
    std::size_t starMask = std::string_view::npos;
    std::size_t starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (m < mask.size() && (mask[m] == '?' || mask[m] == name[n])) {
            ++m;
            ++n;
        } else if (starMask != std::string_view::npos) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

bool MatchesMask(std::string_view name, std::string_view mask) {
    const std::string foldedName = ToLowerAscii(name);
    const std::string foldedMask = ToLowerAscii(mask);
    if (MatchesWildcards(foldedName, foldedMask))
        return true;
    // "x.*" also stands for names without any extension.
    return foldedMask.ends_with(".*") && MatchesWildcards(foldedName, foldedMask.substr(0, foldedMask.size() - 2));
}

bool IsRealFolder(const fs::directory_entry& entry) {
    std::error_code error;
    // symlink_status looks at the link itself, so a link to a folder is not a folder here.
    return entry.symlink_status(error).type() == fs::file_type::directory && !error;
}

// The mask may carry folders of its own ("sub/*.txt"); they are read as part of the folder.
bool ListEntries(const std::string& folder, const std::string& mask, bool wantFolders, CExtStringArray& names) {
    names.RemoveAll();
    names.SetSize(0, kListGrowBy);
    const std::string pattern = AddTrailingBackslash(folder) + mask;
    const std::string namePattern = ExtractFileName(pattern);
    std::vector<std::string> found;
    std::error_code error;
    // The error_code forms end the loop without throwing: a missing folder gives an empty list,
    // and an error midway keeps the names found so far.
    for (fs::directory_iterator it(ExtractFolder(pattern), error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (IsRealFolder(*it) == wantFolders && MatchesMask(name, namePattern))
            found.push_back(std::move(name));
    }
    // The system gives entries in no particular order; name order keeps listings reproducible.
    std::sort(found.begin(), found.end());
    for (const std::string& name : found)
        names.Add(name);
    return !found.empty();
}

bool IsBareDrive(std::string_view path) {
    return path.size() == 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

bool IsRootFolder(std::string_view path) {
    return path.size() == 1 && (path[0] == '/' || path[0] == '\\');
}

} // namespace

bool FileExists(const std::string& path) {
    std::error_code error;
    // status follows links, so a link to a folder or to nothing is not a file here, though
    // ListFiles lists both.
    const fs::file_status status = fs::status(path, error);
    return !error && fs::exists(status) && !fs::is_directory(status);
}

bool FolderExists(const std::string& path) {
    if (path.empty())
        return false;
    std::string folder = path;
    if (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    std::error_code error;
    return fs::is_directory(folder, error) && !error;
}

bool RemoveFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

bool RemoveFolder(const std::string& path) {
    return ::rmdir(path.c_str()) == 0;
}

bool ListFiles(const std::string& folder, const std::string& mask, CExtStringArray& names) {
    return ListEntries(folder, mask, false, names);
}

bool ListSubfolders(const std::string& folder, const std::string& mask, CExtStringArray& names) {
    return ListEntries(folder, mask, true, names);
}

bool ListFolderTree(const std::string& folder, const std::string& mask, CExtStringArray& paths) {
    CExtStringArray subfolders;
    // The mask holds at each level, so a folder that does not match hides the whole tree below it.
    ListSubfolders(folder, mask, subfolders);
    const std::string prefix = AddTrailingBackslash(folder);
    for (int i = 0; i < subfolders.GetSize(); ++i) {
        const std::string path = prefix + subfolders[i];
        paths.Add(path);
        ListFolderTree(path, mask, paths);
    }
    return true;
}

bool DeleteFolderFiles(const std::string& folder, const std::string& mask) {
    CExtStringArray names;
    ListFiles(folder, mask, names);
    const std::string prefix = AddTrailingBackslash(folder);
    // RemoveFile stands left of the && below so that it still runs after an earlier failure.
    bool allDeleted = true;
    for (int i = 0; i < names.GetSize(); ++i)
        allDeleted = RemoveFile(prefix + names[i]) && allDeleted;
    return allDeleted;
}

bool DeleteFolderTree(const std::string& folder) {
    CExtStringArray tree;
    ListFolderTree(folder, "*", tree);
    // With t, t/a and t/a/b in the list, the backward loop removes t/a/b, then t/a, then t, as
    // rmdir takes only empty folders.
    tree.InsertAt(0, folder);
    bool allRemoved = true;
    for (int i = tree.GetUpperBound(); i >= 0; --i) {
        // The result can be ignored: a file that stays makes RemoveFolder fail.
        DeleteFolderFiles(tree[i], "*.*");
        allRemoved = RemoveFolder(tree[i]) && allRemoved;
    }
    return allRemoved;
}

bool CreateFolderPath(const std::string& path) {
    std::vector<std::string> folders;
    // "/a/b" gives "/a/b" and "/a" and stops at "/"; "a/b" stops at ".". mkdir needs an existing
    // parent, hence the reverse order below.
    for (std::string folder = path;
         !folder.empty() && folder != "." && !IsBareDrive(folder) && !IsRootFolder(folder);) {
        folders.push_back(folder);
        std::string parent = ExtractParentFolder(folder);
        if (parent == folder)
            break;
        folder = std::move(parent);
    }
    for (auto it = folders.rbegin(); it != folders.rend(); ++it)
        ::mkdir(it->c_str(), 0777);
    return true;
}
