#pragma once

// Writing the process's environment. setenv is safe only while no other thread can read
// the environment (getenv, and every library that asks for HOME, XDG_* or FC_*): libc
// gives readers no lock. So every write happens before the program's first thread beside
// the main one starts, and this is where that is checked.

#include "platform/core/Exception.h"

#include <string>

// A write of the environment while threads of the program ran (Threads.h): the order of
// the start-up is wrong.
class EEnvironmentWrite : public Exception {
public:
    using Exception::Exception;
};

// Sets `name` to `value`. Throws EEnvironmentWrite, and writes nothing, while a thread that
// StartThread started is running.
void SetEnvironmentVariable(const std::string& name, const std::string& value);
