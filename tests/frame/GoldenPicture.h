#pragma once

// A rendering compared with its golden picture, a PNG file kept in the source tree. Each
// run writes its rendering beside the test's output first, so that a changed picture can
// be looked at, and copied over the golden one when the change is meant.

#include <string>

class TBitmap;

struct TPictureDifference {
    // Pixels that differ; -1 when the golden picture is missing or of another size.
    int Pixels = 0;
    // The first differing pixel, reading rows top down.
    int FirstX = -1;
    int FirstY = -1;
    std::string Reason;

    bool Same() const { return Pixels == 0; }
};

// Writes `rendered` to `outputPath` and compares it with the picture in `goldenPath`.
TPictureDifference CompareWithGolden(TBitmap& rendered, const std::string& goldenPath,
                                     const std::string& outputPath);
