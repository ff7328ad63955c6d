#pragma once

#include "binding/OVLuaClass.h"

#include <span>

class COVLuaOVNamespace;

// What every script run registers, in its fixed order: the namespaces, each followed by the
// classes registered right after it (a class comes after its namespace and its base class).

struct SNamespaceStep {
    COVLuaOVNamespace& (*instance)();
    const char* alias;    // a second path for the same table, registered right after it
    int followingClasses; // how many of the next classes are registered after this namespace
};

std::span<const SNamespaceStep> GetNamespaceSteps();
// The fifty script classes in registration order.
std::span<SOVWrapClass> GetScriptClasses();
