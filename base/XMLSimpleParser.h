#pragma once

#include "base/Object.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class CExtStringArray;
class CXMLUzel;

// The small reader of the XML documents that the system imports (task descriptions, map layers):
// it reads a whole document held as text lines into a tree of nodes under a root named "XML".
// It knows no namespaces, DOCTYPE, CDATA content or encodings, and matches end tags textually.
// Callers make the root, parse the lines, look nodes up and show the last error when a step fails.
class CXMLSimpleParser : public CObject {
public:
    CXMLSimpleParser();
    CXMLSimpleParser(const CXMLSimpleParser&) = delete;
    CXMLSimpleParser& operator=(const CXMLSimpleParser&) = delete;
    ~CXMLSimpleParser() override;

    // Makes the root node "XML", replacing any tree there was. Always true.
    bool CreateRootUzel();
    // Parses the lines as the content of the root (made first when there is none); true when the
    // whole text was parsed. On failure the error is logged and kept as the last error, and the
    // nodes made until then stay in the tree.
    bool ParseLines(const CExtStringArray& lines);
    // The node at a slash-separated path below the root ("kml/Document"); null when there is none.
    CXMLUzel* FindUzel(std::string_view path) const;
    // Deletes the tree. Always true.
    bool DeleteTree();

    CXMLUzel* GetRoot() const { return m_pRoot.get(); }
    const std::string& GetLastError() const { return m_strLastError; }
    // The joined and prepared text of the last parse, which error positions refer to.
    const std::string& GetDocumentText() const { return m_strDocument; }
    // Whether the getters of the nodes decode entities and character references (on at start).
    bool IsDecoding() const { return m_bDecode; }
    void SetDecoding(bool bDecode) { m_bDecode = bDecode; }

private:
    bool ParseNodes(CXMLUzel* pUzel, std::string_view text, int nDepth);
    bool ParseXMLUzel(CXMLUzel* pParent, std::string_view text, std::size_t& pos, int nDepth);
    bool ParseElement(CXMLUzel* pParent, std::string_view text, std::size_t& pos, int nDepth);
    bool ParseAtributes(CXMLUzel* pUzel, std::string_view text);
    bool ParseXMLAtribut(CXMLUzel* pUzel, std::string_view text, std::size_t& pos);
    bool SkipToTagEnd(std::string_view text, std::size_t& pos, char ch);
    // Logs the message and keeps it as the last error; answers false for the failing step.
    bool Fail(std::string message);

    std::string m_strDocument;
    std::unique_ptr<CXMLUzel> m_pRoot;
    bool m_bDecode = true;
    std::string m_strLastError;
};
