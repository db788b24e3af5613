#include "platform/graphics/QtBridge.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/FontSubstitutes.h"
#include "platform/graphics/Region.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Qt keeps references to argc/argv for the application's lifetime.
int fallbackArgc = 1;
char fallbackName[] = "wordkite";
char* fallbackArgv[] = {fallbackName, nullptr};
// Deliberately never destroyed at exit: Qt's own globals may be gone by then.
QGuiApplication* fallbackApplication = nullptr;

} // namespace

QColor ToQColor(TColor color) {
    if (color == clNone) return QColor(Qt::transparent);
    const TColor rgb = ColorToRGB(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

namespace {

// The family to ask Qt for. A name the machine lacks goes straight to the first of its
// substitutes the machine has: Qt would look the name up, fail, and run a costly fallback
// search before trying them, to end at the same substitute.
QString FamilyFor(const std::string& name) {
    static std::map<std::string, QString> known;
    auto found = known.find(name);
    if (found != known.end()) return found->second;
    QString family = QString::fromStdString(name);
    const std::vector<std::string> substitutes = TFontSubstitutes::For(name);
    if (!substitutes.empty() && !QFontDatabase::hasFamily(family)) {
        const QStringList installed = QFontDatabase::families();
        for (const std::string& substitute : substitutes) {
            const QString candidate = QString::fromStdString(substitute);
            if (!installed.contains(candidate, Qt::CaseInsensitive)) continue;
            family = candidate;
            break;
        }
    }
    return known.emplace(name, family).first->second;
}

} // namespace

QFont ToQFont(const TFont& font) {
    EnsureGuiApplication();
    TFontSubstitutes::Install();
    // One family: with more than one, Qt sorts the machine's fonts for fallbacks as soon
    // as the font is loaded; with one it waits for a character the font lacks.
    QFont q(FamilyFor(font.Name()));
    // A negative height is the character height without internal leading, which is what a
    // Qt pixel size means; a positive height is the whole cell, so take the leading off.
    int pixels = font.Height() < 0 ? -font.Height() : font.Height() * 4 / 5;
    q.setPixelSize(pixels > 0 ? pixels : 1);
    q.setBold(font.Style().Contains(fsBold));
    q.setItalic(font.Style().Contains(fsItalic));
    q.setUnderline(font.Style().Contains(fsUnderline));
    q.setStrikeOut(font.Style().Contains(fsStrikeOut));
    return q;
}

namespace {

// 4-byte pixels (blue, green, red, 255) are what Qt's RGB32 holds on a little-endian machine.
QImage::Format FormatOf(const TBitmap& bitmap) {
    return bitmap.PixelBytes() == 4 ? QImage::Format_RGB32 : QImage::Format_BGR888;
}

} // namespace

QImage WrapImage(TBitmap& bitmap) {
    if (bitmap.Empty()) return QImage();
    return QImage(bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(), bitmap.RowBytes(),
                  FormatOf(bitmap));
}

QImage CopyToQImage(const TBitmap& bitmap) {
    if (bitmap.Empty()) return QImage();
    const QImage view(bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(), bitmap.RowBytes(),
                      FormatOf(bitmap));
    return bitmap.PixelBytes() == 4 ? view.copy() : view.convertToFormat(QImage::Format_RGB32);
}

void AssignQImage(TBitmap& bitmap, const QImage& image) {
    const QImage bgr = image.convertToFormat(QImage::Format_BGR888);
    TBitmap copy(bgr.width(), bgr.height());
    for (int y = 0; y < copy.Height(); ++y)
        std::memcpy(copy.ScanLine(y), bgr.constScanLine(y),
                    static_cast<std::size_t>(bgr.width()) * 3);
    bitmap.Assign(&copy);
}

QRegion ToQRegion(const TRegion& region) {
    QRegion q;
    for (const TRect& r : region.Rects())
        q += QRect(r.Left, r.Top, r.Width(), r.Height());
    return q;
}

void EnsureGuiApplication() {
    if (QCoreApplication::instance()) return;
    fallbackApplication = new QGuiApplication(fallbackArgc, fallbackArgv);
}

void ReleaseFallbackGuiApplication() {
    delete fallbackApplication;
    fallbackApplication = nullptr;
}
