#include "platform/system/Threads.h"

#include <atomic>
#include <utility>

namespace {

std::atomic<int>& Running() {
    static std::atomic<int> running{0};
    return running;
}

// Counts the thread out on every way out of its body, a throw included.
class TRunningMark {
public:
    TRunningMark() = default;
    ~TRunningMark() { Running().fetch_sub(1); }
    TRunningMark(const TRunningMark&) = delete;
    TRunningMark& operator=(const TRunningMark&) = delete;
};

} // namespace

std::jthread StartThread(std::function<void(std::stop_token)> body) {
    // Counted before the thread exists, so that no write of the environment can slip in
    // between its start and its count.
    Running().fetch_add(1);
    try {
        return std::jthread([body = std::move(body)](std::stop_token stop) {
            const TRunningMark mark;
            body(std::move(stop));
        });
    } catch (...) {
        Running().fetch_sub(1);
        throw;
    }
}

int RunningThreads() {
    return Running().load();
}
