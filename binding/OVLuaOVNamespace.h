#pragma once

#include "binding/OVLuaBind.h"

#include <span>
#include <string>
#include <vector>

// The object behind one namespace table of the scripts (`ov`, ov.metabase, ov.tasks...): one
// global instance per namespace class, never owned by a script state. It carries what its
// registration needs: the dotted path, the description and the rows of its properties and functions.
class COVLuaOVNamespace : public COVLuaBind {
public:
    // What a registered namespace leaves for the documentation and for the reset.
    struct SOVNamespaceRegType {
        const char* path;
        const char* description;
        PropertyArray* properties;
        MethodArray* methods;
        COVLuaOVNamespace* object; // the namespace object that its functions carry
    };

    const char* GetClassName() const override { return "OVNamespace"; }
    std::string ToString() const override;

    const char* GetDescription() const { return m_pszDescription; }
    const MethodArray& GetMethods() const { return m_methods; }

    // Makes the namespace table at its path, or at the alias path, creating missing tables on the
    // way (`ov` must exist), and puts its functions and its documentation-only properties into it.
    // An alias shares the rows and leaves no record.
    void Register(lua_State* L, const char* alias = nullptr);

    // Empties the rows of every registered namespace, then the records.
    static void ResetRegistration();
    // The records of the registered namespaces in registration order.
    static std::vector<SOVNamespaceRegType>& GetRegistrations();

protected:
    COVLuaOVNamespace(const char* path, const char* description, std::span<const SPropertyRefType> ownProperties,
                      std::span<const SMethodRefType> ownMethods);

private:
    const char* m_pszPath;
    const char* m_pszDescription;
    std::span<const SPropertyRefType> m_ownProperties;
    std::span<const SMethodRefType> m_ownMethods;
    PropertyArray m_properties;
    MethodArray m_methods;
};

// Pushes the table that a dotted path names, starting from a global. Missing tables are made when
// createMissing is set; a userdata on the way stands for its metatable. Pushes nil when the path
// ends in nothing.
void PushScriptTable(lua_State* L, const char* path, bool createMissing);
