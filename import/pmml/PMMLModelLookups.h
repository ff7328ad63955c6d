#pragma once

// The metabase objects that a PMML task model names: attributes of the task's own data table and categories of
// an attribute, both by name without regard to case.

#include <string_view>

class COVAttribute;
class COVCategory;
class COVTask;

// The attribute of that name among the attributes of the task's data table, or null.
COVAttribute* FindTaskAttribute(const COVTask& task, std::string_view strName);
// The attribute's first category of that name, or null.
COVCategory* FindAttributeCategory(const COVAttribute& attribute, std::string_view strName);
