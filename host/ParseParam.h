#pragma once

#include "base/Object.h"
#include "base/TypedObArray.h"

#include <string>

// One marked comment line of a script class's source file: a positional parameter, a named
// parameter or a returned value of one script function, as the documentation pages list them.
class CParseParam : public CObject {
public:
    enum Kind { Positional = 1, Named = 2, Returned = 3 };

    // Takes the next serial number, so that the descriptions of one function keep their file order.
    CParseParam(std::string className, std::string methodName, Kind kind, std::string_view text);

    // The counter that numbers the descriptions; every parse of the source files starts it at 1.
    static void ResetParamSerial();

    int m_nSerial;
    std::string m_strClassName;
    std::string m_strMethodName;
    Kind m_nKind;
    std::string m_strName;
    std::string m_strType;
    std::string m_strDescription;
    // The fourth field: what the function takes when the script leaves the parameter out. A parameter with a
    // default is optional.
    std::string m_strDefault;
    bool m_bOptional = false;
};

// The descriptions ordered by class name and function name (without regard to case), then by serial
// number. The owning array of the generator holds them all; selections are arrays that do not own.
class CSortParseParamArray : public CTypedObArray<CParseParam> {
public:
    int Compare(const CObject* pElement, const CObject* pSought) const override;

    // Fill this (non-owning) array with the matching descriptions of the source, in its order; false when none
    // match.
    bool SelectByClassAndMethod(const CSortParseParamArray& source, std::string_view className,
                                std::string_view methodName);
    bool SelectByKind(const CSortParseParamArray& source, CParseParam::Kind kind, bool optional);
};
