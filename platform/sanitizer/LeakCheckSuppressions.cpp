// Libraries that the program loads keep some allocations without freeing them: the display
// libraries of the window toolkit (the session bus, fonts) until the process ends, and the
// PostgreSQL driver on its statement-failure path. The leak checker of sanitized builds reads this
// list from every program, so the program's own leaks still fail the build and these do not.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_options();

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libfontconfig.so\n"
           "leak:psqlodbcw.so\n";
}

// Quiet about the suppressions it used; a real leak is still reported in full.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
