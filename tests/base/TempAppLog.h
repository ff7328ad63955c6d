#pragma once

#include "base/AppLog.h"
#include "base/ApplicationFolder.h"
#include "tests/base/TempFolder.h"

#include <gtest/gtest.h>

// A test whose application folder is a fresh temporary one, so the application log is "app.log"
// there and failures that the code under test logs can be read back.
class TempAppLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetApplicationFolder(m_folder.Path() + "/");
        SetAppLogName("app.log");
    }
    void TearDown() override {
        SetApplicationFolder("");
        SetAppLogName("_AppLog.dat");
    }

    TempFolder m_folder;
};
