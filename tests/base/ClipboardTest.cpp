/*
 * Checks that the clipboard functions pass text and owner window to the installed UI backend.
 * RecordingBackend stands in for it, keeps what it was given and answers success or failure as the
 * test has set. HeadlessClipboardTest runs without that fixture.
 */
#include "base/Clipboard.h"

#include "base/StringArrays.h"
#include "base/UiBackend.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace {

// Nothing lies behind this pointer: it may be compared, but never dereferenced.
UiWindow *FakeWindow(std::uintptr_t id) {
    return reinterpret_cast<UiWindow *>(id);
}

class RecordingBackend : public HeadlessUiBackend {
public:
    UiWindow *GetMainWindow() override { return m_pMainWindow; }
    bool SetClipboardText(UiWindow *owner, const std::string &text) override {
        m_pOwner = owner;
        m_strText = text;
        return m_bClipboardFree;
    }

    UiWindow *m_pMainWindow = FakeWindow(0x10);
    bool m_bClipboardFree = true;
    UiWindow *m_pOwner = nullptr;
    std::string m_strText = "untouched";
};

class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override { InstallUiBackend(&m_backend); }
    // The backend is a member of the fixture, so the global pointer would dangle once the test
    // object is destroyed.
    void TearDown() override { InstallUiBackend(nullptr); }

    RecordingBackend m_backend;
};

TEST_F(ClipboardTest, JoinsLinesEachEndedByCrLf) {
    CExtStringArray lines;
    lines.Add("a");
    lines.Add("");
    lines.Add("b");
    EXPECT_TRUE(CopyLinesToClipboard(lines));
    EXPECT_EQ(m_backend.m_strText, "a\r\n\r\nb\r\n");
    EXPECT_EQ(m_backend.m_pOwner, m_backend.m_pMainWindow);

    // An owner passed by the caller takes precedence over the main window, and an empty list still
    // counts as copied.
    EXPECT_TRUE(CopyLinesToClipboard(CExtStringArray(), FakeWindow(0x20)));
    EXPECT_EQ(m_backend.m_strText, "");
    EXPECT_EQ(m_backend.m_pOwner, FakeWindow(0x20));
}

TEST_F(ClipboardTest, FailsWithoutAWindowOrAFreeClipboard) {
    m_backend.m_pMainWindow = nullptr;
    EXPECT_FALSE(CopyTextToClipboard("text"));
    // Without any window the call fails before it reaches the backend.
    EXPECT_EQ(m_backend.m_strText, "untouched");

    m_backend.m_bClipboardFree = false;
    // An owner is given here, so only the busy clipboard can cause the failure.
    EXPECT_FALSE(CopyTextToClipboard("text", FakeWindow(0x20)));
}

TEST(HeadlessClipboardTest, FailsAsWithoutAClipboard) {
    EXPECT_FALSE(CopyTextToClipboard("text"));
    EXPECT_FALSE(GetUiBackend().SetClipboardText(FakeWindow(0x10), "text"));
}

} // namespace
