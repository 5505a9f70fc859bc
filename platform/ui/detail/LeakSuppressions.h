#pragma once

// What the leak checker of sanitizer builds is told to expect, in the program and in its page process: one
// source of each program includes this file, which defines the function the checker asks.
// fontconfig keeps a few allocations for the life of the process (Qt's font database holds them), and so
// does the web pages' browser engine (its context lives as long as the process); they are not ours to free.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libQt6WebEngineCore.so\n";
}
