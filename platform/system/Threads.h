#pragma once

// The threads the program starts beside its main one. Each is counted while it runs, so that
// what must come before every such thread (writing the environment, Environment.h) can tell
// whether it still does.

#include <functional>
#include <stop_token>
#include <thread>

// Runs body on a thread of its own; the thread counts as running until body has returned
// (or thrown). Throws std::system_error when the system cannot start a thread, and then
// nothing counts. The returned thread asks body to stop and waits for it when it goes.
std::jthread StartThread(std::function<void(std::stop_token)> body);

// How many threads StartThread started are still running.
int RunningThreads();
