#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The web-link launcher of unit Tools. It lives apart from Tools.cpp because it needs the
// desktop services (the registry and the program launcher), which the rest of Tools does
// without.

// Opens `address` in the user's web browser: the browser named by the registry's command
// for HTML files, or "Iexplore.exe" when there is none; when that launch fails, the address
// itself is opened with the desktop's default handler. Shown normally when `show`, hidden
// otherwise. Anything but an "http://" or "https://" address (an empty one too) does
// nothing. The launcher starts nothing from the working folder, so without such a browser
// on the system the fallback name is not started at all. Returns false when nothing was
// opened (no web address, or neither launch succeeded), for the caller to tell the user.
bool OpenWebLink(const std::string& address, bool show);

// The desktop services OpenWebLink uses, replaceable for tests.
struct TWebLinkServices {
    // The default value of "\htmlfile\shell\open\command"; empty when it cannot be read.
    std::function<std::string()> ReadHtmlCommand;
    // Starts `file` with the verb "open", `parameters` (empty: none), no working folder and
    // the show command SW_SHOWNORMAL or SW_HIDE; returns a value above 32 on success.
    std::function<std::intptr_t(const std::string& file, const std::string& parameters,
                                int showCommand)>
        Launch;
};

bool OpenWebLink(const std::string& address, bool show, const TWebLinkServices& services);

// The browser's path in a registry command: the text after its first double quote (the
// whole command when it has none), cut before the next double quote (empty when there is
// none).
std::string BrowserPathFromCommand(const std::string& command);
