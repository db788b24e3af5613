// Wordkite Helper: the program's entry.

#include "app/Unit1.h"
#include "platform/kernel/Application.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

constexpr int ExitUsage = 2;

constexpr const char* HelpText =
    R"(Usage: wordkite [--help | --version]

Opens the Wordkite Helper window. Type the twelve letters a word game shows, drag
the arrows beside the answer slots to the answer's length (2 to 12) and press Find
(or Return): the window lists every dictionary word of that length the letters
spell, numbered, with its meaning. Dict (Ctrl+D) looks one word up. A click on an
answer slot pins a letter you know there; a right click on a result row copies it.

  --help     print this help and exit
  --version  print the version and exit

The window needs a graphical session (X11 or Wayland). The dictionary is data.zvk
beside the program. The keys are in the manual page, wordkite(1).
)";

bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// The window needs a graphical session, unless a platform was chosen by hand (offscreen,
// for instance).
bool HasDisplay() {
    return Named("DISPLAY") || Named("WAYLAND_DISPLAY") || Named("QT_QPA_PLATFORM");
}

// --help and --version answer without a window, so they work anywhere; any other
// argument is refused rather than silently ignored. Returns the exit status, or -1 when
// the window is to open.
int AnswerCommandLine(int argc, char** argv) {
    if (argc < 2) return -1;
    const std::string option = argv[1];
    const bool help = option == "--help" || option == "-h";
    const bool version = option == "--version";
    if (argc == 2 && help) {
        std::cout << HelpText;
        return EXIT_SUCCESS;
    }
    if (argc == 2 && version) {
        std::cout << "wordkite " << WORDKITE_VERSION << "\n";
        return EXIT_SUCCESS;
    }
    // The first argument that is not understood: the one after --help or --version.
    const std::string unknown = help || version ? argv[2] : option;
    std::cerr << "wordkite: unknown argument '" << unknown << "'\nTry 'wordkite --help'.\n";
    return ExitUsage;
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)
// A sanitizer build of the program is also started by hand, without the tests' options:
// the leak checker still leaves out what system libraries keep for good and the program
// cannot free (fontconfig's configuration from FcInit and its caches of fallback matches,
// libdbus's buffers), so that a leak of our own is the only one it reports.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libdbus\n";
}
#endif

int main(int argc, char** argv) {
    if (const int answered = AnswerCommandLine(argc, argv); answered >= 0) return answered;
    if (!HasDisplay()) {
        std::cerr << "no display: set DISPLAY or WAYLAND_DISPLAY\n";
        return EXIT_FAILURE;
    }
    Application->Initialize();
    Application->CreateForm(Main);
    Application->Run();
    return Application->ExitCode();
}
