/*
 * Samples wall and CPU time first, then prints both on one line and ends the process without
 * cleanup.
 */
#include "bench/window/FirstPaintReport.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

double Milliseconds(const timeval& t) {
    return t.tv_sec * 1e3 + t.tv_usec / 1e3;
}

} // namespace

void ReportFirstPaintAndExit() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double cpu = Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime);
    // Stays -1 when the environment gives no start time.
    double wall = -1;
    if (const char* spawn = std::getenv("WORDKITE_SPAWN_NS"))
        wall = (now.tv_sec * 1e9 + now.tv_nsec - std::stod(spawn)) / 1e6;
    std::printf("first-paint %.3f %.3f\n", wall, cpu);
    // _Exit need not flush stdio buffers, so a piped line could be lost without this.
    std::fflush(stdout);
    std::_Exit(0);
}
