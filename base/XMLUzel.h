#pragma once

#include "base/Object.h"
#include "base/SortObArray.h"

#include <cstdint>
#include <string>
#include <string_view>

// The node tree of the simple XML reader: elements with their text, attributes and children, as
// the imports of task descriptions and map layers look them up by name, by path and by attribute.
// Children and attributes are kept in the order of their names (case ignored) and, among equal
// names, in document order.

class CXMLSimpleParser;
class CXMLUzel;

// One attribute of an element; its value is stored with entities decoded once.
class CXMLAtribut : public CObject {
public:
    CXMLAtribut(std::string name, std::string value, CXMLUzel* pOwner);

    std::uint32_t GetSerial() const { return m_nSerial; }
    const std::string& GetName() const { return m_strName; }
    const std::string& GetValue() const { return m_strValue; }
    void SetValue(const std::string& value) { m_strValue = value; }
    CXMLUzel* GetOwner() const { return m_pOwner; }

private:
    std::uint32_t m_nSerial;
    std::string m_strName;
    std::string m_strValue;
    CXMLUzel* m_pOwner;
};

// The attributes of one element, owned, by name (case ignored) and then document order.
class CSortXMLAtributNameArray : public CSortObArray {
public:
    CSortXMLAtributNameArray();

    int Compare(const CObject* pElement, const CObject* pSought) const override;

    CXMLAtribut* GetAtribut(int nIndex) const { return static_cast<CXMLAtribut*>(GetAt(nIndex)); }
    // The first attribute of that name, or null.
    CXMLAtribut* FindByName(std::string_view name) const;
    // The index of the first attribute of that name; the index where one would stand when none.
    int LowerBound(std::string_view name) const;
};

// Elements by name (case ignored) and then document order. A tree's arrays own their nodes; an
// array filled by SelectByName only refers to them.
class CSortXMLUzelNameArray : public CSortObArray {
public:
    CSortXMLUzelNameArray();

    int Compare(const CObject* pElement, const CObject* pSought) const override;

    CXMLUzel* GetUzel(int nIndex) const;
    // The first node of that name, or null.
    CXMLUzel* FindByName(std::string_view name) const;
    // The index of the first node of that name; the index where one would stand when none.
    int LowerBound(std::string_view name) const;
    // A slash-separated path of names, each looked up among the children of the node before; a
    // trailing slash is ignored. Null when a step is missing or empty.
    CXMLUzel* FindByPath(std::string_view path) const;
    // Makes this array non-owning and appends, in the source's order, every node of the source with
    // that name. True when this array then holds any node.
    bool SelectByName(const CSortXMLUzelNameArray& source, std::string_view name);
};

// One element: its tag name as written, its text content and its children and attributes. The
// getters decode entities and character references when the parser says so.
class CXMLUzel : public CObject {
public:
    CXMLUzel(const CXMLSimpleParser* pParser, CXMLUzel* pParent, std::string name);
    CXMLUzel(const CXMLUzel&) = delete;
    CXMLUzel& operator=(const CXMLUzel&) = delete;

    std::uint32_t GetSerial() const { return m_nSerial; }
    CXMLUzel* GetParent() const { return m_pParent; }
    const std::string& GetRawName() const { return m_strName; }
    const std::string& GetRawText() const { return m_strText; }

    std::string GetName() const;
    std::string GetText() const;
    void SetText(std::string text) { m_strText = std::move(text); }

    // Makes a child of that name and adds it among the children; answers it.
    CXMLUzel* AddChild(std::string name);
    // Adds an attribute (the value as it is to be stored); answers it.
    CXMLAtribut* AddAtribut(std::string name, std::string value);

    // The first child of that name (case ignored), or null.
    CXMLUzel* GetChild(std::string_view name) const;
    // The value of the first attribute of that name, decoded like the text; empty when none.
    std::string GetAtributValue(std::string_view name) const;
    // The text of GetChild, decoded once more; empty when there is no such child.
    std::string GetChildText(std::string_view name) const;
    // The first child of that name that has an attribute of that name whose stored value equals the
    // value, case ignored in all three; null when none.
    CXMLUzel* FindChildByAtribut(std::string_view name, std::string_view atributName, std::string_view value) const;
    // The text of FindChildByAtribut, decoded once more; empty when none.
    std::string GetChildTextByAtribut(std::string_view name, std::string_view atributName,
                                      std::string_view value) const;

    const CSortXMLUzelNameArray& GetChildren() const { return m_children; }
    const CSortXMLAtributNameArray& GetAtributes() const { return m_atributes; }

private:
    // The text as the getters return it: with entities and character references decoded when the
    // parser's decode flag is on.
    std::string Decoded(std::string text) const;

    const CXMLSimpleParser* m_pParser;
    std::uint32_t m_nSerial;
    CXMLUzel* m_pParent;
    std::string m_strName;
    std::string m_strText;
    CSortXMLAtributNameArray m_atributes;
    CSortXMLUzelNameArray m_children;
};
