#pragma once

#include <cerrno>
#include <cstring>
#include <functional>
#include <grp.h>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Runs `work` in a child process without root's rights and gives back the text it
// returned. Root drops to the unprivileged "nobody" ids (65534) first, as a desktop user
// would run the program; any other user runs it as itself. `work` must not touch test
// assertions: it runs in the child. When the child cannot lose root's rights (a system
// without the ids, a sandbox forbidding the switch), the result is empty and `whyNot` says why.
inline std::optional<std::string> RunAsNormalUser(const std::function<std::string()>& work,
                                                  std::string& whyNot) {
    constexpr uid_t NobodyId = 65534;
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
        std::string result;
        int code = 0;
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(NobodyId, NobodyId, NobodyId) != 0 ||
             ::setresuid(NobodyId, NobodyId, NobodyId) != 0 || ::geteuid() == 0)) {
            result = std::string("cannot leave root: ") + std::strerror(errno);
            code = 3;
        } else {
            result = work();
        }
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
