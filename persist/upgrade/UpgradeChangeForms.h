#pragma once

// The short forms in which the step tables write their changes, so that each row reads as one line of the
// schema's history: create a table, add a column of a kind (with the literal written into the existing rows,
// indexed or not), drop a column, empty a table, move old files out of the base folder, write the version.

#include "persist/upgrade/UpgradeRows.h"

constexpr UpgradeChange CreateTable(const char* table) {
    return {.op = UpgradeOp::CreateTable, .table = table, .indexed = true};
}

constexpr UpgradeChange CreateCodeTable(const char* table) {
    return {.op = UpgradeOp::CreateCodeTable, .table = table, .indexed = true};
}

constexpr UpgradeChange CreateTableWithoutKeyIndex(const char* table) {
    return {.op = UpgradeOp::CreateTable, .table = table};
}

constexpr UpgradeChange CreateKeyedCodeTable(const char* table) {
    return {.op = UpgradeOp::CreateKeyedCodeTable, .table = table, .indexed = true};
}

constexpr UpgradeChange AddColumn(const char* table, const char* column, ColumnKind kind,
                                  const char* defaultLiteral = nullptr) {
    return {.op = UpgradeOp::AddColumn, .table = table, .name = column, .kind = kind, .defaultLiteral = defaultLiteral};
}

constexpr UpgradeChange AddIndexedColumn(const char* table, const char* column, ColumnKind kind,
                                         const char* defaultLiteral = nullptr) {
    return {.op = UpgradeOp::AddColumn,
            .table = table,
            .name = column,
            .kind = kind,
            .defaultLiteral = defaultLiteral,
            .indexed = true};
}

constexpr UpgradeChange AddTrueColumn(const char* table, const char* column) {
    return {.op = UpgradeOp::AddColumn, .table = table, .name = column, .kind = ColumnKind::Boolean, .trueDefault = true};
}

constexpr UpgradeChange DropColumn(const char* table, const char* column) {
    return {.op = UpgradeOp::DropColumn, .table = table, .name = column};
}

constexpr UpgradeChange MoveOutFile(const char* name) {
    return {.op = UpgradeOp::MoveOutFile, .name = name};
}

constexpr UpgradeChange MoveOutFolderFiles(const char* mask) {
    return {.op = UpgradeOp::MoveOutFolderFiles, .mask = mask};
}

constexpr UpgradeChange MoveOutFolderTree(const char* name) {
    return {.op = UpgradeOp::MoveOutFolderTree, .name = name};
}

constexpr UpgradeChange DeleteAllRows(const char* table) {
    return {.op = UpgradeOp::DeleteAllRows, .table = table};
}

constexpr UpgradeChange WriteVersion(long version) {
    return {.op = UpgradeOp::SetVersion, .version = version};
}
