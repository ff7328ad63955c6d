#pragma once

#include "base/LongArray.h"
#include "base/StringArrays.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// Small named maps that are no hash tables: the keys sit in a sorted array and the values in a
// parallel one, so that a key and its value share one index. The script host maps model objects
// to their wrappers with one; reading a table dump maps column names to ID offsets with another.

// The one implementation of the key-to-value maps. Keys are kept as longs in signed order.
template <class Key, class Value> class CSortedKeyMap {
public:
    explicit CSortedKeyMap(std::string strName) : m_strName(std::move(strName)) {}
    CSortedKeyMap(const CSortedKeyMap &) = delete;
    CSortedKeyMap &operator=(const CSortedKeyMap &) = delete;
    virtual ~CSortedKeyMap() = default;

    const std::string &GetName() const { return m_strName; }
    int GetCount() const { return m_keys.GetSize(); }
    bool IsReady() const { return m_bReady; }
    void SetReady(bool bReady) { m_bReady = bReady; }

    // Inserts an absent key with its value; a present key keeps its old value. Always true.
    bool SetAt(Key key, Value value) {
        int nIndex = -1;
        if (!m_keys.FindPosition(ToLong(key), nIndex)) {
            m_keys.InsertAt(nIndex, ToLong(key));
            m_values.InsertAt(nIndex, value);
        }
        return true;
    }

    bool RemoveKey(Key key) {
        int nIndex = -1;
        if (!m_keys.FindPosition(ToLong(key), nIndex))
            return false;
        m_keys.RemoveAt(nIndex);
        m_values.RemoveAt(nIndex);
        return true;
    }

    bool Lookup(Key key, Value &value) const {
        int nIndex = -1;
        if (!m_keys.FindPosition(ToLong(key), nIndex))
            return false;
        value = m_values[nIndex];
        return true;
    }

    // Empties the map and clears the ready flag.
    void RemoveAll() {
        m_keys = CLongArray();
        m_values = CBaseArray<Value>();
        m_bReady = false;
    }

private:
    static long ToLong(Key key) { return static_cast<long>(key); }

    std::string m_strName;
    bool m_bReady = false;
    CLongArray m_keys;
    CBaseArray<Value> m_values;
};

class CPtrPtrMap : public CSortedKeyMap<std::uintptr_t, void *> {
public:
    using CSortedKeyMap::CSortedKeyMap;
};

class CLongPtrMap : public CSortedKeyMap<long, void *> {
public:
    using CSortedKeyMap::CSortedKeyMap;
};

// Its owner fills it and then sets the ready flag; until then every lookup answers 0.
class CPtrLongMap : public CSortedKeyMap<std::uintptr_t, long> {
public:
    using CSortedKeyMap::CSortedKeyMap;

    // The value, or 0 when the key is absent or the map is not ready.
    long Lookup(std::uintptr_t key) const;
};

// Texts to longs, searched without regard to case, with the reverse half from longs to texts.
class CTextLongReverseMap {
public:
    explicit CTextLongReverseMap(std::string strName) : m_strName(std::move(strName)) {}
    CTextLongReverseMap(const CTextLongReverseMap &) = delete;
    CTextLongReverseMap &operator=(const CTextLongReverseMap &) = delete;
    virtual ~CTextLongReverseMap() = default;

    const std::string &GetName() const { return m_strName; }
    int GetCount() const { return m_texts.GetSize(); }
    bool IsReady() const { return m_bReady; }
    void SetReady(bool bReady) { m_bReady = bReady; }

    // Fills both halves. A text that is already a key changes nothing; a long that is already a
    // key keeps its first text.
    void SetAt(const std::string &text, long nValue);

    bool Lookup(std::string_view text, long &nValue) const;
    bool Lookup(long nKey, std::string &text) const;

    // Empties both halves and clears the ready flag.
    void RemoveAll();

private:
    std::string m_strName;
    bool m_bReady = false;
    CSortStringArray m_texts;
    CLongArray m_textValues; // m_textValues[i] belongs to m_texts[i]
    CLongArray m_longs;
    CExtStringArray m_longTexts; // m_longTexts[i] belongs to m_longs[i]
};
