#pragma once

// A read-only registry with the one key the program reads: under HKEY_CLASSES_ROOT,
// "\htmlfile\shell\open\command" (leading backslash optional, case-insensitive). Its default
// value ("") is the command of the desktop's default program for HTML files, written as
// "\"<absolute path of the program>\" %1": the handler comes from `xdg-mime query default
// text/html` and the Exec line of its .desktop file (looked up in $XDG_DATA_HOME and
// $XDG_DATA_DIRS). Without a default handler the key does not exist.
//  - OpenKey(key, canCreate) and OpenKeyReadOnly(key) answer whether the key exists;
//    nothing is ever created or written.
//  - ReadString(name) gives the value, or "" when the key is not open or has no such value.

#include "platform/core/WinTypes.h"

#include <optional>
#include <string>
#include <vector>

constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002;

constexpr unsigned KEY_READ = 0x20019;
constexpr unsigned KEY_ALL_ACCESS = 0xF003F;

class TRegistry {
public:
    explicit TRegistry(unsigned access = KEY_ALL_ACCESS);
    ~TRegistry();

    void SetRootKey(HKEY value);
    bool OpenKey(const std::string& key, bool canCreate);
    bool OpenKeyReadOnly(const std::string& key);
    bool KeyExists(const std::string& key) const;
    void CloseKey();

    bool ValueExists(const std::string& name) const;
    std::string ReadString(const std::string& name) const;

    // The command registered for opening HTML files, as the key's default value holds it;
    // empty when the desktop names no default handler.
    static std::optional<std::string> HtmlOpenCommand();
    // The program of a .desktop file's Exec line as an absolute path (PATH's absolute
    // entries searched), empty when the file has none or names none found there. Public
    // for tests.
    static std::string DesktopEntryProgram(const std::string& desktopFile);
    // The .desktop file of that id in the XDG data folders, empty when none.
    static std::string FindDesktopFile(const std::string& desktopId);

private:
    HKEY FRootKey = 0x80000001;
    std::string FCurrentPath;
    bool FOpen = false;
};
