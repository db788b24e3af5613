// The test program embeds res/RCDATA/Sample_Text.txt and res/BITMAP/Tiny_Sample.bmp under
// the prefix /res (see graphics.cmake in this folder).

#include "PixelArt.h"
#include "tests/support/RowNames.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ResourceStream.h"

#include <gtest/gtest.h>

namespace {
// Must equal the embedded text file byte for byte, line end included, because the tests compare
// both its size and its content.
const std::string SampleText = "Embedded text for the resource tests.\n";
}

struct LookupCase {
    const char* Name;
    const char* Resource;
    const char* Type;
};

using TestSupport::PrintTo;

// Every row names the one embedded text in another way, so the body expects the same size and
// content each time.
class ResourceLookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(ResourceLookupTest, FindsTheResourceInAnyCase) {
    TResourceStream stream(HInstance, GetParam().Resource, GetParam().Type);
    EXPECT_EQ(stream.Size(), static_cast<std::int64_t>(SampleText.size()));
    EXPECT_EQ(stream.ReadAll(), SampleText);
    EXPECT_TRUE(TResourceStream::Exists(GetParam().Resource, GetParam().Type));
}

// Letter case counts neither in the name nor in the type, and the file's extension may be given or
// left out.
INSTANTIATE_TEST_SUITE_P(Names, ResourceLookupTest,
                         ::testing::Values(LookupCase{"AsStored", "Sample_Text", "RCDATA"},
                                           LookupCase{"LowerCase", "sample_text", "rcdata"},
                                           LookupCase{"UpperCase", "SAMPLE_TEXT", "RCDATA"},
                                           LookupCase{"WithExtension", "SAMPLE_TEXT.TXT", "RcData"},
                                           LookupCase{"TypeConstant", "Sample_Text", RT_RCDATA}),
                         TestSupport::RowName());

struct MissingCase {
    const char* Name;
    const char* Resource;
    const char* Type;
};

class ResourceMissingTest : public ::testing::TestWithParam<MissingCase> {};

TEST_P(ResourceMissingTest, RaisesResourceNotFoundNamingIt) {
    const MissingCase& c = GetParam();
    try {
        TResourceStream stream(HInstance, c.Resource, c.Type);
        // Reached when the constructor did not throw, which would otherwise pass unnoticed.
        FAIL() << "no error for " << c.Resource;
    } catch (const EResNotFound& e) {
        // The message repeats the name just as the caller wrote it.
        EXPECT_EQ(e.Message(), std::string("Resource ") + c.Resource + " not found");
    }
    // Exists answers the same question without throwing, so it has to agree with the constructor.
    EXPECT_FALSE(TResourceStream::Exists(c.Resource, c.Type));
}

// A name must match as a whole, so Sample does not find Sample_Text, and folder parts in a name do
// not lead to a resource of another type.
INSTANTIATE_TEST_SUITE_P(Names, ResourceMissingTest,
                         ::testing::Values(MissingCase{"UnknownName", "VISTA_NOTHING", "RCDATA"},
                                           MissingCase{"WrongType", "Sample_Text", "JPG"},
                                           MissingCase{"NamePrefixOnly", "Sample", "RCDATA"},
                                           MissingCase{"Empty", "", "RCDATA"},
                                           MissingCase{"PathEscape", "../RCDATA/Sample_Text",
                                                       "BITMAP"}),
                         TestSupport::RowName());

TEST(ResourceStreamTest, ReadsInPiecesAndSeeks) {
    TResourceStream stream(HInstance, "sample_text", "rcdata");
    char head[8] = {};
    EXPECT_EQ(stream.Read(head, 8), 8);
    EXPECT_EQ(std::string(head, 8), "Embedded");
    EXPECT_EQ(stream.Position(), 8);
    // Seven bytes before the end lies the start of the last word: "tests." and the line end. Seek
    // returns the new position, counted from the beginning.
    EXPECT_EQ(stream.Seek(-7, soEnd), stream.Size() - 7);
    EXPECT_EQ(stream.ReadAll(), "tests.\n");
    // At the end Read reports 0 bytes and does not throw.
    EXPECT_EQ(stream.Read(head, 8), 0);
    // A negative position is held at the start.
    stream.SetPosition(-5);
    EXPECT_EQ(stream.Position(), 0);
    std::string big(1000, '\0');
    // ReadBuffer demands the full count, so 1000 bytes from this short text raise an error where
    // Read would return fewer.
    EXPECT_THROW(stream.ReadBuffer(big.data(), 1000), EReadError);
    // A resource can be read but not written.
    EXPECT_THROW(stream.Write("x", 1), EWriteError);
}

TEST(ResourceStreamTest, BitmapLoadsFromANamedResource) {
    TBitmap bitmap;
    bitmap.LoadFromResourceName(HInstance, "tiny_sample");
    // The sizes are asserted first, because the picture comparison below means nothing for another
    // size.
    ASSERT_EQ(bitmap.Width(), 3);
    ASSERT_EQ(bitmap.Height(), 2);
    // Turns each pixel into the letter of its colour, so the 3 x 2 bitmap reads as two rows of
    // three letters.
    EXPECT_EQ(PixelArt(bitmap, {{clRed, 'r'},
                                {clLime, 'g'},
                                {clBlue, 'b'},
                                {clWhite, 'w'},
                                {clBlack, 'k'},
                                {clGray, 'a'}}),
              Rows({"rgb", "wka"}));
    EXPECT_THROW(bitmap.LoadFromResourceName(HInstance, "absent"), EResNotFound);
}
