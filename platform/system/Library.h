#pragma once

// Stand-ins for loading system libraries at run time, enough for code that looks a window
// call up by name: LoadLibrary("USER32.DLL") gives a module handle (names compare without
// regard to case, ".dll" optional), GetProcAddress finds the procedures registered for that
// module (nullptr for others), FreeLibrary releases one load. Unknown modules do not load
// (0). "user32", "kernel32", "gdi32" and "shell32" are known modules.

#include "platform/core/WinTypes.h"

#include <string>

using FARPROC = void (*)();

HMODULE LoadLibrary(const char* name);
FARPROC GetProcAddress(HMODULE module, const char* name);
BOOL FreeLibrary(HMODULE module);

// Makes procedure `name` of `module` available to GetProcAddress.
void RegisterLibraryProcedure(const std::string& module, const std::string& name, FARPROC proc);
// How many loads of the module are not yet freed (0 for an unknown handle).
int LibraryLoadCount(HMODULE module);
