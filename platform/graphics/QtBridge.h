#pragma once

// Conversions between the drawing layer and Qt. Only code inside platform/ includes this
// header (it pulls in Qt); everything above platform/ stays free of Qt.
//  - ToQColor(TColor) resolves system colours first; clNone becomes a transparent QColor.
//  - ToQFont(TFont) makes sure a GUI application exists, installs the font substitutes and
//    sets a pixel size.
//  - WrapImage(bitmap) is a QImage over the bitmap's own memory (Format_BGR888, or
//    Format_RGB32 for a pfDevice bitmap): valid while the bitmap keeps its size and format.
//    CopyToQImage makes an independent RGB32 copy (for blitting).
//  - AssignQImage(bitmap, image) makes the bitmap a 24-bit copy of any QImage.
//  - ToQRegion(region) gives the region as a QRegion (e.g. for QWidget::setMask).
//  - EnsureGuiApplication(): text needs Qt's GUI application object; when none exists yet a
//    fallback QGuiApplication is made. ReleaseFallbackGuiApplication() deletes that fallback
//    (if one was made) so that a QApplication can be created afterwards.

#include "platform/graphics/Color.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRegion>

class TBitmap;
class TFont;
class TRegion;

QColor ToQColor(TColor color);
QFont ToQFont(const TFont& font);
QImage WrapImage(TBitmap& bitmap);
QImage CopyToQImage(const TBitmap& bitmap);
void AssignQImage(TBitmap& bitmap, const QImage& image);
QRegion ToQRegion(const TRegion& region);
void EnsureGuiApplication();
void ReleaseFallbackGuiApplication();
