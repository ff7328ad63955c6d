/*
 * ExportWebPages turns the templates under Web/template into pages under Web/download. The fixture
 * writes a small set of templates into a root folder of its own and captures message boxes and log
 * text. One test compares the finished pages exactly; the others take away one input each and
 * check the result, the pages left behind and what was reported.
 */
#include "host/WebPageExport.h"

#include "base/QuietMode.h"
#include "base/Version.h"
#include "tests/persist/ReportCapture.h"
#include "tests/support/ScopedRootFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Binary mode keeps line ends as they are on disk. A file that cannot be opened reads as empty
// text.
std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

void Write(const std::string& path, const std::string& content) {
    // An output stream does not create folders, so they are made first.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

class WebPageExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each placeholder is filled once: the first @@version_num and the upper-case
        // @@VERSION_DATE get their values, while the later ones stay as written. The blanks around
        // the lines are there to be trimmed.
        Write(m_root.Path("Web/template/download.index.Template.html"),
                         "  <p>@@version_num and @@version_num</p>\n"
                         "\t@@VERSION_DATE  \n"
                         "date: @@version_date\n"
                         "@@Version_Num\n");
        Write(m_root.Path("Web/template/download.relnotes.Template.html"), "<ul>\n  @@REL_notes \n</ul>\n");
        Write(m_root.Path("Web/template/download.relnotes.List.html"), "  <li>one</li>\n\t<li>two</li>\n");
    }

    ScopedRootFolder m_root;
    ReportCapture m_capture;
};

} // namespace

TEST_F(WebPageExportTest, TheVersionAndTheNotesGoIntoTheirPlaces) {
    ASSERT_TRUE(ExportWebPages());
    EXPECT_EQ(Read(m_root.Path("Web/download/index.html")),
              std::string("<p>") + kProgramVersion + " and @@version_num</p>\n" + kProgramVersionDate +
                  "\ndate: @@version_date\n@@Version_Num\n");
    // The notes keep their own blanks; the template's lines lose theirs.
    EXPECT_EQ(Read(m_root.Path("Web/download/relnotes.html")), "<ul>\n  <li>one</li>\n\t<li>two</li>\n</ul>\n");
    EXPECT_TRUE(m_capture.Boxes().empty());
}

TEST_F(WebPageExportTest, WithoutTheIndexTemplateNothingIsWrittenAndQuietModeLogsTheBox) {
    std::filesystem::remove(m_root.Path("Web/template/download.index.Template.html"));
    g_bQuietMode = true;
    EXPECT_FALSE(ExportWebPages());
    // The flag is global, so it is put back at once for the tests that follow.
    g_bQuietMode = false;
    EXPECT_TRUE(m_capture.Boxes().empty());
    EXPECT_NE(m_capture.Log().find("Missing template file " + m_root.Path() + "/Web/template/download.index"),
              std::string::npos);
    // The templates of the notes page are still in place, yet the missing index template stops
    // that page too.
    EXPECT_FALSE(std::filesystem::exists(m_root.Path("Web/download/relnotes.html")));
}

TEST_F(WebPageExportTest, AMissingListOfNotesFailsWithoutABox) {
    std::filesystem::remove(m_root.Path("Web/template/download.relnotes.List.html"));
    EXPECT_FALSE(ExportWebPages());
    // The index page is already written when the list turns out to be missing, and it stays
    // although the call answers false.
    EXPECT_TRUE(std::filesystem::exists(m_root.Path("Web/download/index.html")));
    EXPECT_TRUE(m_capture.Boxes().empty());
}
