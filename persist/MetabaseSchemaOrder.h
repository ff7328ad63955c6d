#pragma once

// The tables of a metabase in schema order: the order in which a schema script creates and fills them, so
// that what a table refers to exists before it.

#include <span>
#include <string_view>

std::span<const std::string_view> MetabaseSchemaOrder();
