// Leaks inside system libraries the control tests cannot free (fontconfig's caches, the
// D-Bus buffer of the X11 plugin), named in the test programs themselves so that the leak
// checker knows them however the tests are started.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libdbus\n";
}
