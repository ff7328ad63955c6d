/*
 * Checks listing, testing, creating and deleting files and folders against real temporary folders.
 * Listings replace the contents of the array they are given and report through their result
 * whether anything was found. Symbolic links get special attention: a link to a folder is listed
 * among the files, not the subfolders, and deleting a tree removes the link without touching its
 * target.
 */
#include "base/Folders.h"

#include "base/StringArrays.h"
#include "tests/base/ArrayItems.h"
#include "tests/base/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A folder with files of every kind of name, a subfolder and a link to it.
class FolderListingTest : public ::testing::Test {
protected:
    // The names differ in case, extension and a leading dot, so that each mask below selects a
    // different mix. The link points to a folder, to tell it apart from the real one.
    void SetUp() override {
        for (const char* name : {"a.txt", "B.TXT", "noext", "run.lua", ".hidden"})
            m_folder.WriteFile(name, "x");
        m_folder.WriteFile("sub/inner.txt", "x");
        std::filesystem::create_directory_symlink(m_folder.Path("sub"), m_folder.Path("linked"));
    }

    TempFolder m_folder;
};

TEST_F(FolderListingTest, ListsFilesMatchingTheMask) {
    struct Case {
        const char* mask;
        std::vector<std::string> names;
    };
    // The expected names are in byte order: the dot, then capitals, then small letters. Matching
    // ignores case, and "*.*" also takes names without a dot, as "no*.*" does with noext. A mask
    // may start with a folder, which is then left out of the names returned.
    const Case kCases[] = {
        {"*.*", {".hidden", "B.TXT", "a.txt", "linked", "noext", "run.lua"}},
        {"*", {".hidden", "B.TXT", "a.txt", "linked", "noext", "run.lua"}},
        {"*.txt", {"B.TXT", "a.txt"}},
        {"?.TxT", {"B.TXT", "a.txt"}},
        {"no*.*", {"noext"}},
        {"r*n.l?a", {"run.lua"}},
        {"sub/*.txt", {"inner.txt"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.mask);
        CExtStringArray names;
        EXPECT_TRUE(ListFiles(m_folder.Path(), c.mask, names));
        EXPECT_EQ(Items(names), c.names);
    }
}

TEST_F(FolderListingTest, ListsOnlyRealSubfolders) {
    CExtStringArray names;
    // An entry from an earlier use must not survive the listing.
    names.Add("stale");
    // The folder may end with a separator. The link is left out although it leads to a folder.
    EXPECT_TRUE(ListSubfolders(m_folder.Path() + "/", "*.*", names));
    EXPECT_EQ(Items(names), std::vector<std::string>{"sub"});
}

TEST_F(FolderListingTest, FindingNothingEmptiesTheArray) {
    CExtStringArray names;
    names.Add("stale");
    EXPECT_FALSE(ListFiles(m_folder.Path(), "*.mdb", names));
    EXPECT_EQ(names.GetSize(), 0);
    // A missing folder gives the same result as one without matches.
    EXPECT_FALSE(ListFiles(m_folder.Path("missing"), "*.*", names));
    std::filesystem::create_directory(m_folder.Path("empty"));
    EXPECT_FALSE(ListFiles(m_folder.Path("empty"), "*.*", names));
    EXPECT_FALSE(ListSubfolders(m_folder.Path("empty"), "*", names));
}

TEST(FoldersTest, TellsFilesFromFolders) {
    TempFolder folder;
    folder.WriteFile("dir/file.txt", "x");
    struct Case {
        std::string path;
        bool file;
        bool folder;
    };
    // A trailing separator does not stop a folder from being recognised, and an empty path is
    // neither file nor folder.
    const Case kCases[] = {
        {folder.Path("dir/file.txt"), true, false},
        {folder.Path("dir"), false, true},
        {folder.Path("dir/"), false, true},
        {folder.Path("dir/missing"), false, false},
        {"/", false, true},
        {"", false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileExists(c.path), c.file);
        EXPECT_EQ(FolderExists(c.path), c.folder);
    }
}

TEST(FoldersTest, ListsTheTreeWithEachFolderAfterItsParent) {
    TempFolder root;
    for (const char* path : {"b/b1/b11/f", "a/f", "b/b2/f"})
        root.WriteFile(path, "x");
    CExtStringArray tree;
    EXPECT_TRUE(ListFolderTree(root.Path(), "*", tree));
    const std::string r = root.Path() + "/";
    // Each branch is followed to its end before the next sibling, so b/b1/b11 comes before b/b2.
    // The files named f do not appear.
    EXPECT_EQ(Items(tree), (std::vector<std::string>{r + "a", r + "b", r + "b/b1", r + "b/b1/b11", r + "b/b2"}));
}

TEST(FoldersTest, DeletesAWholeTreeButNotWhatLinksPointTo) {
    TempFolder root;
    root.WriteFile("tree/top.txt", "x");
    root.WriteFile("tree/one/two/deep.txt", "x");
    root.WriteFile("tree/one/mid", "x");
    root.WriteFile("outside/keep.txt", "x");
    // The link sits deep inside the tree and points out of it. Following it while deleting would
    // destroy keep.txt.
    std::filesystem::create_directory_symlink(root.Path("outside"), root.Path("tree/one/link"));

    EXPECT_TRUE(DeleteFolderTree(root.Path("tree")));
    EXPECT_FALSE(std::filesystem::exists(root.Path("tree")));
    EXPECT_TRUE(FileExists(root.Path("outside/keep.txt")));
    // The tree is already gone, so a second deletion reports failure.
    EXPECT_FALSE(DeleteFolderTree(root.Path("tree")));
}

TEST(FoldersTest, DeletesTheFilesOfAMaskOnly) {
    TempFolder root;
    root.WriteFile("a.tmp", "x");
    root.WriteFile("b.tmp", "x");
    root.WriteFile("c.keep", "x");
    EXPECT_TRUE(DeleteFolderFiles(root.Path(), "*.tmp"));
    EXPECT_FALSE(FileExists(root.Path("a.tmp")));
    EXPECT_TRUE(FileExists(root.Path("c.keep")));
    // Unlike DeleteFolderTree, this succeeds when nothing is left to delete.
    EXPECT_TRUE(DeleteFolderFiles(root.Path(), "*.tmp"));
}

TEST(FoldersTest, CreatesEveryMissingFolderOfAPath) {
    TempFolder root;
    std::filesystem::create_directory(root.Path("exists"));
    // Two levels are missing below an existing folder, and the path ends with a separator.
    // Repeating the call for a folder that exists still succeeds.
    EXPECT_TRUE(CreateFolderPath(root.Path("exists/x/y/")));
    EXPECT_TRUE(FolderExists(root.Path("exists/x/y")));
    EXPECT_TRUE(CreateFolderPath(root.Path("exists/x/y")));
    root.WriteFile("file", "x");
    EXPECT_TRUE(CreateFolderPath(root.Path("file/below")));
    EXPECT_FALSE(FolderExists(root.Path("file/below")));
}

TEST(FoldersTest, RemovesFilesAndEmptyFoldersOnly) {
    TempFolder root;
    root.WriteFile("full/f", "x");
    // Each function refuses the other's kind of target or a folder with contents, so the file has
    // to go before its folder can.
    EXPECT_FALSE(RemoveFile(root.Path("full")));
    EXPECT_FALSE(RemoveFolder(root.Path("full")));
    EXPECT_TRUE(RemoveFile(root.Path("full/f")));
    EXPECT_FALSE(RemoveFile(root.Path("full/f")));
    EXPECT_TRUE(RemoveFolder(root.Path("full")));
}

} // namespace
