#pragma once

// The long jobs of the loading pipeline (reading the file, inflating, splitting the text
// into lines, indexing the words) call back between pieces of their work, a few megabytes
// or some ten thousand lines apart, so that a reader beside the window can be stopped
// there: the call throws, and the job ends with everything it made freed. An empty
// function is not called.

#include <functional>

using TBetweenSteps = std::function<void()>;

inline void RunBetweenSteps(const TBetweenSteps& betweenSteps) {
    if (betweenSteps) betweenSteps();
}
