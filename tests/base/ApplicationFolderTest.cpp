/*
 * Checks where the application folder comes from: the running executable, found through the Linux
 * link /proc/self/exe, unless a folder was set before InitApplicationFolder.
 */
#include "base/ApplicationFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(ApplicationFolderTest, IsTheFolderOfTheRunningExecutable) {
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    SetApplicationFolder("");
    InitApplicationFolder();
    EXPECT_EQ(GetApplicationFolder(), exe.parent_path().string() + "/");
    EXPECT_EQ(GetApplicationModuleName(), exe.filename().string());
    EXPECT_EQ(GetModuleFolder(), exe.parent_path().string());
}

TEST(ApplicationFolderTest, KeepsAFolderSetBeforeStartUp) {
    SetApplicationFolder("/opt/ov/Tools");
    InitApplicationFolder();
    // The missing slash at the end is added, so file names can be appended directly.
    EXPECT_EQ(GetApplicationFolder(), "/opt/ov/Tools/");
    SetApplicationFolder("");
}

} // namespace
