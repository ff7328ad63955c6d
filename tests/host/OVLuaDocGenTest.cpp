#include "host/OVLuaDocGen.h"

#include "base/Texts.h"
#include "binding/NamedArgumentMarks.h"
#include "binding/OVLuaClass.h"
#include "binding/OVLuaOVNamespace.h"
#include "binding/OVLuaTable.h"
#include "host/AppCommandLineInfo.h"
#include "host/OVLuaExec.h"
#include "host/RegisterClasses.h"
#include "host/ScriptClassRegistry.h"
#include "tests/base/TempFolder.h"
#include "tests/host/RunOVExec.h"
#include "tests/persist/ReportCapture.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ScopedRootFolder.h"
#include "tests/support/UnwritableFiles.h"

#include <gtest/gtest.h>
#include <lauxlib.h>
#include <lualib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadWhole(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

struct ParamRow {
    std::string method;
    int kind;
    std::string name;
    std::string type;
    std::string description;
    std::string defaultText; // a parameter with one is optional
};

bool operator==(const ParamRow& a, const ParamRow& b) {
    return a.method == b.method && a.kind == b.kind && a.name == b.name && a.type == b.type &&
           a.description == b.description && a.defaultText == b.defaultText;
}

std::ostream& operator<<(std::ostream& out, const ParamRow& row) {
    return out << row.method << "/" << row.kind << "/" << row.name << "/" << row.type << "/" << row.description << "/"
               << row.defaultText;
}

std::vector<ParamRow> Rows(const CSortParseParamArray& params, const std::string& className) {
    std::vector<ParamRow> rows;
    for (int index = 0; index < params.GetSize(); ++index) {
        const CParseParam& p = *params.GetAt(index);
        if (p.m_strClassName == className) {
            EXPECT_EQ(p.m_bOptional, !p.m_strDefault.empty());
            rows.push_back(
                {p.m_strMethodName, p.m_nKind, p.m_strName, p.m_strType, p.m_strDescription, p.m_strDefault});
        }
    }
    return rows;
}

} // namespace

TEST(OVLuaDocGenTest, MarkedLinesBecomeParameterDescriptionsOfTheFunctionAboveThem) {
    TempFolder folder;
    folder.WriteFile("Fixture.cpp", "int x; // @@luaparam: early;integer;before any function\n"
                                    "// @@luafnc: open\n"
                                    "// @@luaname: b;string;the b;yes\n"
                                    "// @@luaparam: a;integer;the a\n"
                                    "plain line @@luafnc\n"
                                    "// @@luaret\n"
                                    "// @@luafnc:  Close  \n"
                                    "// @@luaparam :  c ;float\n"
                                    "// @@luaname: d;;with empty type;\n");
    folder.WriteFile("Second.cpp", "// @@luafnc: open\n// @@luaparam: z;integer;of the second file\n");
    COVLuaDocGen& generator = COVLuaDocGen::Get();
    const std::string sourceFolder = generator.GetSourceFolder();
    generator.ClearSourceFiles();
    generator.SetSourceFolder(folder.Path());
    generator.AddSourceFile("Fixture", "Fixture.cpp");
    generator.AddSourceFile("Other", folder.Path("Fixture.cpp")); // the same file again: parsed once, as Fixture's
    generator.AddSourceFile("Second", "Second.cpp");
    generator.ParseSourceFiles();
    EXPECT_EQ(generator.GetSourceFiles().GetSize(), 2);

    // Sorted by function without regard to case, a function's lines in file order; a marker without a colon
    // takes the function name "" and gives empty fields; the fields are not trimmed.
    EXPECT_EQ(Rows(generator.GetParams(), "Fixture"), (std::vector<ParamRow>{
                                                          {"", 1, "early", "integer", "before any function", ""},
                                                          {"", 3, "", "", "", ""},
                                                          {"Close", 1, "c ", "float", "", ""},
                                                          {"Close", 2, "d", "", "with empty type", ""},
                                                          {"open", 2, "b", "string", "the b", "yes"},
                                                          {"open", 1, "a", "integer", "the a", ""},
                                                      }));
    EXPECT_EQ(Rows(generator.GetParams(), "Other").size(), 0u);
    EXPECT_EQ(Rows(generator.GetParams(), "Second").size(), 1u);

    ReportCapture capture;
    generator.AddSourceFile("Missing", "Missing.cpp");
    generator.ParseSourceFiles();
    EXPECT_NE(capture.Log().find("COVLuaDocGen::ParseParamFile -- 'Missing' file not found '" +
                                 folder.Path("Missing.cpp") + "'"),
              std::string::npos);
    generator.ClearSourceFiles();
    generator.SetSourceFolder(sourceFolder);
}

namespace {

// The documentation of what a run registers, generated into a root folder of its own from the templates that
// ship with the program.
class DocumentationRunTest : public ::testing::Test {
protected:
    void SetUp() override { fs::copy(kRootFilesDir, m_root.Path(), fs::copy_options::recursive); }

    bool Generate() {
        COVLuaExec exec;
        exec.Prepare();
        const bool generated = exec.OVLuaDocGen();
        exec.Finish();
        return generated;
    }

    fs::path DocFolder() const { return m_root.Path("Exec/Doc"); }

    std::map<std::string, std::string> Pages() const {
        std::map<std::string, std::string> pages;
        for (const auto& entry : fs::directory_iterator(DocFolder()))
            if (entry.path().extension() == ".html")
                pages[entry.path().filename().string()] = ReadWhole(entry.path());
        return pages;
    }

    ScopedRootFolder m_root;
    ReportCapture m_capture;
};

// The tags of a page, each opened one closed in order; the elements without content need no closing tag.
std::string UnbalancedTag(const std::string& page) {
    static const std::set<std::string> empty = {"br", "meta", "link", "hr", "img", "input"};
    static const std::regex tag("<(/?)([a-zA-Z][a-zA-Z0-9]*)[^>]*>");
    std::vector<std::string> open;
    for (std::sregex_iterator it(page.begin(), page.end(), tag), end; it != end; ++it) {
        const std::string name = (*it)[2];
        if (empty.count(name))
            continue;
        if ((*it)[1].length() == 0) {
            open.push_back(name);
        } else if (open.empty() || open.back() != name) {
            return "</" + name + ">";
        } else {
            open.pop_back();
        }
    }
    return open.empty() ? "" : "<" + open.back() + ">";
}

} // namespace

TEST_F(DocumentationRunTest, EveryPageIsWellFormedAndEveryLinkFromTheMainPageResolves) {
    ASSERT_TRUE(Generate());
    EXPECT_TRUE(m_capture.Boxes().empty());
    EXPECT_TRUE(fs::exists(m_root.Path("Lib/OVCodesDef.lua")));
    EXPECT_TRUE(fs::exists(m_root.Path("ImEx/Import/OVCodesDef.xml")));
    EXPECT_TRUE(fs::exists(m_root.Path("Zevo/Doc/codes.html")));

    const std::map<std::string, std::string> pages = Pages();
    for (const auto& [name, content] : pages)
        EXPECT_EQ(UnbalancedTag(content), "") << name;

    static const std::regex link("href=\"([^\"]*)\"");
    std::set<std::string> reached = {"index.html"};
    std::vector<std::string> queue = {"index.html"};
    while (!queue.empty()) {
        const std::string page = queue.back();
        queue.pop_back();
        const std::string& content = pages.at(page);
        for (std::sregex_iterator it(content.begin(), content.end(), link), end; it != end; ++it) {
            const std::string target = (*it)[1];
            const size_t hash = target.find('#');
            const std::string file = hash == 0 ? page : target.substr(0, hash);
            if (file.ends_with(".css")) {
                EXPECT_TRUE(fs::exists(DocFolder() / file)) << page << " links " << target;
                continue;
            }
            ASSERT_TRUE(pages.count(file)) << page << " links " << target;
            // Anchors within a page name its members; the verbosity levels that the texts of `ov` point to
            // among the code tables are no code table of the metabase.
            if (hash == 0) {
                EXPECT_NE(pages.at(file).find("id=\"" + target.substr(hash + 1) + "\""), std::string::npos)
                    << page << " links " << target;
            }
            if (reached.insert(file).second)
                queue.push_back(file);
        }
    }
    for (const char* page : {"ov.html", "ov.metabase.html", "OVWrap.html", "DataTable.html", "codes.html", "zoze.html"})
        EXPECT_TRUE(reached.count(page)) << page;
}

TEST_F(DocumentationRunTest, PagesShowTheRegisteredMembersAndTheirMarkedParameters) {
    ASSERT_TRUE(Generate());
    const std::map<std::string, std::string> pages = Pages();
    const std::string& metabase = pages.at("ov.metabase.html");
    // Its own entry is marked in the namespace list, the classes are links.
    EXPECT_NE(metabase.find("<li><strong>ov.metabase</strong></li>"), std::string::npos);
    EXPECT_NE(metabase.find("<li><a href=\"OVWrap.html\">OVWrap</a></li>"), std::string::npos);
    EXPECT_NE(
        metabase.find("<h3>Obligatory named parameters</h3>\n<ul>\n<li>\n<code>dataSourceName</code> : "
                      "<code>string</code> - ODBC data source name of the metabase, or a whole connection string\n"
                      "</li>"),
        std::string::npos);
    EXPECT_NE(metabase.find("No class defined."), std::string::npos);
    // Every namespace's source is read, the analysis functions' too.
    EXPECT_NE(
        pages.at("ov.analysis.html").find("<h3>Obligatory named parameters</h3>\n<ul>\n<li>\n<code>pDataTable</code>"),
        std::string::npos);

    const std::string& wrapName = pages.at("OVWrapName.html");
    EXPECT_NE(wrapName.find("No constructor available. Objects of this class could not be instantiated from Lua "
                            "scripts."),
              std::string::npos);
    EXPECT_NE(wrapName.find("inherits from <a href=\"OVWrap.html\">OVWrap</a><br/>"), std::string::npos);
    EXPECT_NE(wrapName.find("<dt id=\"ID\"><code>ID</code>&nbsp; (read-only) : integer</dt>"), std::string::npos);
    EXPECT_NE(wrapName.find("<br>Inherited from: <a href=\"OVWrap.html\">OVWrap</a>"), std::string::npos);
    EXPECT_EQ(pages.at("OVWrap.html").find("Inherited from"), std::string::npos);
    // A class describes an inherited property again for itself: a task's note, whose words ask for hypothesis files.
    const std::string& task = pages.at("Task.html");
    const size_t note = task.find("<dt id=\"Note\"><code>Note</code>");
    ASSERT_NE(note, std::string::npos);
    const std::string noteDetail = task.substr(note, task.find("</dd>", note) - note);
    for (const char* word : {"Hypo-to-File-JSON", "Hypo-to-File-CSV", "Hypo-no-DBStore", "ImEx/Export/"})
        EXPECT_NE(noteDetail.find(word), std::string::npos) << word;
    EXPECT_EQ(noteDetail.find("Inherited from"), std::string::npos);
    EXPECT_EQ(task.find("<dt id=\"Note\">", note + 1), std::string::npos) << "one description of Note";
    EXPECT_NE(pages.at("index.html").find("version: "), std::string::npos);
}

// The quantifier classes' pages say how each type judges a rule and which types a procedure refuses; a class
// without notes gets none.
TEST_F(DocumentationRunTest, TheQuantifierPagesCarryTheirJudgementsAndRefusals) {
    ASSERT_TRUE(Generate());
    const auto pages = Pages();
    const struct {
        const char* pszPage;
        std::vector<std::string> texts;
    } cases[] = {
        {"FTQuantifierSetting.html",
         {"<th>ThresholdValue is kept in</th>", "<tr><td>7 PEQ</td><td>the quantifier's value column",
          "a*d &gt; exp(delta)*b*c", "neither turns them around nor weakens them",
          "rejects, keep no rule, while UCI, DUCI and UCE, which keep the rules it does not reject, keep every rule.",
          "the data do not show P(S|A) &lt; p at level alpha"}},
        {"CFQuantifierSetting.html",
         {"<tr><td>5 SOME, 6 VAR, 7 USR</td>", "a CF or SDCF task with one is refused", "(position - 1)/K"}},
        {"KLQuantifierSetting.html",
         {"<tr><td>5 SOME, 6 VAR, 9 FncR, 12 USR</td>", "a KL or SDKL task with one is refused", "not percent"}},
        {"DFQuantifierSetting.html",
         {"a RI4vi task with one is refused before its run",
          "(ValDiff, ValDiffAbs, ValRation, ValRatioMax) it is 0 whatever the data"}},
        {"AFQuantifierSetting.html",
         {"a Ra4ze task with one is refused before its run",
          "ValRatioMax) a (BASE) is 0 and SUM, MIN and MAX have no value,"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszPage);
        const std::string& page = pages.at(test.pszPage);
        for (const std::string& text : test.texts)
            EXPECT_NE(page.find(text), std::string::npos) << text;
    }
    EXPECT_EQ(pages.at("DataTable.html").find("<h2>Which types"), std::string::npos);
}

TEST_F(DocumentationRunTest, ASecondRunWritesTheSamePages) {
    ASSERT_TRUE(Generate());
    const std::map<std::string, std::string> first = Pages();
    ASSERT_TRUE(Generate());
    EXPECT_EQ(Pages(), first);
}

TEST_F(DocumentationRunTest, AMissingFixedTemplateFailsTheRun) {
    fs::remove(m_root.Path("Exec/Doc/Template/zoze.Template.html"));
    EXPECT_FALSE(Generate());
    EXPECT_TRUE(fs::exists(DocFolder() / "ovexec.html"));
    EXPECT_FALSE(fs::exists(DocFolder() / "ov.html"));
}

// A page missing in a folder that refuses new files, and a code file that may only be read: the export fails and
// names each with why, instead of reporting documentation that is not there.
TEST_F(DocumentationRunTest, FilesThatCannotBeWrittenFailTheExportEachNamed) {
    if (const std::string why = WhyFilesStayWritable(); !why.empty())
        GTEST_SKIP() << why;
    ASSERT_TRUE(Generate());
    std::error_code error;
    fs::create_hard_link(kExecPath, m_root.Path("Tools/ovexec"), error);
    if (error)
        fs::copy_file(kExecPath, m_root.Path("Tools/ovexec"));
    const std::string page = (DocFolder() / "ov.metabase.html").string();
    const std::string codes = m_root.Path("Lib/OVCodesDef.lua");
    fs::remove(page);
    ASSERT_EQ(::chmod(DocFolder().c_str(), 0555), 0);
    ASSERT_EQ(::chmod(codes.c_str(), 0444), 0);
    RunSetup setup;
    setup.program = m_root.Path("Tools/ovexec");
    setup.launcher = WithoutFileOverride();
    const RunResult run = RunOVExec({"-Quiet", "-ExportOVLuaDoc"}, setup);
    ::chmod(DocFolder().c_str(), 0755);
    EXPECT_NE(run.exitCode, 0);
    const auto logged = [&](const std::string& text) {
        return std::any_of(run.logTexts.begin(), run.logTexts.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(logged("The page '" + page + "' was not written: The folder '" + DocFolder().string() +
                       "' cannot be written: Permission denied"));
    EXPECT_TRUE(logged("Error exporting Lib/OVCodesDef.lua! (The file '" + codes +
                       "' cannot be written: Permission denied)"));
    EXPECT_FALSE(run.Logged("OVLuaDocGen - LuaDoc generated"));
    EXPECT_FALSE(fs::exists(page));
}

TEST(DocumentationModeTest, TheProgramDocumentsItselfIntoItsRootFolder) {
    const fs::path root = fs::path(kExecPath).parent_path().parent_path();
    fs::remove(root / "Exec/Doc/ov.metabase.html");
    const RunResult run = RunOVExec({"-Quiet", "-ExportOVLuaDoc"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Logged("OVLuaDocGen - LuaDoc generated"));
    EXPECT_TRUE(fs::exists(root / "Exec/Doc/ov.metabase.html"));
}

TEST_F(DocumentationRunTest, EveryConstructorShowsItsArgumentsWithTheirDefaults) {
    ASSERT_TRUE(Generate());
    const std::map<std::string, std::string> pages = Pages();
    const CSortParseParamArray& params = COVLuaDocGen::Get().GetParams();
    for (const SOVWrapClass& cls : GetScriptClasses()) {
        const std::string& page = pages.at(std::string(cls.className) + ".html");
        const bool creatable = cls.create != &OVLuaNewRefused && cls.create != &OVLuaNewAbstract;
        EXPECT_EQ(page.find("No constructor available") == std::string::npos, creatable) << cls.className;
        if (!creatable)
            continue;
        const size_t constructor = page.find("Creates a new object of this class");
        const size_t end = page.find("</dd>", constructor);
        ASSERT_NE(constructor, std::string::npos) << cls.className;
        const std::string detail = page.substr(constructor, end - constructor);
        CSortParseParamArray own;
        ASSERT_TRUE(own.SelectByClassAndMethod(params, cls.className, "new")) << cls.className;
        for (int index = 0; index < own.GetSize(); ++index) {
            const CParseParam& param = *own.GetAt(index);
            std::string line = "<code>" + param.m_strName + "</code> : <code>" + param.m_strType + "</code> - " +
                               param.m_strDescription;
            if (param.m_bOptional)
                line += " (default: " + param.m_strDefault + ")";
            EXPECT_NE(detail.find(line + "\n"), std::string::npos) << cls.className << ": " << line;
            EXPECT_NE(detail.find(param.m_bOptional ? "Optional named parameters" : "Obligatory named parameters"),
                      std::string::npos);
        }
    }
}

TEST_F(DocumentationRunTest, NoDescriptionIsCutShort) {
    ASSERT_TRUE(Generate());
    const CSortParseParamArray& params = COVLuaDocGen::Get().GetParams();
    ASSERT_GT(params.GetSize(), 0);
    auto check = [](const std::string& text, const std::string& where) {
        EXPECT_EQ(std::count(text.begin(), text.end(), '"') % 2, 0) << where << ": " << text;
        // A semicolon inside a description ends it there: the rest became the default.
        EXPECT_EQ(std::count(text.begin(), text.end(), '('), std::count(text.begin(), text.end(), ')'))
            << where << ": " << text;
        EXPECT_FALSE(text.ends_with(",") || text.ends_with(", ")) << where << ": " << text;
    };
    for (int index = 0; index < params.GetSize(); ++index) {
        const CParseParam& param = *params.GetAt(index);
        const std::string where = param.m_strClassName + "." + param.m_strMethodName + " " + param.m_strName;
        check(param.m_strDescription, where);
        check(param.m_strDefault, where);
    }
    // The summaries of the pages, which come from the registrations.
    static const std::regex summary("<td class=\"summary\">([^<]*)</td>");
    for (const auto& [name, content] : Pages())
        for (std::sregex_iterator it(content.begin(), content.end(), summary), end; it != end; ++it)
            check((*it)[1], name);
}

namespace {

struct SMarkRow {
    std::string className;
    std::string method;
    std::string key;
    bool optional;
    auto operator<=>(const SMarkRow&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SMarkRow& row) {
    return out << row.className << "." << row.method << " " << row.key << (row.optional ? " (optional)" : "");
}

int ReadNumberFromTheArgument(lua_State* L) {
    int value = 0;
    OVLuaTable::findKeyLong(L, lua_tostring(L, lua_upvalueindex(1)), value);
    return 0;
}

// Whether the reader of the key, called on an empty table within the function being called, raises.
bool ReaderRaisesWithout(lua_State* L, const std::string& key) {
    lua_pushstring(L, key.c_str());
    lua_pushcclosure(L, &ReadNumberFromTheArgument, 1);
    lua_newtable(L);
    const bool raised = lua_pcall(L, 1, 0, 0) != LUA_OK;
    lua_settop(L, 0);
    return raised;
}

// Every function that the glue calls, by the class (or namespace) and the name under which it opens the function's
// scope: the methods and namespace functions that a run registers, and the constructors as "new".
std::vector<std::pair<std::string, std::string>> RegisteredFunctions(lua_State* L) {
    lua_pushcfunction(L, [](lua_State* state) {
        RegisterClasses(state, {}, {});
        return 0;
    });
    EXPECT_EQ(lua_pcall(L, 0, 0, 0), LUA_OK);
    std::vector<std::pair<std::string, std::string>> functions;
    for (const auto& record : COVLuaOVNamespace::GetRegistrations())
        for (const COVLuaBind::SMethodRefType& method : *record.methods)
            functions.emplace_back(method.className, method.name);
    for (const auto& record : COVLuaOVWrap::GetRegistrations()) {
        for (const COVLuaBind::SMethodRefType& method : *record.methods)
            functions.emplace_back(method.className, method.name);
        if (record.cls->create != &OVLuaNewRefused && record.cls->create != &OVLuaNewAbstract)
            functions.emplace_back(record.className, "new");
    }
    COVLuaOVNamespace::ResetRegistration();
    COVLuaOVWrap::ResetRegistration();
    return functions;
}

} // namespace

// A page that calls an argument obligatory when the function goes on without it, or optional when the function
// refuses to, misleads the script's author. The readers take it from the marks the pages show: the rows that the
// build gave them are the marks of the documentation run, and every documented function, called by the name under
// which the glue calls it, finds its own marks, so its reader raises without each obligatory key and goes on
// without each optional one.
TEST_F(DocumentationRunTest, TheReadersTakeEveryNamedArgumentFromTheMarkOnItsPage) {
    ASSERT_TRUE(Generate());
    const CSortParseParamArray& params = COVLuaDocGen::Get().GetParams();
    std::vector<SMarkRow> pageMarks;
    for (int index = 0; index < params.GetSize(); ++index) {
        const CParseParam& param = *params.GetAt(index);
        if (param.m_nKind == CParseParam::Named)
            pageMarks.push_back({param.m_strClassName, param.m_strMethodName, param.m_strName, param.m_bOptional});
    }
    std::vector<SMarkRow> readerMarks;
    for (const SNamedArgumentMark& mark : GetNamedArgumentMarks())
        readerMarks.push_back({mark.className, mark.method, mark.key, mark.optional});
    std::sort(pageMarks.begin(), pageMarks.end());
    std::sort(readerMarks.begin(), readerMarks.end());
    EXPECT_EQ(readerMarks, pageMarks);

    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    std::set<SMarkRow> reached;
    for (const auto& [className, method] : RegisteredFunctions(L)) {
        const CNamedArgumentScope scope(className.c_str(), method.c_str(),
                                        FindNamedArgumentMarks(className.c_str(), method.c_str()));
        for (const SMarkRow& mark : pageMarks) {
            if (CompareNoCase(mark.className, className) != 0 || CompareNoCase(mark.method, method) != 0)
                continue;
            EXPECT_EQ(ReaderRaisesWithout(L, mark.key), !mark.optional) << mark;
            reached.insert(mark);
        }
    }
    lua_close(L);
    // A mark that no function reaches documents a name that no script can call.
    for (const SMarkRow& mark : pageMarks)
        EXPECT_TRUE(reached.count(mark)) << mark << " documents no registered function";
    EXPECT_GT(reached.size(), 250u);
}

TEST_F(DocumentationRunTest, TheCodesPageAndTheScriptDefinitionsGiveEachNumberWithItsKey) {
    ASSERT_TRUE(Generate());
    const std::string codes = Pages().at("codes.html");
    // Scripts load the definitions as the codes page says; every key it defines is on the page with its number.
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    ASSERT_EQ(luaL_dostring(L, "ov = {codes = {}}"), 0);
    ASSERT_EQ(luaL_dofile(L, m_root.Path("Lib/OVCodesDef.lua").c_str()), 0) << lua_tostring(L, -1);
    ASSERT_EQ(luaL_dostring(L, "return ov.codes.CedentType.Antecedent"), 0);
    EXPECT_EQ(lua_tointeger(L, -1), 2);
    lua_settop(L, 0);
    lua_getglobal(L, "ov");
    lua_getfield(L, -1, "codes");
    int tables = 0;
    for (lua_pushnil(L); lua_next(L, -2); lua_pop(L, 1), ++tables) {
        const std::string table = lua_tostring(L, -2);
        const size_t section = codes.find("<h3 id=\"" + table + "\">");
        ASSERT_NE(section, std::string::npos) << table;
        const std::string rows = codes.substr(section, codes.find("</table>", section) - section);
        for (lua_pushnil(L); lua_next(L, -2); lua_pop(L, 1)) {
            const std::string row = "<td class=\"keyname\" nowrap>" + std::string(lua_tostring(L, -2)) +
                                    "&nbsp;</td>\n<td class=\"number\">" + std::to_string(lua_tointeger(L, -1)) +
                                    "</td>\n";
            EXPECT_NE(rows.find(row), std::string::npos) << table << ": " << row;
        }
    }
    lua_close(L);
    EXPECT_GT(tables, 40);
}

TEST_F(DocumentationRunTest, TheExamplesPageShowsTheExampleScripts) {
    ASSERT_TRUE(Generate());
    const std::string examples = Pages().at("examples.html");
    EXPECT_NE(examples.find("<h2 id=\"demo.lua\">demo.lua</h2>\n<p>The demo job: who does not repay a loan?"),
              std::string::npos);
    // The script whole, escaped, with its indentation.
    EXPECT_NE(examples.find("local files = {pathNameMetabase = prefix .. &quot;loans-metabase.mdb&quot;"),
              std::string::npos);
    EXPECT_NE(examples.find("\n                   dsnBase = &quot;Loans Demo&quot;}\n"), std::string::npos);
}

namespace {

// The words of a text, blanks and line breaks collapsed into one blank each.
std::string Words(const std::string& text) {
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

// The words of a page: its tags dropped, its entities read.
std::string PageWords(const std::string& page) {
    std::string text = std::regex_replace(page, std::regex("<[^>]*>"), "");
    for (const auto& [entity, character] : {std::pair{"&lt;", "<"},
                                            {"&gt;", ">"},
                                            {"&quot;", "\""},
                                            {"&#39;", "'"},
                                            {"&divide;", "\u00f7"},
                                            {"&not;", "\u00ac"},
                                            {"&times;", "\u00d7"},
                                            {"&amp;", "&"}})
        ReplaceAll(text, entity, character);
    return Words(text);
}

} // namespace

// A user learns what -Quiet and Ctrl+C do from the usage text, the program's page or the README: all three say it in
// the same words.
TEST_F(DocumentationRunTest, TheProgramPageAndTheReadmeSayWhatTheUsageTextSaysOfQuietAndOfCtrlC) {
    ASSERT_TRUE(Generate());
    const std::string usage = CAppCommandLineInfo::Usage();
    const std::string quietRow = "  -Quiet  ";
    const size_t quiet = usage.find(quietRow);
    ASSERT_NE(quiet, std::string::npos);
    const size_t from = quiet + quietRow.size();
    const std::string quietText = usage.substr(from, usage.find('\n', from) - from);
    EXPECT_NE(usage.find(CAppCommandLineInfo::kInterruptUsage), std::string::npos);

    const std::string page = PageWords(Pages().at("ovexec.html"));
    std::string readme = ReadWhole(fs::path(kRootFilesDir).parent_path() / "README.md");
    ReplaceAll(readme, "`", "");
    readme = Words(readme);
    for (const std::string& said : {quietText, std::string(CAppCommandLineInfo::kInterruptUsage)}) {
        EXPECT_NE(page.find(Words(said)), std::string::npos) << said;
        EXPECT_NE(readme.find(Words(said)), std::string::npos) << said;
    }
}

// The program's page lists every switch that the parser reads and that has an effect, each with what the usage
// text says of it.
TEST_F(DocumentationRunTest, TheProgramPageListsEverySwitchTheParserReads) {
    ASSERT_TRUE(Generate());
    const std::string page = PageWords(Pages().at("ovexec.html"));
    for (const SCommandLineSwitchText& row : CAppCommandLineInfo::Switches()) {
        if (row.usage.empty())
            continue;
        SCOPED_TRACE(std::string(row.name));
        const std::string usage(row.usage);
        const size_t gap = usage.find("  ");
        ASSERT_NE(gap, std::string::npos) << "a form, two blanks, a meaning";
        EXPECT_NE(page.find(Words(usage.substr(0, gap)) + " " + Words(usage.substr(gap + 2))), std::string::npos);
    }
}

// The names that -SQLPlatform takes are in the usage text and on the program's page.
TEST_F(DocumentationRunTest, TheUsageTextAndTheProgramPageNameTheSQLPlatforms) {
    ASSERT_TRUE(Generate());
    const std::string usage = CAppCommandLineInfo::Usage();
    const std::string page = PageWords(Pages().at("ovexec.html"));
    for (const char* name : {"PostgreSQL", "MySQL", "MSSQLServer", "SQLite"}) {
        EXPECT_NE(usage.find(name), std::string::npos) << name;
        EXPECT_NE(page.find(name), std::string::npos) << name;
    }
}

// A newcomer reads the example scripts beside the pages: every name of `ov` that they use is on the pages (a
// namespace, a function or property of `ov`, or a name a namespace's page gives), and the page of a hypothesis's
// text explains each sign that a rule's text can hold.
TEST_F(DocumentationRunTest, ThePagesNameWhatTheExamplesUseAndExplainTheSignsOfARule) {
    ASSERT_TRUE(Generate());
    const std::map<std::string, std::string> pages = Pages();
    // The page of the examples shows the scripts themselves.
    std::string all;
    for (const auto& [name, content] : pages)
        if (name != "examples.html")
            all += PageWords(content);
    static const std::regex used("\\bov\\.([A-Za-z_]+)");
    std::set<std::string> checked;
    for (const auto& entry : fs::directory_iterator(fs::path(kRootFilesDir).parent_path() / "examples")) {
        if (entry.path().extension() != ".lua")
            continue;
        const std::string script = ReadWhole(entry.path());
        for (std::sregex_iterator it(script.begin(), script.end(), used), end; it != end; ++it) {
            const std::string name = (*it)[1];
            if (!checked.insert(name).second)
                continue;
            const bool onPages = pages.at("ov.html").find("id=\"" + name + "\"") != std::string::npos ||
                                 all.find("ov." + name) != std::string::npos;
            EXPECT_TRUE(onPages) << entry.path().filename() << " uses ov." << name;
        }
    }

    const std::string& hypothesis = pages.at("Hypothesis.html");
    const size_t text = hypothesis.find("<dt id=\"Text\">");
    ASSERT_NE(text, std::string::npos);
    const std::string explained = PageWords(hypothesis.substr(text, hypothesis.find("</dd>", text) - text));
    for (const char* sign : {">\u00f7<", " / ", "(empty)", "\u00ac", " & ", " | ", "[ ]", "...", "<= c", ">= c",
                             "(before -> after)", "\u00d7", "Set1+"})
        EXPECT_NE(explained.find(sign), std::string::npos) << sign;
}

TEST(DocumentationModeTest, WithoutAScriptTheProgramListsItsSwitches) {
    const RunResult run = RunOVExec({"-Quiet"});
    EXPECT_EQ(run.exitCode, 2);
    for (const char* line : {"  -Input:<script.lua>  run the script\n", "  -ExportOVLuaDoc  ",
                             "  -ScriptParam:<name>=<value>  ", "  -Quiet  "})
        EXPECT_NE(run.errorOutput.find(line), std::string::npos) << line;
    // Switches that other programs of the system share and this one ignores are not offered.
    EXPECT_EQ(run.errorOutput.find("-TaskID"), std::string::npos);
}
