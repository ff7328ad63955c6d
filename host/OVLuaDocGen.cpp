/*
 * Generates the HTML documentation of the script interface from the registered namespaces and
 * classes and from marked comment lines in the source files. The caller adds source files, has
 * them parsed into m_arrParams and then calls GenerateDocumentation; without the parse, pages lack
 * the marked parameters and constructors. Each page is a template whose placeholders are replaced
 * by lists of lines, with the common placeholders first and the page's own added after. Page
 * names, links and anchors are all made from the registered names, so they must be formed alike
 * everywhere. The last step loads the built-in code tables into the main metabase, writes the
 * codes page and exports the tables.
 */
#include "host/OVLuaDocGen.h"

#include "base/AppLog.h"
#include "base/AutoGuards.h"
#include "base/FilePaths.h"
#include "base/Folders.h"
#include "base/Html.h"
#include "base/MessageBoxes.h"
#include "base/TextFiles.h"
#include "base/Texts.h"
#include "base/Version.h"
#include "base/WritableFiles.h"
#include "binding/AppDatabase.h"
#include "binding/OVLuaOVNamespace.h"
#include "binding/OVLuaOVWrap.h"
#include "binding/SourceMarks.h"
#include "host/AppCommandLineInfo.h"
#include "host/DocTemplate.h"
#include "host/ExampleScripts.h"
#include "persist/DBMetabase.h"
#include "persist/DBModule.h"
#include "persist/DBObjectList.h"
#include "persist/DatabaseMode.h"
#include "persist/SQLPlatform.h"
#include "persist/SortDBObjectListArray.h"

#include <algorithm>
#include <vector>

namespace {

using SProperty = COVLuaBind::SPropertyRefType;
using SMethod = COVLuaBind::SMethodRefType;

// Each name stands for a template in the Template folder and for the page made from it; the links
// in Navigation rely on these names.
constexpr const char* kFixedPages[] = {"index", "ovexec", "zoze", "ovom", "examples", "perpetuosimple"};

// Registered rows may leave texts null, and a std::string must not be built from a null pointer.
std::string Text(const char* text) {
    return text ? text : "";
}

// Puts the values in place of each "%s" in turn: "%s of %s" with "1" and "2" gives "1 of 2".
// Inserted text is not searched again, so a "%s" inside a value stays as it is. With too few
// values the remaining "%s" are kept, and surplus values are ignored. The values are views, which
// may refer to temporaries of the same call because the result is a copy.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string result;
    auto value = values.begin();
    for (size_t at = 0; at < pattern.size(); ++at) {
        if (pattern.compare(at, 2, "%s") == 0 && value != values.end()) {
            result += *value++;
            ++at;
        } else {
            result += pattern[at];
        }
    }
    return result;
}

// Name is the member to sort by, a text that may be null and then counts as empty. Records with
// equal names keep their order.
template <class Record, auto Name> void SortByField(std::vector<Record>& records) {
    std::stable_sort(records.begin(), records.end(),
                     [](const Record& a, const Record& b) { return CompareNoCase(Text(a.*Name), Text(b.*Name)) < 0; });
}

bool SameName(std::string_view a, std::string_view b) {
    return CompareNoCase(a, b) == 0;
}

// Asked of the database object at each use. File names are appended directly to the result, so the
// closing separator matters.
std::string DocFolder() {
    return AddTrailingBackslash(GetAppDatabase().GetDocFolder());
}

// The codes page has its template under the program's root folder, not in the documentation
// folder's Template folder like the other pages.
std::string CodesTemplatePath() {
    return AddTrailingBackslash(GetProgramRootFolder() + "Zevo/Doc/template") + "Codes.Template.html";
}

// What one page is about: the namespace or class whose entry its lists mark, if any.
struct SPageSubject {
    // An empty member marks nothing in its list; a namespace page fills the first, a class page
    // the second, and the remaining pages neither.
    std::string namespacePath;
    std::string className;
};

// The targets are the fixed pages and codes.html, which WriteCodesPage writes; a renamed page has
// to be changed here as well.
CExtStringArray Navigation() {
    CExtStringArray lines;
    for (const char* line :
         {"<h2><a href=\"index.html\">Main Page</a></h2>", "<ul>", "<li><a href=\"ovexec.html\">OV Zevo</a></li>",
          "<li><a href=\"zoze.html\">ZOZE Language Basics</a></li>", "<li><a href=\"ovom.html\">ZOZE Diagrams</a></li>",
          "<li><a href=\"examples.html\">Demo Examples</a></li>",
          "<li><a href=\"perpetuosimple.html\">PerpetuoSimple Demo</a></li>",
          "<li><a href=\"codes.html\">Predefined Constants</a></li>", "</ul>"})
        lines.Add(line);
    return lines;
}

// Links each record to the page named after it. The entry of the current page is shown as bold
// text without a link, and an empty current name leaves all entries as links. The order is that of
// the records, which GenerateDocumentation has sorted.
template <class Record, auto Name>
CExtStringArray EntryList(const std::vector<Record>& records, const std::string& current) {
    CExtStringArray lines;
    for (const Record& record : records) {
        const std::string name = Text(record.*Name);
        lines.Add(!current.empty() && SameName(name, current)
                      ? "<li><strong>" + name + "</strong></li>"
                      : Format("<li><a href=\"%s.html\">%s</a></li>", {name, name}));
    }
    return lines;
}

// Builds what every page's template may use. The subject affects only which list entry is marked.
std::vector<SDocPlaceholder> CommonPlaceholders(const SPageSubject& subject) {
    using NS = COVLuaOVNamespace::SOVNamespaceRegType;
    using WR = COVLuaOVWrap::SOVWrapRegType;
    CExtStringArray version;
    version.Add(Format("version: %s of %s", {kProgramVersion, kProgramVersionDate}));
    return {
        {"@@navigation", Navigation()},
        {"@@namespaces", EntryList<NS, &NS::path>(COVLuaOVNamespace::GetRegistrations(), subject.namespacePath)},
        {"@@classes", EntryList<WR, &WR::className>(COVLuaOVWrap::GetRegistrations(), subject.className)},
        {"@@version", version},
    };
}

// The program's switches as the usage text gives them, a term and its meaning each; the usage line's form and its
// meaning stand apart by two blanks.
CExtStringArray SwitchList() {
    CExtStringArray lines;
    for (const SCommandLineSwitchText& row : CAppCommandLineInfo::Switches()) {
        // A switch without a usage text is left out of the documentation.
        if (row.usage.empty())
            continue;
        // Splits at the first two blanks: "-NoProgress  no progress shown" gives the term
        // "-NoProgress" and the meaning "no progress shown". Without such a gap the whole text is
        // the term and the meaning stays empty.
        const size_t gap = row.usage.find("  ");
        // Usage texts may hold angle brackets, as around the file name of a log switch, which a
        // browser would otherwise take for a tag.
        lines.Add("<dt><code>" + EncodeHTMLCopy(row.usage.substr(0, gap)) + "</code></dt>");
        lines.Add("<dd>" + (gap == std::string_view::npos ? "" : EncodeHTMLCopy(row.usage.substr(gap + 2))) + "</dd>");
    }
    return lines;
}

// Placeholders take lists of lines, so a single text is wrapped as a list of one.
CExtStringArray OneLine(const std::string& line) {
    CExtStringArray lines;
    lines.Add(line);
    return lines;
}

std::string InheritedLine(const std::string& className) {
    return Format("<br>Inherited from: <a href=\"%s.html\">%s</a>", {className, className});
}

// Each row links to the anchor that PropertyDetails sets for the same name. The description is
// inserted as it stands, so HTML markup in it takes effect.
CExtStringArray PropertyTable(const std::vector<SProperty>& properties) {
    CExtStringArray lines;
    for (const SProperty& property : properties) {
        lines.Add("<tr>");
        lines.Add(Format("<td class=\"name\" nowrap><a href=\"#%s\">%s</a>&nbsp;</td>",
                         {Text(property.name), Text(property.name)}));
        lines.Add(Format("<td class=\"summary\">%s</td>", {property.description ? property.description : "-"}));
        lines.Add("</tr>");
    }
    // The text stands in for the rows, so a class without properties still gets a filled section.
    if (properties.empty())
        lines.Add("No properties defined.");
    return lines;
}

// Works like PropertyTable, with the anchors set by WriteMethodDetail. The parentheses stay empty
// in this list; parameters are shown in the details.
CExtStringArray MethodTable(const std::vector<SMethod>& methods) {
    CExtStringArray lines;
    for (const SMethod& method : methods) {
        lines.Add("<tr>");
        lines.Add(Format("<td class=\"name\" nowrap><a href=\"#%s\">%s</a>&nbsp;(%s)</td>",
                         {Text(method.name), Text(method.name), ""}));
        lines.Add(Format("<td class=\"summary\">%s</td>", {method.description ? method.description : "-"}));
        lines.Add("</tr>");
    }
    if (methods.empty())
        lines.Add("No functions/methods defined.");
    return lines;
}

// Writes a term and its description for each property, with the name as the anchor. A property
// without a setter is marked as read-only.
CExtStringArray PropertyDetails(const std::vector<SProperty>& properties, const std::string& pageName) {
    CExtStringArray lines;
    for (const SProperty& property : properties) {
        lines.Add(Format(
            "<dt id=\"%s\"><code>%s</code>&nbsp;%s: %s</dt>",
            {Text(property.name), Text(property.name), property.setter ? "" : " (read-only) ", Text(property.type)}));
        lines.Add("<dd>");
        if (property.description)
            lines.Add(property.description);
        // Rows taken over from a base class are copied whole and still carry that class's name,
        // which is how an inherited member is told from the page's own.
        if (!SameName(Text(property.className), pageName))
            lines.Add(InheritedLine(Text(property.className)));
        lines.Add("</dd>");
    }
    return lines;
}

// Writes one titled list of parameters, leaving out whatever a parameter does not state.
void WriteParamList(CExtStringArray& lines, const std::string& title, const CSortParseParamArray& params) {
    lines.Add("<h3>" + title + "</h3>");
    lines.Add("<ul>");
    for (int index = 0; index < params.GetSize(); ++index) {
        const CParseParam& param = *params.GetAt(index);
        std::string line;
        // Adds a part with its separator, or nothing when the part is empty; the first part gets
        // no separator. A name x of type number with default 5 and no description reads "x :
        // number (default: 5)", and without the name the line starts at the type.
        auto append = [&line](std::string_view separator, const std::string& part) {
            if (part.empty())
                return;
            if (!line.empty())
                line += separator;
            line += part;
        };
        append("", param.m_strName.empty() ? "" : "<code>" + param.m_strName + "</code>");
        append(" : ", param.m_strType.empty() ? "" : "<code>" + param.m_strType + "</code>");
        append(" - ", param.m_strDescription);
        append(" ", param.m_strDefault.empty() ? "" : "(default: " + param.m_strDefault + ")");
        lines.Add("<li>");
        lines.Add(line);
        lines.Add("</li>");
    }
    lines.Add("</ul>");
}

// One heading of a method's details and the parameters that belong under it.
struct SParamSection {
    CParseParam::Kind kind;
    bool optional;
    const char* title;
};
// The sections appear on the page in this order. Returned values are not among them, since
// WriteMethodDetail puts them after the row's own return text.
constexpr SParamSection kParamSections[] = {
    {CParseParam::Positional, false, "Parameters"},
    {CParseParam::Positional, true, "Optional parameters"},
    {CParseParam::Named, false, "Obligatory named parameters"},
    {CParseParam::Named, true, "Optional named parameters"},
};

// The parameters are the marked descriptions of the method's own source lines.
void WriteMethodDetail(CExtStringArray& lines, const std::string& pageName, const SMethod& method,
                       const CSortParseParamArray& params) {
    // The heading shows a parameter type between blanks and a return type after a colon: a method
    // Add taking a luaTable and returning a number reads "Add( luaTable ) : number". Either part
    // is left out when the row has none.
    lines.Add(Format("<dt id=\"%s\"><code>%s(%s)%s</code></dt>",
                     {Text(method.name), Text(method.name), method.paramType ? " " + Text(method.paramType) + " " : "",
                      method.returnType ? " : " + Text(method.returnType) : ""}));
    lines.Add("<dd>");
    if (method.description)
        lines.Add(method.description);
    // The constructor row made up in WriteClassPage carries the page's own class name, so it gets
    // no such line.
    if (!SameName(Text(method.className), pageName))
        lines.Add(InheritedLine(Text(method.className)));
    // This describes the argument as the method's row gives it; the marked parameters follow in
    // sections of their own.
    if (method.paramType) {
        lines.Add("<h3>Parameters</h3>");
        lines.Add("<ul>");
        lines.Add("<li><code>" + Text(method.paramType) + "</code>" +
                  (method.paramText ? " - " + Text(method.paramText) : "") + "</li>");
        lines.Add("</ul>");
    }
    // Reused for one selection after another; a section for which nothing is selected gets no
    // heading.
    CSortParseParamArray selection;
    for (const SParamSection& section : kParamSections)
        if (selection.SelectByKind(params, section.kind, section.optional))
            WriteParamList(lines, section.title, selection);
    // Either of the two texts is enough for the section; a missing type leaves the explanation
    // alone in the line.
    if (method.returnType || method.returnText) {
        lines.Add("<h3>Returns</h3>");
        lines.Add("<ul>");
        lines.Add("<li>" + (method.returnType ? "<code>" + Text(method.returnType) + "</code>" : std::string()) +
                  (method.returnText ? " - " + Text(method.returnText) : "") + "</li>");
        lines.Add("</ul>");
    }
    // Marked return values get their own list, in addition to the one made from the row.
    if (selection.SelectByKind(params, CParseParam::Returned, false))
        WriteParamList(lines, "Returns", selection);
    lines.Add("</dd>");
}

// Writes the details of every method, each with the marks selected for it.
CExtStringArray MethodDetails(const std::vector<SMethod>& methods, const std::string& pageName,
                              const CSortParseParamArray& params) {
    CExtStringArray lines;
    for (const SMethod& method : methods) {
        CSortParseParamArray own;
        // Selects by the class named in the row, not by the page, so an inherited method finds the
        // parameters marked under its base class.
        own.SelectByClassAndMethod(params, Text(method.className), Text(method.name));
        WriteMethodDetail(lines, pageName, method, own);
    }
    return lines;
}

// The lists and details of a page's members, over its own sorted copies of the rows.
void AddMemberPlaceholders(std::vector<SDocPlaceholder>& placeholders, std::vector<SProperty> properties,
                           std::vector<SMethod> methods, const std::string& pageName,
                           const CSortParseParamArray& params) {
    // The sort must work on copies: a class's metatable refers to its registered rows by position,
    // and reordering those would make scripts reach the wrong member.
    SortByField<SProperty, &SProperty::name>(properties);
    SortByField<SMethod, &SMethod::name>(methods);
    placeholders.push_back({"@@property_list", PropertyTable(properties)});
    placeholders.push_back({"@@method_list", MethodTable(methods)});
    placeholders.push_back({"@@property_detail", PropertyDetails(properties, pageName)});
    placeholders.push_back({"@@method_detail", MethodDetails(methods, pageName, params)});
}

// Lists the classes registered under this path. A class registered without a namespace appears
// under "ov", the path that registration fills in for it.
CExtStringArray NamespaceClassTable(const std::string& path) {
    CExtStringArray lines;
    for (const COVLuaOVWrap::SOVWrapRegType& record : COVLuaOVWrap::GetRegistrations()) {
        if (!SameName(Text(record.namespacePath), path))
            continue;
        lines.Add("<tr>");
        lines.Add(Format("<td class=\"name\" nowrap><a href=\"%s.html\">%s</a>&nbsp;</td>",
                         {record.className, record.className}));
        lines.Add(Format("<td class=\"summary\">%s</td>", {record.description ? record.description : "-"}));
        lines.Add("</tr>");
    }
    // Tested on the lines written, because classes of other namespaces were skipped above.
    if (lines.GetSize() == 0)
        lines.Add("No class defined.");
    return lines;
}

// Writes the page from its template, or names the page that was not written, with why when the page or its folder
// refuses writes: documentation with a page missing is no documentation.
bool WriteNamedDocPage(const std::string& templatePath, const std::string& pagePath,
                       const std::vector<SDocPlaceholder>& placeholders) {
    if (WriteDocPage(templatePath, pagePath, placeholders))
        return true;
    // An empty answer means that no reason was found for the page itself, so its folder is asked
    // next. If that gives none either, the message names the page alone.
    std::string strReason = NotWritableMessage(pagePath);
    if (strReason.empty())
        strReason = NotWritableMessage(LeftBeforeLast(pagePath, '/'));
    ShowErrorMessageEvenWhenQuiet("The page '" + pagePath + "' was not written" +
                                  (strReason.empty() ? std::string() : ": " + strReason));
    return false;
}

// The page is named after the full path, the same name that EntryList and the class pages link to.
bool WriteNamespacePage(const COVLuaOVNamespace::SOVNamespaceRegType& record, const CSortParseParamArray& params) {
    const std::string path = Text(record.path);
    std::vector<SDocPlaceholder> placeholders = CommonPlaceholders({path, {}});
    placeholders.push_back({"@@namespace", OneLine(path)});
    placeholders.push_back({"@@namespace_description", OneLine(Text(record.description) + "<br/>")});
    placeholders.push_back({"@@class_list", NamespaceClassTable(path)});
    // The path serves as the page name, so a member whose row names another class gets an
    // inherited line.
    AddMemberPlaceholders(placeholders, *record.properties, *record.methods, path, params);
    return WriteNamedDocPage(DocFolder() + "Template/OVNamespace.Template.html", DocFolder() + path + ".html",
                             placeholders);
}

// What a class's page says beyond its members, from an HTML fragment beside the templates named after the class;
// nothing for a class without one, or whose fragment cannot be read whole.
CExtStringArray ClassNotes(const std::string& name) {
    CExtStringArray notes;
    // A failed read may already have filled some lines, so an empty list is returned instead of a
    // partial text.
    if (!LoadTextFile(DocFolder() + "Template/Notes/" + name + ".html", notes))
        return {};
    return notes;
}

// Builds a class page from the registered record, the optional notes and the marks of its source.
// The constructor section depends on marks found under "new" or the class name; without them the
// page says that scripts cannot create such objects.
bool WriteClassPage(const COVLuaOVWrap::SOVWrapRegType& record, const CSortParseParamArray& params) {
    const std::string name = Text(record.className);
    std::vector<SDocPlaceholder> placeholders = CommonPlaceholders({{}, name});
    placeholders.push_back({"@@class", OneLine(name)});
    CExtStringArray description = OneLine(Text(record.description) + "<br/>");
    // Base class and namespace are optional in the record, and each adds its line with a link when
    // it is present.
    if (record.baseClassName)
        description.Add(
            Format("inherits from <a href=\"%s.html\">%s</a><br/>", {record.baseClassName, record.baseClassName}));
    if (record.namespacePath)
        description.Add(
            Format("namespace: <a href=\"%s.html\">%s</a><br/>", {record.namespacePath, record.namespacePath}));
    placeholders.push_back({"@@class_description", description});
    placeholders.push_back({"@@class_notes", ClassNotes(name)});
    CExtStringArray constructor;
    CSortParseParamArray own;
    // A constructor's marked lines name it "new", as scripts know it, or after its class.
    if (own.SelectByClassAndMethod(params, name, "new") || own.SelectByClassAndMethod(params, name, name)) {
        // Constructors are not among a class's method rows, so a row is made up here to let
        // WriteMethodDetail lay one out like a method. It takes the class's name and shows a
        // luaTable argument, below which the marked parameters are listed.
        const SMethod create{record.className,
                             nullptr,
                             record.className,
                             "luaTable",
                             "the named parameters below",
                             nullptr,
                             nullptr,
                             "Creates a new object of this class"};
        WriteMethodDetail(constructor, name, create, own);
    } else {
        constructor.Add("No constructor available. Objects of this class could not be instantiated from Lua scripts.");
    }
    placeholders.push_back({"@@constructor_detail", constructor});
    AddMemberPlaceholders(placeholders, *record.properties, *record.methods, name, params);
    return WriteNamedDocPage(DocFolder() + "Template/OVWrap.Template.html", DocFolder() + name + ".html", placeholders);
}

// Fills two lists in one pass over the exported tables: an index of links and the tables
// themselves, joined by the table name as the anchor. The code tables have to be loaded into the
// main metabase beforehand.
bool WriteCodesPage() {
    CExtStringArray list;
    CExtStringArray tables;
    GetMainMetabase().GetCodeTables().ForEachExportedTable(
        [&](const CSortDBObjectListArray& table, const std::vector<const CDBObjectList*>& rows) {
            const std::string name = table.GetCodeTableName();
            list.Add("<tr>");
            list.Add(Format("<td class=\"name\" nowrap><a href=\"#%s\">%s</a>&nbsp;</td>", {name, name}));
            list.Add("</tr>");
            tables.Add(Format("<h3 id=\"%s\">%s</h3>", {name, name}));
            tables.Add("<table class=\"codetable_list\">");
            for (const char* line :
                 {"<tr>", "<td class=\"keyname\" nowrap><strong>Key</strong></td>",
                  "<td class=\"number\"><strong>Number</strong></td>", "<td class=\"name\"><strong>Name</strong></td>",
                  "<td class=\"note\"><strong>Note</strong></td>", "</tr>"})
                tables.Add(line);
            for (const CDBObjectList* pRow : rows) {
                tables.Add("<tr>");
                // The key, name and note are inserted as they are stored; the number is the row's
                // ID.
                tables.Add(Format("<td class=\"keyname\" nowrap>%s&nbsp;</td>", {pRow->m_strKeyName}));
                tables.Add(Format("<td class=\"number\">%s</td>", {std::to_string(pRow->GetID())}));
                tables.Add(Format("<td class=\"name\">%s</td>", {pRow->m_strName}));
                tables.Add(Format("<td class=\"note\">%s</td>", {pRow->m_strNotice}));
                tables.Add("</tr>");
            }
            tables.Add("</table>");
        });
    std::vector<SDocPlaceholder> placeholders = CommonPlaceholders({});
    placeholders.push_back({"@@codeTables", list});
    placeholders.push_back({"@@codeTable", tables});
    // The pages of the documentation folder link to the codes page beside them; the page is also kept where
    // the other programs' documentation has it.
    const bool bWritten = WriteNamedDocPage(CodesTemplatePath(), DocFolder() + "codes.html", placeholders);
    // The second copy is written even when the first one failed, since the earlier result is
    // tested last. Both must succeed for the answer to be true.
    return WriteNamedDocPage(CodesTemplatePath(), AddTrailingBackslash(GetProgramRootFolder() + "Zevo/Doc") + "codes.html",
                             placeholders) &&
           bWritten;
}

} // namespace

COVLuaDocGen& COVLuaDocGen::Get() {
    static COVLuaDocGen generator;
    return generator;
}

// The source folder is fixed when the program is built, and the source files and examples are
// looked for there at run time.
COVLuaDocGen::COVLuaDocGen() : m_strSourceFolder(OV_SOURCE_DIR) {
    // Marks that compare equal in the sort order must each be kept.
    m_arrParams.SetAllowDuplicates(true);
}

// Adds a file once, with the class whose marks it holds. The two arrays are parallel, so a class
// name sits at the same index as its path. A path already present is ignored, even with another
// class name, and the first class stays.
void COVLuaDocGen::AddSourceFile(const std::string& className, const std::string& sourceFile) {
    const std::string path = MakeFullPath(sourceFile, AddTrailingBackslash(m_strSourceFolder));
    int index = 0;
    if (m_arrSourceFiles.FindPosition(path, index))
        return;
    // FindPosition has set the index at which the path keeps the array in order; both insertions
    // must use it.
    m_arrSourceFiles.InsertAt(index, path);
    m_arrSourceClasses.InsertAt(index, className);
}

// Both arrays are emptied together to stay parallel. Parameters already parsed are kept until the
// next parse.
void COVLuaDocGen::ClearSourceFiles() {
    m_arrSourceFiles.RemoveAll();
    m_arrSourceClasses.RemoveAll();
}

// Starts from nothing each time, so parsing again replaces the earlier parameters instead of
// adding to them. A file that cannot be read is logged and the others are still parsed.
void COVLuaDocGen::ParseSourceFiles() {
    CParseParam::ResetParamSerial();
    m_arrParams.DeleteAll();
    for (int index = 0; index < m_arrSourceFiles.GetSize(); ++index)
        ParseParamFile(m_arrSourceClasses[index], m_arrSourceFiles[index]);
}

bool COVLuaDocGen::ParseParamFile(const std::string& className, const std::string& path) {
    CExtStringArray lines;
    if (!LoadTextFile(path, lines)) {
        WriteAppLog("COVLuaDocGen::ParseParamFile -- '" + className + "' file not found '" + path + "'");
        return false;
    }
    // One reader takes all lines of a file in order, and a new one is made for each file, so
    // nothing it remembers passes from one file to the next.
    CSourceMarkReader reader;
    for (int index = 0; index < lines.GetSize(); ++index)
        if (const auto mark = reader.ReadLine(lines[index]))
            m_arrParams.AddSorted(
                new CParseParam(className, mark->method, static_cast<CParseParam::Kind>(mark->kind), mark->text));
    return true;
}

// Answers true only when every page and both exports succeeded. The marks must have been parsed
// before, as nothing here reads the source files apart from the examples.
bool COVLuaDocGen::GenerateDocumentation() {
    using NS = COVLuaOVNamespace::SOVNamespaceRegType;
    using WR = COVLuaOVWrap::SOVWrapRegType;
    // Sorts the registrations themselves, so this has to come before the first CommonPlaceholders
    // call, which lists them in their present order.
    SortByField<NS, &NS::path>(COVLuaOVNamespace::GetRegistrations());
    SortByField<WR, &WR::className>(COVLuaOVWrap::GetRegistrations());
    // The folder has to exist before the first page is written into it.
    CreateFolderPath(DocFolder());
    // One set of placeholders serves all fixed pages, including those whose templates use just
    // some of them.
    std::vector<SDocPlaceholder> fixed = CommonPlaceholders({});
    fixed.push_back({"@@examples", ExampleScriptsHtml(AddTrailingBackslash(m_strSourceFolder) + "examples")});
    fixed.push_back({"@@switches", SwitchList()});
    fixed.push_back({"@@sql_platforms", OneLine(KnownSQLPlatformNames())});
    for (const char* page : kFixedPages) {
        // A fixed page that fails ends the generation at once, before any namespace, class or
        // codes page and before the exports.
        if (!WriteNamedDocPage(DocFolder() + "Template/" + page + ".Template.html", DocFolder() + page + ".html", fixed))
            return false;
    }
    // Every other page is tried, so that the log names each one missing.
    bool bWritten = true;
    // The page is written before the earlier result is tested; with the operands the other way
    // round, one failure would skip all the pages after it.
    for (const COVLuaOVNamespace::SOVNamespaceRegType& record : COVLuaOVNamespace::GetRegistrations())
        bWritten = WriteNamespacePage(record, m_arrParams) && bWritten;
    for (const COVLuaOVWrap::SOVWrapRegType& record : COVLuaOVWrap::GetRegistrations())
        bWritten = WriteClassPage(record, m_arrParams) && bWritten;

    {
        // The code tables come from their built-in rows, without any database.
        const CAutoOffOn memoryOnly(&g_bDatabaseMode);
        CDBMetabase& metabase = GetMainMetabase();
        // The tables are set up and filled here, as both the codes page and the exports read them
        // from this metabase.
        metabase.DBInit();
        metabase.DBLoadBaseData();
        bWritten = WriteCodesPage() && bWritten;
        // Reports a failed export and goes on, so the second is tried after the first has failed.
        // The name passed in serves the message and the search for a reason; it does not tell the
        // export where to write.
        const auto exported = [&](bool bExported, const std::string& strName) {
            if (!bExported) {
                ShowErrorMessageEvenWhenQuiet(WithNotWritableReason("Error exporting " + strName + "!",
                                                                    GetProgramRootFolder() + strName));
                bWritten = false;
            }
        };
        exported(metabase.GetCodeTables().ExportLua(), "Lib/OVCodesDef.lua");
        exported(metabase.GetCodeTables().ExportXML(), "ImEx/Import/OVCodesDef.xml");
        // Closed while the guard at the top of the block is still in force, and reached after
        // failed exports too.
        GetAppDatabase().CloseMetabase();
    }
    return bWritten;
}
