#pragma once

#include "base/StringArrays.h"
#include "binding/OVLuaBind.h"
#include "host/ParseParam.h"

#include <string>

// Documents the script interface from what a documentation run registered: HTML pages from the
// templates of the documentation folder (fixed pages, one per namespace, one per class, the code
// tables), with the parameters that the marked comments of the classes' source files describe, and
// the code-table definitions for scripts and for other programs.
class COVLuaDocGen {
public:
    static COVLuaDocGen& Get();

    // The folder against which the registered source-file names are resolved; by default the
    // source tree this program was built from.
    void SetSourceFolder(const std::string& folder) { m_strSourceFolder = folder; }
    const std::string& GetSourceFolder() const { return m_strSourceFolder; }

    // Called by each registration while the documentation mode is on. A file registered by a
    // second class keeps the first class's name.
    void AddSourceFile(const std::string& className, const std::string& sourceFile);
    // Rebuilds the parameter descriptions from every listed file, in list order.
    void ParseSourceFiles();
    // False when the file cannot be read (the application log says which).
    bool ParseParamFile(const std::string& className, const std::string& path);
    // False when a page or a code file was not written, each named in the log; a fixed page that cannot be written
    // ends the run there.
    bool GenerateDocumentation();

    const CSortStringArray& GetSourceFiles() const { return m_arrSourceFiles; }
    const CSortParseParamArray& GetParams() const { return m_arrParams; }
    // Forgets the recorded source files (the registration records are the host's to reset).
    void ClearSourceFiles();

private:
    COVLuaDocGen();

    std::string m_strSourceFolder;
    CSortStringArray m_arrSourceFiles;
    CExtStringArray m_arrSourceClasses;
    CSortParseParamArray m_arrParams;
};
