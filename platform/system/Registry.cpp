/*
 * Answers registry reads for a single key by asking the desktop anew each time; an object holds
 * only its root, current path and open flag. Opening a key goes through KeyExists, and reading
 * goes through ValueExists, and both rest on HtmlOpenCommand. That runs xdg-mime, turns the id it
 * prints into a .desktop file and takes the program from that file's Exec line; a failure at any
 * step makes the key absent. The root must be set to HKEY_CLASSES_ROOT before a key is opened, as
 * the default root holds none.
 */
#include "platform/system/Registry.h"

#include "platform/system/Shell.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* HtmlCommandKey = "htmlfile\\shell\\open\\command";

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Lowercases and strips backslashes at both ends, so "\HTMLFile\Shell\" becomes "htmlfile\shell"
// and a lone backslash becomes the empty string, which KeyExists takes as the root itself.
std::string NormalizeKey(const std::string& key) {
    std::string k = Lower(key);
    while (!k.empty() && k.front() == '\\')
        k.erase(k.begin());
    while (!k.empty() && k.back() == '\\')
        k.pop_back();
    return k;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool IsFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::vector<std::string> SplitPaths(const char* value, const char* fallback) {
    // An unset and an empty variable both mean the fallback list.
    std::string list = value && *value ? value : fallback;
    std::vector<std::string> dirs;
    std::size_t start = 0;
    // With <=, a list ending in ':' gets one last pass with an empty entry, which is dropped like
    // other empty ones.
    while (start <= list.size()) {
        const std::size_t colon = list.find(':', start);
        const std::string dir =
            list.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        if (!dir.empty()) dirs.push_back(dir);
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return dirs;
}

// The user's own folder comes first, and FindDesktopFile stops at its first match, so a file there
// wins over a system one with the same id.
std::vector<std::string> DataDirs() {
    std::vector<std::string> dirs;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome) {
        dirs.push_back(dataHome);
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dirs.push_back(std::string(home) + "/.local/share");
    }
    for (const std::string& dir :
         SplitPaths(std::getenv("XDG_DATA_DIRS"), "/usr/local/share:/usr/share"))
        dirs.push_back(dir);
    return dirs;
}

// An absolute program path stays; a bare name is looked up in PATH's absolute entries; a
// relative path, or a name found nowhere, names no program.
std::string SearchPath(const std::string& name) {
    if (!name.empty() && name[0] == '/') return name;
    return FindProgramOnPath(name);
}

} // namespace

TRegistry::TRegistry(unsigned) {}

TRegistry::~TRegistry() {
    CloseKey();
}

void TRegistry::SetRootKey(HKEY value) {
    // Setting the same root again leaves an open key open; a different root closes it, as the path
    // belonged to the old one.
    if (value == FRootKey) return;
    CloseKey();
    FRootKey = value;
}

bool TRegistry::KeyExists(const std::string& key) const {
    if (FRootKey != HKEY_CLASSES_ROOT) return false;
    const std::string wanted = NormalizeKey(key);
    const std::string known = HtmlCommandKey;
    // Parents of the command key exist too, but only at whole path parts: "htmlfile\shell" is
    // followed by a backslash in the known key and matches, while "htmlfile\sh" is followed by 'e'
    // and does not.
    const bool onPath = wanted.empty() || known == wanted ||
                        (known.rfind(wanted, 0) == 0 && known[wanted.size()] == '\\');
    return onPath && HtmlOpenCommand().has_value();
}

bool TRegistry::OpenKey(const std::string& key, bool) {
    // Closing first means a failed open leaves no key open, not the previous one.
    CloseKey();
    if (!KeyExists(key)) return false;
    FCurrentPath = NormalizeKey(key);
    FOpen = true;
    return true;
}

bool TRegistry::OpenKeyReadOnly(const std::string& key) {
    return OpenKey(key, false);
}

void TRegistry::CloseKey() {
    FOpen = false;
    FCurrentPath.clear();
}

bool TRegistry::ValueExists(const std::string& name) const {
    // Only the full command key holds a value, and only the unnamed one; its parents can be opened
    // but have nothing to read.
    return FOpen && name.empty() && FCurrentPath == HtmlCommandKey && HtmlOpenCommand().has_value();
}

std::string TRegistry::ReadString(const std::string& name) const {
    if (!ValueExists(name)) return {};
    // This is a second query after the one in ValueExists, so the handler may have vanished in
    // between; the result is then empty.
    return HtmlOpenCommand().value_or(std::string());
}

std::optional<std::string> TRegistry::HtmlOpenCommand() {
    std::string output;
    // Blocks until xdg-mime ends; -1 for a failed start is treated like a failure status.
    const int status = SpawnAndWait({{"xdg-mime", "query", "default", "text/html"}, {}}, &output);
    if (status != 0) return std::nullopt;
    // xdg-mime may name several handlers separated by ';' — the first is the default.
    const std::string desktopId = Trim(output.substr(0, output.find(';')));
    if (desktopId.empty()) return std::nullopt;
    const std::string file = FindDesktopFile(desktopId);
    if (file.empty()) return std::nullopt;
    const std::string program = DesktopEntryProgram(file);
    if (program.empty()) return std::nullopt;
    // The quotes keep a path with blanks together as one argument.
    return "\"" + program + "\" %1";
}

std::string TRegistry::FindDesktopFile(const std::string& desktopId) {
    // The id is joined to folder names below, so one that holds a slash or starts with a dot is
    // refused.
    if (desktopId.empty() || desktopId.find('/') != std::string::npos || desktopId[0] == '.')
        return {};
    for (const std::string& dir : DataDirs()) {
        const std::string direct = dir + "/applications/" + desktopId;
        if (IsFile(direct)) return direct;
        // "vendor-app.desktop" may live in applications/vendor/app.desktop.
        std::string nested = desktopId;
        // Dashes turn into slashes one after another from the left and stay turned:
        // "a-b-c.desktop" is tried as "a/b-c.desktop", then as "a/b/c.desktop".
        for (std::size_t dash = nested.find('-'); dash != std::string::npos;
             dash = nested.find('-', dash + 1)) {
            nested[dash] = '/';
            if (IsFile(dir + "/applications/" + nested)) return dir + "/applications/" + nested;
        }
    }
    return {};
}

std::string TRegistry::DesktopEntryProgram(const std::string& desktopFile) {
    std::ifstream in(desktopFile);
    std::string line;
    bool inEntry = false;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (!line.empty() && line.front() == '[') {
            // Any other group header ends the main entry, so an Exec line belonging to an action
            // is not picked up.
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        if (!inEntry || line.rfind("Exec", 0) != 0) continue;
        const std::size_t eq = line.find('=');
        // The key is compared after trimming, so "Exec = app" counts, while a longer key that
        // merely begins with Exec is passed over.
        if (eq == std::string::npos || Trim(line.substr(0, eq)) != "Exec") continue;
        std::vector<std::string> words = SplitCommandLine(Trim(line.substr(eq + 1)));
        std::size_t first = 0;
        // "env VAR=value program ..." starts program.
        if (first < words.size() && words[first] == "env") ++first;
        // Words with '=' are skipped even without a leading env; "env A=1 B=2 app" leaves first at
        // 3, the index of app.
        while (first < words.size() && words[first].find('=') != std::string::npos)
            ++first;
        if (first >= words.size()) return {};
        // The first Exec line of the entry decides, even when its program is not found and the
        // result is empty.
        return SearchPath(words[first]);
    }
    return {};
}
