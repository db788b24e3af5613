/*
 * Checks that a picture keeps a graphic of its own: setting or assigning copies, asking for a
 * bitmap replaces another kind with an empty one, and changes to the held bitmap reach the
 * picture's OnChange.
 */
#include "PixelArt.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/JpegImage.h"
#include "platform/graphics/Picture.h"

#include <gtest/gtest.h>

TEST(PictureTest, StartsEmpty) {
    TPicture picture;
    EXPECT_EQ(picture.Graphic(), nullptr);
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_EQ(picture.Height(), 0);
}

TEST(PictureTest, SetGraphicStoresACopy) {
    TPicture picture;
    auto bitmap = FilledBitmap(3, 2, clRed);
    picture.SetGraphic(bitmap.get());
    ASSERT_NE(picture.Graphic(), bitmap.get());
    // Paints on the original after it was handed over; the picture must still read red.
    bitmap->Canvas()->SetPixels(0, 0, clBlue);
    EXPECT_EQ(picture.Width(), 3);
    EXPECT_EQ(picture.Bitmap()->PixelAt(0, 0), clRed);
    picture.SetGraphic(nullptr);
    EXPECT_EQ(picture.Graphic(), nullptr);
}

TEST(PictureTest, BitmapDiscardsAnotherKind) {
    TPicture picture;
    picture.TakeGraphic(std::make_unique<TJPEGImage>());
    ASSERT_NE(dynamic_cast<TJPEGImage*>(picture.Graphic()), nullptr);
    TBitmap* bitmap = picture.Bitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(picture.Graphic(), bitmap);
    EXPECT_TRUE(bitmap->Empty());
    EXPECT_EQ(picture.Bitmap(), bitmap); // a bitmap stays
}

TEST(PictureTest, ChangesOfTheGraphicAreReported) {
    TPicture picture;
    int changes = 0;
    picture.OnChange = [&] { ++changes; };
    // Asking an empty picture for its bitmap creates one, which already counts as a change.
    TBitmap* bitmap = picture.Bitmap();
    EXPECT_EQ(changes, 1);
    bitmap->SetSize(4, 4);
    EXPECT_EQ(changes, 2);
    bitmap->Canvas()->FillRect(Rect(0, 0, 2, 2));
    EXPECT_EQ(changes, 3);
}

TEST(PictureTest, AssignCopiesTheOtherPicture) {
    TPicture source;
    source.Bitmap()->SetSize(2, 5);
    // Starts empty, so the size checked below can only come from the source.
    TPicture copy;
    copy.Assign(&source);
    EXPECT_EQ(copy.Width(), 2);
    EXPECT_EQ(copy.Height(), 5);
    EXPECT_NE(copy.Graphic(), source.Graphic());
    // Assigning null empties the picture, as SetGraphic does.
    copy.Assign(nullptr);
    EXPECT_EQ(copy.Graphic(), nullptr);
}
