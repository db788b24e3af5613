/*
 * Compares a rendering with a stored picture, pixel by pixel, and puts the outcome into words for
 * the failure message. The rendering is saved before any return, so each reason can point to it.
 */
#include "tests/frame/GoldenPicture.h"

#include "tests/frame/PngFile.h"

#include "platform/graphics/Bitmap.h"

TPictureDifference CompareWithGolden(TBitmap& rendered, const std::string& goldenPath,
                                     const std::string& outputPath) {
    WritePng(outputPath, rendered);
    TPictureDifference difference;
    const auto expected = ReadPng(goldenPath);
    if (!expected) {
        // Same() is true only for 0, so -1 counts as a failure although no pixel was compared.
        difference.Pixels = -1;
        difference.Reason =
            "no golden picture " + goldenPath + "; this rendering is in " + outputPath;
        return difference;
    }
    if (expected->Width() != rendered.Width() || expected->Height() != rendered.Height()) {
        difference.Pixels = -1;
        difference.Reason = "the golden picture is " + std::to_string(expected->Width()) + " x " +
                            std::to_string(expected->Height()) + ", the rendering " +
                            std::to_string(rendered.Width()) + " x " +
                            std::to_string(rendered.Height()) + "; it is in " + outputPath;
        return difference;
    }
    for (int y = 0; y < rendered.Height(); ++y)
        for (int x = 0; x < rendered.Width(); ++x)
            if (rendered.PixelAt(x, y) != expected->PixelAt(x, y) && difference.Pixels++ == 0) {
                // The count is raised only for a differing pixel, and the old value is 0 only for
                // the first. With differences at 7,2 and 3,5 the position stays 7,2 and the count
                // ends at 2.
                difference.FirstX = x;
                difference.FirstY = y;
            }
    if (!difference.Same())
        difference.Reason = std::to_string(difference.Pixels) + " pixels differ, the first at " +
                            std::to_string(difference.FirstX) + "," +
                            std::to_string(difference.FirstY) + "; this rendering is in " +
                            outputPath;
    return difference;
}
