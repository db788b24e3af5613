#pragma once

// What the start-up programs of bench/ print when their window has painted for the first
// time: milliseconds since the harness started the process (it passes the start on
// CLOCK_MONOTONIC in WORDKITE_SPAWN_NS) and the process's CPU milliseconds so far.

// Prints "first-paint <wall ms> <cpu ms>" and ends the process at once.
[[noreturn]] void ReportFirstPaintAndExit();
