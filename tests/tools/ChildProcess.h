#pragma once

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <grp.h>
#include <optional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs `prepare`, then `work`, in a child process and gives back the text `work` returned.
// `prepare` changes what the child may do (its user, its mounts) and returns why it could
// not, or nothing; then the result is empty and `whyNot` says why. Neither may touch test
// assertions: they run in the child, which ends without running any destructor.
inline std::optional<std::string> RunInChildProcess(const std::function<std::string()>& prepare,
                                                    const std::function<std::string()>& work,
                                                    std::string& whyNot) {
    int channel[2];
    if (::pipe(channel) != 0) {
        whyNot = std::string("pipe: ") + std::strerror(errno);
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        whyNot = std::string("fork: ") + std::strerror(errno);
        ::close(channel[0]);
        ::close(channel[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(channel[0]);
        std::string result = prepare();
        const int code = result.empty() ? 0 : 3;
        if (code == 0) result = work();
        for (std::size_t sent = 0; sent < result.size();) {
            const ssize_t got = ::write(channel[1], result.data() + sent, result.size() - sent);
            if (got <= 0) break;
            sent += static_cast<std::size_t>(got);
        }
        ::_exit(code); // no destructors, no leak report of the parent's objects
    }
    ::close(channel[1]);
    std::string result;
    char buffer[4096];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        result.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        whyNot = WIFEXITED(status) && WEXITSTATUS(status) == 3 ? result : "the child failed";
        return std::nullopt;
    }
    return result;
}

// `work` without root's rights: root drops to the unprivileged "nobody" ids (65534) first,
// as a desktop user would run the program; any other user runs it as itself.
inline std::optional<std::string> RunAsNormalUser(const std::function<std::string()>& work,
                                                  std::string& whyNot) {
    constexpr uid_t NobodyId = 65534;
    const auto dropRoot = []() -> std::string {
        if (::geteuid() != 0) return {};
        if (::setgroups(0, nullptr) != 0 || ::setresgid(NobodyId, NobodyId, NobodyId) != 0 ||
            ::setresuid(NobodyId, NobodyId, NobodyId) != 0 || ::geteuid() == 0)
            return std::string("cannot leave root: ") + std::strerror(errno);
        return {};
    };
    return RunInChildProcess(dropRoot, work, whyNot);
}

// `work` in a private mount namespace where `folder` is a new, empty file system of
// `bytes`; the mount vanishes with the child. Needs the right to mount (root).
inline std::optional<std::string> RunOnATinyFileSystem(const std::string& folder, int64_t bytes,
                                                       const std::function<std::string()>& work,
                                                       std::string& whyNot) {
    const auto mountTiny = [&folder, bytes]() -> std::string {
        const std::string options = "size=" + std::to_string(bytes);
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
            return std::string("cannot mount a small file system: ") + std::strerror(errno);
        return {};
    };
    return RunInChildProcess(mountTiny, work, whyNot);
}
