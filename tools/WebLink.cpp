#include "tools/WebLink.h"

#include "platform/system/Registry.h"
#include "platform/system/Shell.h"

namespace {

constexpr const char* HtmlOpenCommandKey = "\\htmlfile\\shell\\open\\command";
constexpr const char* FallbackBrowser = "Iexplore.exe";

bool Launched(std::intptr_t result) {
    return result > 32;
}

std::string ReadHtmlOpenCommand() {
    TRegistry registry(KEY_READ);
    registry.SetRootKey(HKEY_CLASSES_ROOT);
    if (!registry.OpenKeyReadOnly(HtmlOpenCommandKey)) return {};
    return registry.ReadString("");
}

std::intptr_t ShellOpen(const std::string& file, const std::string& parameters, int showCommand) {
    return static_cast<std::intptr_t>(
        ShellExecuteA(0, "open", file.c_str(), parameters.empty() ? nullptr : parameters.c_str(),
                      nullptr, showCommand));
}

} // namespace

std::string BrowserPathFromCommand(const std::string& command) {
    const std::string::size_type open = command.find('"');
    const std::string afterQuote = open == std::string::npos ? command : command.substr(open + 1);
    const std::string::size_type close = afterQuote.find('"');
    if (close == std::string::npos) return {};
    return afterQuote.substr(0, close);
}

bool OpenWebLink(const std::string& address, bool show, const TWebLinkServices& services) {
    // Only a web page is opened: any other scheme could name a file or a program.
    if (!IsWebAddress(address)) return false;
    const int showCommand = show ? SW_SHOWNORMAL : SW_HIDE;
    const std::string command = services.ReadHtmlCommand();
    const std::string browser = command.empty() ? FallbackBrowser : BrowserPathFromCommand(command);
    // A command that names no program cannot be started; asking the launcher to try an
    // empty name would only fail the same way.
    if (!browser.empty() && Launched(services.Launch(browser, address, showCommand))) return true;
    return Launched(services.Launch(address, {}, showCommand));
}

bool OpenWebLink(const std::string& address, bool show) {
    return OpenWebLink(address, show, TWebLinkServices{ReadHtmlOpenCommand, ShellOpen});
}
