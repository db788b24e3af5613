/*
 * Sets a variable for the whole process, but refuses while RunningThreads() counts a thread.
 */
#include "platform/system/Environment.h"

#include "platform/system/Threads.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

void SetEnvironmentVariable(const std::string& name, const std::string& value) {
    if (const int running = RunningThreads(); running > 0)
        throw EEnvironmentWrite("The environment variable " + name + " was to be set while " +
                                std::to_string(running) +
                                " thread(s) of the program could read the environment.");
    // The 1 makes setenv replace an existing value; an empty name, or one containing '=', fails
    // here with EINVAL.
    if (::setenv(name.c_str(), value.c_str(), 1) != 0)
        throw Exception("Cannot set the environment variable " + name + ": " +
                        std::strerror(errno) + ".");
}
