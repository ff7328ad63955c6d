#pragma once

// Where this build put the programs that the tests start, and where the tests' own files are. The paths live in
// one source that the build writes, so that every other test source compiles to the same object in any checkout
// and a shared compiler cache serves them all.
extern const char* const kTestDataDir;       // tests/data
extern const char* const kTestScriptsDir;    // tests/scripts
extern const char* const kRootFilesDir;      // rootfiles
extern const char* const kExecPath;          // the built ovexec
extern const char* const kPoolerPath;        // the built pooler
extern const char* const kFinalizerHoldPath; // the hold of a program's exit (tests/support/FinalizerHold.cpp)
