// The sanitizers' defaults for the instrumented test programs; an ASAN_OPTIONS, UBSAN_OPTIONS or
// LSAN_OPTIONS set when a program runs still overrides them.

extern "C" {

// Leaks are checked at exit; a global constructor that reads a global of another unit not yet
// constructed is reported.
const char* __asan_default_options() {
    return "detect_leaks=1:check_initialization_order=1:strict_init_order=1";
}

// Every report ends the program (the code is also built without recovery) with its stack.
const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

const char* __lsan_default_options() {
    return "print_suppressions=0";
}

// Only leaks inside libraries we do not build belong here, each with its reason.
// fontconfig keeps the font configuration and patterns it builds for Qt's font database in caches
// it never frees (they live until the process ends); Qt cannot release them.
const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
}
