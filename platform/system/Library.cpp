/*
 * Keeps one process-wide table of modules, each with a load count and a map from procedure names
 * to function pointers, all guarded by one mutex. Registration fills the maps, loading turns a
 * name into a handle and raises the count, and lookups answer only while that count is above zero.
 * A handle is the module's position in the table plus a fixed base, so the table may only grow at
 * its end.
 */
#include "platform/system/Library.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <vector>

namespace {

// Module i gets FirstHandle + i, so kernel32 at index 1 is 0x10000001, and 0 stays free to mean
// failure.
constexpr HMODULE FirstHandle = 0x10000000;

struct TModule {
    std::string Name;
    int Loads = 0;
    std::map<std::string, FARPROC> Procedures;
};

struct TLibraries {
    std::mutex Lock;
    std::vector<TModule> Modules{
        {"user32", 0, {}}, {"kernel32", 0, {}}, {"gdi32", 0, {}}, {"shell32", 0, {}}};
};

TLibraries& Libraries() {
    static TLibraries libraries;
    return libraries;
}

// "C:\Windows\System32\USER32.DLL" and "user32" name the same module.
std::string ModuleKey(const std::string& name) {
    std::string key = name.substr(
        name.find_last_of("/\\") == std::string::npos ? 0 : name.find_last_of("/\\") + 1);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The length test keeps a name that is just ".dll" whole; "gdi32.dll" has 9 characters and is
    // cut to 5.
    if (key.size() > 4 && key.compare(key.size() - 4, 4, ".dll") == 0) key.resize(key.size() - 4);
    return key;
}

// Call with Lock held and drop the pointer before releasing it, since a later registration may
// move the vector's elements.
TModule* ModuleOf(TLibraries& libraries, HMODULE handle) {
    if (handle < FirstHandle) return nullptr;
    const std::size_t index = handle - FirstHandle;
    return index < libraries.Modules.size() ? &libraries.Modules[index] : nullptr;
}

} // namespace

HMODULE LoadLibrary(const char* name) {
    if (name == nullptr || *name == '\0') return 0;
    TLibraries& libraries = Libraries();
    std::lock_guard lock(libraries.Lock);
    const std::string key = ModuleKey(name);
    for (std::size_t i = 0; i < libraries.Modules.size(); ++i) {
        if (libraries.Modules[i].Name == key) {
            ++libraries.Modules[i].Loads;
            return FirstHandle + i;
        }
    }
    return 0;
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
    if (name == nullptr) return nullptr;
    TLibraries& libraries = Libraries();
    std::lock_guard lock(libraries.Lock);
    TModule* found = ModuleOf(libraries, module);
    // A valid handle stops answering once its loads are all freed, though its procedures stay
    // registered for the next load.
    if (found == nullptr || found->Loads == 0) return nullptr;
    auto procedure = found->Procedures.find(name);
    return procedure == found->Procedures.end() ? nullptr : procedure->second;
}

BOOL FreeLibrary(HMODULE module) {
    TLibraries& libraries = Libraries();
    std::lock_guard lock(libraries.Lock);
    TModule* found = ModuleOf(libraries, module);
    if (found == nullptr || found->Loads == 0) return 0;
    --found->Loads;
    return 1;
}

void RegisterLibraryProcedure(const std::string& module, const std::string& name, FARPROC proc) {
    TLibraries& libraries = Libraries();
    std::lock_guard lock(libraries.Lock);
    const std::string key = ModuleKey(module);
    auto found = std::find_if(libraries.Modules.begin(), libraries.Modules.end(),
                              [&](const TModule& m) { return m.Name == key; });
    // A new module starts with no loads, so it still has to be loaded before its procedures can be
    // found.
    if (found == libraries.Modules.end()) {
        libraries.Modules.push_back(TModule{key, 0, {}});
        // The iterator is taken afresh because push_back may have reallocated the vector.
        found = libraries.Modules.end() - 1;
    }
    found->Procedures[name] = proc;
}

int LibraryLoadCount(HMODULE module) {
    TLibraries& libraries = Libraries();
    std::lock_guard lock(libraries.Lock);
    TModule* found = ModuleOf(libraries, module);
    return found ? found->Loads : 0;
}
