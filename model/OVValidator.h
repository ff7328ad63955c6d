#pragma once

// The collector of the messages of a check that runs over many objects (a task before its run, a data table's
// primary key, the categories of an attribute): errors and warnings in the order they came, with their counts.
// A short-lived local object of the caller.

#include "base/ExtObArray.h"
#include "base/Object.h"

#include <string>
#include <utility>

class COVValidatorItem : public CObject {
public:
    enum EKind { KindError = 1, KindWarning = 2 };

    COVValidatorItem(int nKind, std::string strText) : m_nKind(nKind), m_strText(std::move(strText)) {}

    int m_nKind;
    std::string m_strText;
};

// Owns its items.
class COVValidatorItemArray : public CExtObArray {
public:
    COVValidatorItem* GetItemAt(int nIndex) const { return static_cast<COVValidatorItem*>(GetAt(nIndex)); }
};

class COVValidator : public CObject {
public:
    void AddError(const std::string& strText);
    void AddWarning(const std::string& strText);

    int GetErrorCount() const { return m_nErrorCount; }
    int GetWarningCount() const { return m_nWarningCount; }
    const COVValidatorItemArray& GetItems() const { return m_items; }

    // Set: the checks show no message box for what they add and, where they allow it, go on after an error.
    bool m_bCollecting = false;
    // Set (and the program not quiet): the checks may show their windows.
    bool m_bInteractive = true;

private:
    int m_nWarningCount = 0;
    COVValidatorItemArray m_items;
    int m_nErrorCount = 0;
};
