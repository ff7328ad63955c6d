#pragma once

#include <span>

// The source file, relative to the source tree, that implements a registered namespace (by its path) or class: its
// marked comments describe the parameters of the functions that the namespace or class defines. The documentation
// run reads them for the pages, and the build for the table of named arguments that the readers use.
struct SDocumentedSource {
    const char* name;
    const char* file;
};
std::span<const SDocumentedSource> GetDocumentedSources();
