#!/usr/bin/env bash
# The layer check on a small tree: it names an include that runs up out of the kernel, one between folders that
# stand side by side, and a folder of sources that stands in no layer; it leaves alone what a layer may include,
# the free folders, a build tree inside the sources and a folder without sources.
set -euo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

put() {
    mkdir -p "$tree/$(dirname "$1")"
    printf '%s\n' "$2" >"$tree/$1"
}
put kernel/Card.cpp '#include "model/OVAttribute.h"'
put pooler/Run.cpp '#include "host/CommandLine.h"'
put import/Read.cpp '#include "binding/Wrapper.h"'
put stray/Thing.h '#pragma once'
put model/Category.cpp '#include "kernel/Card.h"'
put host/Main.cpp '#include "script/Task.h"'
put tests/AnyTest.cpp '#include "pooler/Run.h"'
put build/CMakeCache.txt ''
put build/CMakeFiles/CompilerId.cpp '#include "host/Main.h"'
put examples/demo.lua '-- no sources here'

expected='import/Read.cpp:1:#include "binding/Wrapper.h": import includes binding, a folder that does not stand below its own
kernel/Card.cpp:1:#include "model/OVAttribute.h": kernel includes model, a folder that does not stand below its own
pooler/Run.cpp:1:#include "host/CommandLine.h": pooler includes host, a folder that does not stand below its own
stray/: a folder of sources that stands in no layer; name it in scripts/check-layer-includes.sh'
status=0
found=$(bash "$check" "$tree") || status=$?
if [ "$status" -ne 1 ] || [ "$found" != "$expected" ]; then
    printf 'expected exit 1 and:\n%s\ngot exit %s and:\n%s\n' "$expected" "$status" "$found"
    exit 1
fi

rm -r "$tree/kernel" "$tree/pooler" "$tree/import" "$tree/stray"
if ! found=$(bash "$check" "$tree") || [ -n "$found" ]; then
    printf 'a tree within its layers failed:\n%s\n' "$found"
    exit 1
fi
