// The display libraries that the toolkit loads (the session bus, fonts) keep some allocations until
// the process ends without freeing them. The leak checker of sanitized builds reads this list from
// every program that opens windows, so their own leaks still fail the build and these do not.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_options();

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libfontconfig.so\n";
}

// Quiet about the suppressions it used; a real leak is still reported in full.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
