#include "platform/system/Shell.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

constexpr HINSTANCE Started = 42; // any value above 32 means success

std::mutex& HookLock() {
    static std::mutex lock;
    return lock;
}

TSpawnHook& Hook() {
    static TSpawnHook hook;
    return hook;
}

bool IsExecutableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

bool Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

bool IsAbsolute(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

// An absolute path is taken as it is and a bare name is looked up on PATH; a relative path
// would start whatever lies in the working folder, so it names no program.
std::string FindProgram(const std::string& file) {
    if (IsAbsolute(file)) return IsExecutableFile(file) ? file : std::string();
    if (file.find('/') != std::string::npos) return {};
    return FindProgramOnPath(file);
}

// "https://...", "mailto:..." and "www...." look like addresses; a one-letter scheme is a
// drive. Only web addresses are opened.
bool LooksLikeAddress(const std::string& file) {
    if (file.rfind("www.", 0) == 0) return true;
    std::size_t i = 0;
    while (i < file.size() && (std::isalnum(static_cast<unsigned char>(file[i])) ||
                               file[i] == '+' || file[i] == '-' || file[i] == '.'))
        ++i;
    return i >= 2 && i < file.size() && file[i] == ':' &&
           std::isalpha(static_cast<unsigned char>(file[0]));
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

HINSTANCE ErrorCode(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return SE_ERR_FNF;
    case EACCES:
    case EPERM:
        return SE_ERR_ACCESSDENIED;
    case ENOMEM:
        return SE_ERR_OOM;
    default:
        return SE_ERR_NOASSOC;
    }
}

TSpawnHook CurrentHook() {
    std::lock_guard lock(HookLock());
    return Hook();
}

int Start(const TSpawnRequest& request) {
    const TSpawnHook hook = CurrentHook();
    return hook ? hook(request) : SpawnDetached(request);
}

// The desktop's opener ends at once with a failure status when it finds nothing to open an
// address with; when it finds a browser it may wait for it. Its start is reported at once;
// a failure within this time means nothing was opened, which CollectOpenerVerdicts tells.
constexpr auto OpenerVerdictTime = std::chrono::milliseconds(1500);
constexpr auto OpenerPollInterval = std::chrono::milliseconds(10);

struct TOpenerWatch {
    pid_t Pid;
    std::chrono::steady_clock::time_point Started;
};

// The started programs and openers whose exit is still to be collected. No thread waits for
// them: they are looked at without waiting (waitpid with WNOHANG) at every start and every
// look at the openers, so an ended program stays a zombie only until then, and one still
// running when the program ends is its init's to collect. One lock for both lists.
std::mutex& ChildrenLock() {
    static std::mutex lock;
    return lock;
}

std::vector<pid_t>& Children() {
    static std::vector<pid_t> children;
    return children;
}

std::vector<TOpenerWatch>& Openers() {
    static std::vector<TOpenerWatch> openers;
    return openers;
}

// True when the child has ended (its status in `status`), or is no child of ours any more.
bool ChildEnded(pid_t pid, int& status) {
    for (;;) {
        const pid_t result = ::waitpid(pid, &status, WNOHANG);
        if (result == pid) return true;
        if (result == 0) return false;
        if (errno != EINTR) {
            status = 0;
            return true;
        }
    }
}

// Under ChildrenLock.
void CollectEndedChildren() {
    int status = 0;
    std::erase_if(Children(), [&status](pid_t pid) { return ChildEnded(pid, status); });
}

void CollectLater(pid_t pid) {
    std::lock_guard lock(ChildrenLock());
    CollectEndedChildren();
    Children().push_back(pid);
}

// posix_spawn with a clean signal state and an optional folder and output pipe.
class TSpawner {
public:
    TSpawner() {
        posix_spawn_file_actions_init(&FActions);
        posix_spawnattr_init(&FAttributes);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&FAttributes, &none);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        sigaddset(&defaults, SIGCHLD);
        posix_spawnattr_setsigdefault(&FAttributes, &defaults);
        posix_spawnattr_setflags(&FAttributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~TSpawner() {
        posix_spawn_file_actions_destroy(&FActions);
        posix_spawnattr_destroy(&FAttributes);
    }
    TSpawner(const TSpawner&) = delete;
    TSpawner& operator=(const TSpawner&) = delete;

    void ChangeDirectory(const std::string& dir) {
        if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&FActions, dir.c_str());
    }
    void OutputTo(int writeEnd, int readEnd) {
        posix_spawn_file_actions_adddup2(&FActions, writeEnd, STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&FActions, writeEnd);
        posix_spawn_file_actions_addclose(&FActions, readEnd);
    }
    // posix_spawnp would search PATH's empty and relative entries too, that is the working
    // folder; the program is found among the absolute ones instead.
    int Run(const std::vector<std::string>& argv, pid_t* pid) {
        if (argv.empty() || argv[0].empty()) return ENOENT;
        const std::string program = FindProgram(argv[0]);
        if (program.empty()) return ENOENT;
        std::vector<char*> args{const_cast<char*>(program.c_str())};
        for (std::size_t i = 1; i < argv.size(); ++i)
            args.push_back(const_cast<char*>(argv[i].c_str()));
        args.push_back(nullptr);
        return posix_spawn(pid, program.c_str(), &FActions, &FAttributes, args.data(), environ);
    }

private:
    posix_spawn_file_actions_t FActions;
    posix_spawnattr_t FAttributes;
};

} // namespace

std::string FindProgramOnPath(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos) return {};
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const std::size_t colon = rest.find(':');
        const std::string dir(rest.substr(0, colon));
        if (IsAbsolute(dir) && IsExecutableFile(dir + "/" + name)) return dir + "/" + name;
        if (colon == std::string_view::npos) return {};
        rest.remove_prefix(colon + 1);
    }
}

bool IsWebAddress(const std::string& text) {
    const auto startsWith = [&text](std::string_view scheme) {
        return text.size() > scheme.size() && EqualsNoCase(text.substr(0, scheme.size()), scheme);
    };
    return startsWith("http://") || startsWith("https://");
}

std::vector<std::string> SplitCommandLine(const std::string& text) {
    std::vector<std::string> args;
    std::string current;
    bool inArg = false;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (c == '\\' &&
            (next == '"' || (quoted && (next == '\\' || next == '$' || next == '`')))) {
            current += next;
            inArg = true;
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
            inArg = true;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
            if (inArg) args.push_back(current);
            current.clear();
            inArg = false;
        } else {
            current += c;
            inArg = true;
        }
    }
    if (inArg) args.push_back(current);
    return args;
}

TSpawnHook SetSpawnHook(TSpawnHook hook) {
    std::lock_guard lock(HookLock());
    TSpawnHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

int SpawnDetached(const TSpawnRequest& request) {
    TSpawner spawner;
    spawner.ChangeDirectory(request.Directory);
    pid_t pid = 0;
    const int error = spawner.Run(request.Argv, &pid);
    if (error != 0) return error;
    // The started program outlives nothing of ours; its exit is collected all the same.
    CollectLater(pid);
    return 0;
}

int SpawnWatchedOpener(const TSpawnRequest& request) {
    TSpawner spawner;
    spawner.ChangeDirectory(request.Directory);
    pid_t pid = 0;
    const auto started = std::chrono::steady_clock::now();
    const int error = spawner.Run(request.Argv, &pid);
    if (error != 0) return error;
    std::lock_guard lock(ChildrenLock());
    CollectEndedChildren();
    Openers().push_back({pid, started});
    return 0;
}

TOpenerVerdicts CollectOpenerVerdicts() {
    TOpenerVerdicts verdicts;
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(ChildrenLock());
    CollectEndedChildren();
    std::erase_if(Openers(), [&verdicts, now](const TOpenerWatch& watch) {
        int status = 0;
        if (ChildEnded(watch.Pid, status)) {
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++verdicts.Failed;
            return true;
        }
        // Still running after that long: it found something to open the address with.
        if (now - watch.Started > OpenerVerdictTime) {
            Children().push_back(watch.Pid);
            return true;
        }
        ++verdicts.Awaited;
        return false;
    });
    return verdicts;
}

TOpenerVerdicts AwaitOpenerVerdicts(const std::stop_token& stop) {
    TOpenerVerdicts verdicts;
    for (;;) {
        const TOpenerVerdicts now = CollectOpenerVerdicts();
        verdicts.Failed += now.Failed;
        verdicts.Awaited = now.Awaited;
        if (now.Awaited == 0 || stop.stop_requested()) return verdicts;
        std::this_thread::sleep_for(OpenerPollInterval);
    }
}

int SpawnAndWait(const TSpawnRequest& request, std::string* output) {
    TSpawner spawner;
    spawner.ChangeDirectory(request.Directory);
    int pipeEnds[2] = {-1, -1};
    if (output) {
        if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return -1;
        spawner.OutputTo(pipeEnds[1], pipeEnds[0]);
    }
    pid_t pid = 0;
    const int error = spawner.Run(request.Argv, &pid);
    if (output) {
        ::close(pipeEnds[1]);
        if (error == 0) {
            std::array<char, 4096> buffer{};
            ssize_t n = 0;
            while ((n = ::read(pipeEnds[0], buffer.data(), buffer.size())) != 0) {
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) break;
                output->append(buffer.data(), static_cast<std::size_t>(n));
            }
        }
        ::close(pipeEnds[0]);
    }
    if (error != 0) return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

HINSTANCE ShellExecuteA(HWND, const char* Operation, const char* File, const char* Parameters,
                        const char* Directory, int) {
    if (Operation != nullptr && *Operation != '\0' && !EqualsNoCase(Operation, "open"))
        return SE_ERR_NOASSOC;
    const std::string file = File ? File : "";
    // A name starting with '-' would be read as an option by whatever gets it.
    if (file.empty() || file[0] == '-') return SE_ERR_FNF;
    TSpawnRequest request;
    request.Directory = Directory ? Directory : "";
    const bool address = LooksLikeAddress(file);
    if (address && !IsWebAddress(file)) return SE_ERR_NOASSOC;
    const std::string program = address ? std::string() : FindProgram(file);
    if (!program.empty()) {
        request.Argv.push_back(program);
        for (std::string& arg : SplitCommandLine(Parameters ? Parameters : ""))
            request.Argv.push_back(std::move(arg));
    } else if (address || (IsAbsolute(file) && Exists(file))) {
        // The desktop's own opener hands it to the default handler.
        const std::string opener = FindProgramOnPath("xdg-open");
        if (opener.empty()) return SE_ERR_NOASSOC;
        request.Argv = {opener, file};
        const int error = CurrentHook() ? Start(request) : SpawnWatchedOpener(request);
        return error == 0 ? Started : SE_ERR_NOASSOC;
    } else {
        return SE_ERR_FNF;
    }
    const int error = Start(request);
    if (error == 0) return Started;
    return program.empty() ? SE_ERR_NOASSOC : ErrorCode(error);
}
