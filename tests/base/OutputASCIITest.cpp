/*
 * Drives a text document that wraps lines to a width, loads and verifies signed files, and exports
 * to the clipboard or a file. The layout tests compare the stored lines directly. The export tests
 * install a fake user interface backend for the duration of each test: a test sets its answers,
 * calls Export or ShowOutputDialog, and then reads what the backend recorded. The file tests keep
 * their files and the application log in a temporary folder.
 */
#include "base/OutputASCII.h"

#include "base/ExportLines.h"
#include "base/OutputASCIIDlg.h"
#include "base/QuietMode.h"
#include "base/SignatureLine.h"
#include "base/StringResources.h"
#include "base/UiBackend.h"
#include "base/Utf8Text.h"
#include "tests/base/ArrayItems.h"
#include "tests/base/TempAppLog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

TEST(OutputASCIITest, WrapsAtTheLastBlankWithinTheWidth) {
    struct Case {
        const char* name;
        int width;
        int indentation;
        char fill;
        std::string text;
        std::vector<std::string> lines;
    };
    // At width 5, "abc def ghi" is cut before the blank at index 3, and that blank opens the next
    // line, so no character is lost. At width 10 the blank at index 7 is the last that fits,
    // giving "abc def". A blank at index 0 is no place to cut, as the line before it would be
    // empty.
    const Case cases[] = {
        {"the cut blank begins the next line", 5, 0, ' ', "abc def ghi", {"abc", " def", " ghi"}},
        {"the last blank within the width counts", 10, 0, ' ', "abc def ghi", {"abc def", " ghi"}},
        {"no blank: cut at the full length",
         10,
         0,
         ' ',
         "abcdefghijklmnopqrstuvwxy",
         {"abcdefghij", "klmnopqrst", "uvwxy"}},
        {"a blank only at the first position", 5, 0, ' ', " abcdefgh", {" abcd", "efgh"}},
        {"a text of exactly the width", 5, 0, ' ', "ab cd", {"ab cd"}},
        {"the fill character before every line", 8, 3, '.', "abcdefghij", {"...abcde", "...fghij"}},
        {"widths count characters, not bytes", 4, 0, ' ', "žluťoučký", {"žluť", "oučk", "ý"}},
        {"an empty text is one empty line", 10, 2, ' ', "", {""}},
        // Callers keep the indentation below the width; when they do not, every line still keeps
        // within the width and carries at least one character.
        {"indentation beyond the width", 4, 9, '.', "abc", {"...a", "...b", "...c"}},
        {"no width at all", 0, 0, ' ', "ab", {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        COutputASCII document(c.width);
        // Indentation counts towards the width: width 8 with indentation 3 leaves five characters
        // of text a line.
        document.Indentation() = c.indentation;
        document.SetFillChar(c.fill);
        document.AddLine(c.text);
        EXPECT_EQ(Items(document.GetLines()), c.lines);
    }
}

TEST(OutputASCIITest, IndentedLinesKeepTheirTextWithinTheWidth) {
    COutputASCII document(80);
    document.Indentation() = 2;
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "word" + std::to_string(i) + " ";
    // The text has 270 characters, and at most 78 fit beside the indentation, so it takes at least
    // four lines.
    document.AddLine(text);

    std::string joined;
    ASSERT_GT(document.GetLines().GetSize(), 2);
    for (const std::string& line : Items(document.GetLines())) {
        EXPECT_EQ(line.substr(0, 2), "  ");
        EXPECT_LE(Utf8Length(line), 80u);
        joined += line.substr(2);
    }
    // Holds only because wrapping keeps every blank; a dropped one would show up here.
    EXPECT_EQ(joined, text);
}

TEST(OutputASCIITest, ColumnsAreTabSeparatedAfterTheirIndentation) {
    COutputASCII document(80);
    document.AddColumns2("a", "b", 1);
    document.AddColumns3("a", "b", "c", 0);
    document.AddColumns4("a", "b", "c", "d", 2);
    document.AddIndentedLine("x", 3);
    // A negative indentation adds no tabs.
    document.AddIndentedLine("y", -1);
    document.AddEmptyLine();
    EXPECT_EQ(Items(document.GetLines()),
              (std::vector<std::string>{"\ta\tb", "a\tb\tc", "\t\ta\tb\tc\td", "\t\t\tx", "y", ""}));
    // Each line ends in CR LF, the last one included, so the empty line adds a bare pair.
    EXPECT_EQ(document.GetText(), "\ta\tb\r\na\tb\tc\r\n\t\ta\tb\tc\td\r\n\t\t\tx\r\ny\r\n\r\n");

    COutputASCII narrow(5);
    // Columns are wrapped like other lines: the tabbed text has eight characters, a tab counting
    // as one, and without a blank it is cut after exactly five.
    narrow.AddColumns2("abc", "def", 1);
    EXPECT_EQ(Items(narrow.GetLines()), (std::vector<std::string>{"\tabc\t", "def"}));
}

TEST(OutputASCIITest, AppendTextExtendsTheLastLineWhileItFits) {
    COutputASCII document(6);
    // "ab" and "cdef" fill the width of 6 exactly, so "g" opens a new line. "gčřě" has four
    // characters, and three more would make seven, so "ščř" opens the third.
    document.AppendText("ab");
    document.AppendText("cdef");
    document.AppendText("g");
    document.AppendText("čřě");
    document.AppendText("ščř");
    EXPECT_EQ(Items(document.GetLines()), (std::vector<std::string>{"abcdef", "gčřě", "ščř"}));
}

namespace {

// The application log and the loaded files live in a temporary folder.
class OutputASCIIFileTest : public TempAppLogTest {};

} // namespace

TEST_F(OutputASCIIFileTest, LoadTextAppendsTheFileLinesUnwrapped) {
    // Mixes CR LF and LF line ends and leaves the last line unterminated; each must still yield
    // one line without its end marks.
    m_folder.WriteFile("report.txt", "first line is longer than the width\r\n\tsecond\n\nlast");
    COutputASCII document(10);
    document.AddLine("kept");
    ASSERT_TRUE(document.LoadText(m_folder.Path("report.txt")));
    EXPECT_EQ(Items(document.GetLines()),
              (std::vector<std::string>{"kept", "first line is longer than the width", "\tsecond", "", "last"}));
}

TEST_F(OutputASCIIFileTest, AnUnreadableFileIsLoggedAndChangesNothing) {
    COutputASCII document(10);
    document.AddLine("kept");
    const std::string missing = m_folder.Path("missing.txt");
    EXPECT_FALSE(document.LoadText(missing));
    // A folder is no readable file either and must fail like a missing one.
    EXPECT_FALSE(document.LoadText(m_folder.Path()));
    EXPECT_EQ(Items(document.GetLines()), (std::vector<std::string>{"kept"}));
    EXPECT_NE(m_folder.ReadFile("app.log").find("\tCOutputASCII::LoadText - error loading file '" + missing + "'\n"),
              std::string::npos);
}

TEST_F(OutputASCIIFileTest, ASignedFileVerifiesAndAChangedByteFails) {
    CExtStringArray body;
    body.Add("Result of task 4ft");
    body.Add("\tAge\t> 30\tčeský text");
    // The digest is taken over the body lines alone; in the file an empty line stands between them
    // and the signature.
    const std::string signature = std::string(kSignatureMarker) + ": " + ComputeSignatureDigest(body, 2);
    const std::string signedText = body[0] + "\r\n" + body[1] + "\r\n\r\n" + signature + "\r\n";
    m_folder.WriteFile("signed.txt", signedText);
    std::string changed = signedText;
    // Index 3 is the u of "Result", inside the signed body. The signature line stays as it was, so
    // the digest no longer matches.
    changed[3] = 'U';
    m_folder.WriteFile("changed.txt", changed);

    COutputASCII original(1024);
    ASSERT_TRUE(original.LoadText(m_folder.Path("signed.txt")));
    EXPECT_TRUE(original.CheckSignature());
    COutputASCII edited(1024);
    ASSERT_TRUE(edited.LoadText(m_folder.Path("changed.txt")));
    EXPECT_FALSE(edited.CheckSignature());
}

namespace {

// Turns a number into a window pointer that serves only for comparison; it points to no object and
// must not be dereferenced.
UiWindow* FakeWindow(std::uintptr_t id) {
    return reinterpret_cast<UiWindow*>(id);
}

// Plays the user: answers the destination and file questions as told and records what was shown.
class ExportBackend : public HeadlessUiBackend {
public:
    UiWindow* GetMainWindow() override { return FakeWindow(0x10); }
    bool SetClipboardText(UiWindow* owner, const std::string& text) override {
        m_pClipboardOwner = owner;
        m_strClipboard = text;
        return m_bClipboardFree;
    }
    int ShowMessageBox(const std::string& text, MessageIcon icon, MessageButtons) override {
        m_messages.push_back({text, icon});
        return IDOK;
    }
    int AskExportDestination(int& destination) override {
        // The argument comes in as the preselected choice and goes out as the answer, so it has to
        // be recorded before it is overwritten.
        m_nPreselected = destination;
        ++m_nDestinationQuestions;
        destination = m_nAnswerDestination;
        return m_nAnswerButton;
    }
    FileDialogOutcome ShowFileDialog(const UiFileDialogRequest& request, std::string& chosen, int&) override {
        m_strOfferedName = request.fileName;
        chosen = m_strChosenFile;
        // An empty name plays the user cancelling, which is what happens unless a test sets
        // m_strChosenFile.
        return m_strChosenFile.empty() ? FileDialogOutcome::Cancelled : FileDialogOutcome::Confirmed;
    }
    void ShowOutputWindow(COutputASCIIDlg& dialog) override {
        m_strShownCaption = dialog.GetCaption();
        m_strShownText = dialog.GetDocument().GetText();
        m_shownTabStops = dialog.GetTabStops();
        // Exports from within the call, as if the user had pressed the button in the open window.
        // The file name is read afterwards because the export changes it.
        m_bExported = dialog.OnExport(FakeWindow(0x30));
        m_strExportFileAfter = dialog.GetExportFileName();
    }

    struct Message {
        std::string text;
        MessageIcon icon;
    };

    int m_nAnswerButton = IDOK;
    // 0 stands for the clipboard, 1 for a file.
    int m_nAnswerDestination = 0;
    bool m_bClipboardFree = true;
    std::string m_strChosenFile;

    int m_nPreselected = -1;
    int m_nDestinationQuestions = 0;
    UiWindow* m_pClipboardOwner = nullptr;
    std::string m_strClipboard;
    std::string m_strOfferedName;
    std::vector<Message> m_messages;
    std::string m_strShownCaption;
    std::string m_strShownText;
    std::vector<int> m_shownTabStops;
    bool m_bExported = false;
    std::string m_strExportFileAfter;
};

class OutputASCIIExportTest : public OutputASCIIFileTest {
protected:
    void SetUp() override {
        OutputASCIIFileTest::SetUp();
        InstallUiBackend(&m_backend);
        m_document.AddLine("a");
        m_document.AddLine("b");
    }
    void TearDown() override {
        // The installed backend is a member of this fixture, so it is withdrawn before the fixture
        // goes away. Quiet mode is global and would otherwise carry over into later tests.
        InstallUiBackend(nullptr);
        g_bQuietMode = false;
        OutputASCIIFileTest::TearDown();
    }

    ExportBackend m_backend;
    COutputASCII m_document{80};
};

} // namespace

TEST_F(OutputASCIIExportTest, ToTheClipboardOfTheOwnerOrTheMainWindow) {
    std::string fileName = "report";
    EXPECT_TRUE(m_document.Export(fileName, kAllFilesFilterResource, kExportErrorResource, nullptr));
    EXPECT_EQ(m_backend.m_nPreselected, 0);
    EXPECT_EQ(m_backend.m_strClipboard, "a\r\nb\r\n");
    // Without an owner the main window of the backend, 0x10, takes its place.
    EXPECT_EQ(m_backend.m_pClipboardOwner, FakeWindow(0x10));
    ASSERT_EQ(m_backend.m_messages.size(), 1u);
    EXPECT_EQ(m_backend.m_messages[0].text, "Data were successfully copied to clipboard.");

    EXPECT_TRUE(m_document.Export(fileName, kAllFilesFilterResource, kExportErrorResource, FakeWindow(0x20)));
    EXPECT_EQ(m_backend.m_pClipboardOwner, FakeWindow(0x20));
}

TEST_F(OutputASCIIExportTest, ABusyClipboardOrACancelFailsWithoutAMessage) {
    std::string fileName = "report";
    m_backend.m_bClipboardFree = false;
    EXPECT_FALSE(m_document.Export(fileName, kAllFilesFilterResource, kExportErrorResource, nullptr));

    m_backend.m_bClipboardFree = true;
    m_backend.m_nAnswerButton = IDCANCEL;
    EXPECT_FALSE(m_document.Export(fileName, kAllFilesFilterResource, kExportErrorResource, nullptr));
    // This text is left from the first attempt, as the fake records it even when it reports a busy
    // clipboard.
    EXPECT_EQ(m_backend.m_strClipboard, "a\r\nb\r\n");
    EXPECT_TRUE(m_backend.m_messages.empty());

    // A quiet run asks nobody.
    g_bQuietMode = true;
    m_backend.m_nAnswerButton = IDOK;
    EXPECT_FALSE(m_document.Export(fileName, kAllFilesFilterResource, kExportErrorResource, nullptr));
    // Both questions come from the two earlier calls; the quiet one added none.
    EXPECT_EQ(m_backend.m_nDestinationQuestions, 2);
}

TEST_F(OutputASCIIExportTest, ToTheChosenFile) {
    m_backend.m_nAnswerDestination = 1;
    m_backend.m_strChosenFile = m_folder.Path("chosen.txt");
    std::string fileName = m_folder.Path("Results: task 1");
    EXPECT_TRUE(m_document.Export(fileName, kAllFilesFilterResource, kExportErrorResource, nullptr));
    // Only the name without its folder is offered, with the colon replaced by a dash.
    EXPECT_EQ(m_backend.m_strOfferedName, "Results- task 1");
    // The name is passed by reference and comes back as the path the user chose.
    EXPECT_EQ(fileName, m_folder.Path("chosen.txt"));
    // The file reads back with bare line feeds, whereas the clipboard text has CR LF.
    EXPECT_EQ(m_folder.ReadFile("chosen.txt"), "a\nb\n");
    ASSERT_EQ(m_backend.m_messages.size(), 1u);
    EXPECT_EQ(m_backend.m_messages[0].text, "Data were successfully saved to file.");
}

TEST_F(OutputASCIIExportTest, AFailedOrCancelledSaveIsNoSuccess) {
    m_backend.m_nAnswerDestination = 1;
    std::string fileName = "report.txt";
    // No file is chosen yet, so the dialog counts as cancelled and no message may appear.
    EXPECT_FALSE(m_document.Export(fileName, kAllFilesFilterResource, kExportErrorResource, nullptr));
    EXPECT_TRUE(m_backend.m_messages.empty());

    // The folder does not exist, so writing fails after the dialog was confirmed; this time the
    // user gets the error text whose resource the caller passed in.
    m_backend.m_strChosenFile = m_folder.Path("no such folder/report.txt");
    EXPECT_FALSE(m_document.Export(fileName, kAllFilesFilterResource, kExportErrorResource, nullptr));
    ASSERT_EQ(m_backend.m_messages.size(), 1u);
    EXPECT_EQ(m_backend.m_messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(m_backend.m_messages[0].text, LoadStringResource(kExportErrorResource));
}

TEST_F(OutputASCIIExportTest, TheOutputWindowShowsTheDocumentAndExportsUnderItsCaption) {
    m_backend.m_nAnswerDestination = 1;
    m_backend.m_strChosenFile = m_folder.Path("saved.txt");
    ShowOutputDialog("Task results", m_document);
    EXPECT_EQ(m_backend.m_strShownCaption, "Task results");
    EXPECT_EQ(m_backend.m_strShownText, "a\r\nb\r\n");
    EXPECT_EQ(m_backend.m_shownTabStops, (std::vector<int>{5, 75, 145, 215, 285}));
    // The caption serves as the proposed file name.
    EXPECT_EQ(m_backend.m_strOfferedName, "Task results");
    EXPECT_TRUE(m_backend.m_bExported);
    EXPECT_EQ(m_backend.m_strExportFileAfter, m_folder.Path("saved.txt"));

    // Cleared first, or the caption of the earlier window would remain and look like a second
    // showing.
    m_backend.m_strShownCaption.clear();
    g_bQuietMode = true;
    ShowOutputDialog("Quiet", m_document);
    EXPECT_EQ(m_backend.m_strShownCaption, "");
}

TEST(OutputASCIIHeadlessTest, NothingIsShownOrExportedWithoutADisplay) {
    COutputASCII document(80);
    document.AddLine("a");
    std::string fileName = "report";
    // This test installs no backend, so there is nobody to ask and the export fails. The call
    // after it only has to return.
    EXPECT_FALSE(document.Export(fileName, kAllFilesFilterResource, kExportErrorResource, nullptr));
    ShowOutputDialog("Task results", document);
}
