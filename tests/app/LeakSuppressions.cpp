// Fontconfig keeps caches it never frees, and drawing text reaches it. Named here so that
// the leak checker knows them however the test program is started.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}
