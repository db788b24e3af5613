/*
 * Keeps the id of one thread in an atomic, so that other threads can compare themselves with it
 * without a lock.
 */
#include "platform/kernel/WindowThread.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

std::atomic<std::thread::id>& WindowThread() {
    // A default id belongs to no running thread and stands for not yet bound.
    static std::atomic<std::thread::id> id{};
    return id;
}

} // namespace

bool OnWindowThread() {
    const std::thread::id window = WindowThread().load();
    return window == std::thread::id() || window == std::this_thread::get_id();
}

void CheckWindowThread([[maybe_unused]] const char* call) {
#ifndef NDEBUG
    if (OnWindowThread()) return;
    std::fprintf(stderr, "%s was called from another thread than the window's\n", call);
    std::abort();
#endif
}

void BindWindowThread() {
    WindowThread().store(std::this_thread::get_id());
}
