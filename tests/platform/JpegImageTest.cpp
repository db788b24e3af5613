/*
 * Checks JPEG decoding against pictures that libjpeg encodes in memory, so the tests need no
 * picture files. WriteJpeg turns a colour function into bytes, and TwoColourJpeg fixes one 24 x 16
 * picture that the size and colour checks share. The tests wrap such bytes in a memory stream,
 * load them into a TJPEGImage and look at the result directly, through a bitmap or through a
 * picture. Encoding loses some precision, so decoded colours are compared with the written ones
 * within a tolerance. The last tests feed damaged bytes, which either raise EJPEG or still give a
 * picture.
 */
#include "PixelArt.h"
#include "tests/support/RowNames.h"

#include "platform/core/MemoryStream.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/JpegImage.h"
#include "platform/graphics/Picture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <jpeglib.h>

namespace {

// Writes a baseline JPEG in memory: components 3 (RGB) or 1 (grey); pixel(x, y) gives
// the colour. Full-resolution chroma and quality 95 keep the colours close.
std::string WriteJpeg(int width, int height, int components,
                      const std::function<TColor(int, int)>& pixel) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error manager must be in place before jpeg_create_compress, which can itself report an
    // error through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0 the library allocates the memory itself; the caller has to
    // free it.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    // Reads in_color_space, so that is set first; it also resets quality and sampling, so both are
    // changed only afterwards.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    // The defaults for colour halve the chroma resolution, which would blend red and blue around
    // the edge at x = 12.
    for (int c = 0; c < info.num_components; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width * components));
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < width; ++x) {
            const TColor c = pixel(x, y);
            if (components == 1) {
                row[static_cast<std::size_t>(x)] = GetRValue(c);
                continue;
            }
            row[static_cast<std::size_t>(3 * x)] = GetRValue(c);
            row[static_cast<std::size_t>(3 * x + 1)] = GetGValue(c);
            row[static_cast<std::size_t>(3 * x + 2)] = GetBValue(c);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // The pointer and size are final only after jpeg_finish_compress, and the copy must come
    // before the free, as destroying the compressor leaves this buffer alone.
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

// Left half red, right half blue, a white top row: 24 x 16.
std::string TwoColourJpeg() {
    return WriteJpeg(24, 16, 3, [](int x, int y) {
        if (y == 0) return clWhite;
        return x < 12 ? RGB(200, 30, 20) : RGB(10, 40, 220);
    });
}

void ExpectNear(TColor actual, TColor expected, int tolerance) {
    EXPECT_NEAR(GetRValue(actual), GetRValue(expected), tolerance);
    EXPECT_NEAR(GetGValue(actual), GetGValue(expected), tolerance);
    EXPECT_NEAR(GetBValue(actual), GetBValue(expected), tolerance);
}

} // namespace

TEST(JpegImageTest, DecodesToTheWrittenSizeAndColours) {
    TMemoryStream stream(TwoColourJpeg());
    TJPEGImage jpeg;
    jpeg.LoadFromStream(&stream);
    ASSERT_EQ(jpeg.Width(), 24);
    ASSERT_EQ(jpeg.Height(), 16);
    // Columns 3 and 20 at row 10 lie in 8 x 8 blocks of a single colour, so 8 is enough. The white
    // row shares its block with seven blue rows and needs 24.
    ExpectNear(jpeg.Bitmap().PixelAt(3, 10), RGB(200, 30, 20), 8);
    ExpectNear(jpeg.Bitmap().PixelAt(20, 10), RGB(10, 40, 220), 8);
    ExpectNear(jpeg.Bitmap().PixelAt(20, 0), clWhite, 24);
}

TEST(JpegImageTest, DecodesGreyPicturesToEqualChannels) {
    TMemoryStream stream(WriteJpeg(8, 8, 1, [](int, int) { return RGB(90, 90, 90); }));
    TJPEGImage jpeg;
    jpeg.LoadFromStream(&stream);
    const TColor c = jpeg.Bitmap().PixelAt(4, 4);
    EXPECT_EQ(GetRValue(c), GetGValue(c));
    EXPECT_EQ(GetGValue(c), GetBValue(c));
    EXPECT_NEAR(GetRValue(c), 90, 3);
}

TEST(JpegImageTest, LoadsFromTheStreamPosition) {
    TMemoryStream stream("junk" + TwoColourJpeg());
    stream.SetPosition(4);
    TJPEGImage jpeg;
    jpeg.LoadFromStream(&stream);
    EXPECT_EQ(jpeg.Width(), 24);
}

TEST(JpegImageTest, BitmapAssignDecodesTheJpeg) {
    TMemoryStream stream(TwoColourJpeg());
    TJPEGImage jpeg;
    jpeg.LoadFromStream(&stream);
    TBitmap bitmap;
    bitmap.Assign(&jpeg);
    ASSERT_EQ(bitmap.Width(), 24);
    ASSERT_EQ(bitmap.Height(), 16);
    // Exact equality works here because both sides are decoded pixels, not the colours that were
    // written.
    for (TPoint p : {Point(0, 0), Point(5, 5), Point(23, 15)})
        EXPECT_EQ(bitmap.PixelAt(p.X, p.Y), jpeg.Bitmap().PixelAt(p.X, p.Y));
}

TEST(JpegImageTest, PictureHoldsAJpegAndDrawsIt) {
    TMemoryStream stream(TwoColourJpeg());
    auto jpeg = std::make_unique<TJPEGImage>();
    jpeg->LoadFromStream(&stream);
    TPicture picture;
    picture.TakeGraphic(std::move(jpeg));
    EXPECT_EQ(picture.Width(), 24);
    auto target = FilledBitmap(30, 20, clBlack);
    target->Canvas()->Draw(2, 3, picture.Graphic());
    // Drawn at (2, 3), source pixel (20, 10) lands on (22, 13), in the blue half; (1, 1) lies
    // outside the picture and stays black.
    ExpectNear(target->PixelAt(2 + 20, 3 + 10), RGB(10, 40, 220), 8);
    EXPECT_EQ(target->PixelAt(1, 1), clBlack);
}

struct BadJpeg {
    const char* Name;
    std::string Bytes;
};

using TestSupport::PrintTo;

class JpegBadDataTest : public ::testing::TestWithParam<BadJpeg> {};

// A good picture is loaded first, so the width of 24 afterwards shows that the failed load did not
// replace it.
TEST_P(JpegBadDataTest, RaisesJpegErrorAndKeepsThePicture) {
    TJPEGImage jpeg;
    TMemoryStream good(TwoColourJpeg());
    jpeg.LoadFromStream(&good);
    TMemoryStream bad(GetParam().Bytes);
    EXPECT_THROW(jpeg.LoadFromStream(&bad), EJPEG);
    EXPECT_EQ(jpeg.Width(), 24);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JpegBadDataTest,
    ::testing::Values(BadJpeg{"Empty", ""}, BadJpeg{"NotAJpeg", "GIF89a........"},
                      BadJpeg{"HeaderCut", TwoColourJpeg().substr(0, 20)},
                      BadJpeg{"MarkerOnly", std::string("\xFF\xD8\xFF\xD9", 4)}),
    TestSupport::RowName());

TEST(JpegImageTest, TruncatedDataStillGivesAPictureOfTheFullSize) {
    const std::string bytes = TwoColourJpeg();
    // FF DA starts the scan. Its header takes 14 bytes for three components, so keeping 30 leaves
    // 16 bytes of image data, while the size, stored earlier, stays whole.
    const std::size_t scanStart = bytes.find("\xFF\xDA");
    ASSERT_NE(scanStart, std::string::npos);
    TMemoryStream stream(bytes.substr(0, scanStart + 30)); // the image data is cut short
    TJPEGImage jpeg;
    jpeg.LoadFromStream(&stream);
    EXPECT_EQ(jpeg.Width(), 24);
    EXPECT_EQ(jpeg.Height(), 16);
}
