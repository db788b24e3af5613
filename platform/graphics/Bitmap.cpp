/*
 * Holds an image as rows of pixels in one byte vector, blue first, with 3 or 4 bytes a pixel, and
 * loads, saves and draws it. Size and format changes go through ChangeLayout, while AssignBitmap
 * replaces the pixels and transparency settings together. Draw clips the destination on the target
 * canvas and hands the visible part to DrawOpaque or DrawKeyed, which share one scaling rule.
 * AssignBitmap reports no change itself, so methods that alter a visible bitmap with it call
 * Modified afterwards.
 */
#include "platform/graphics/Bitmap.h"

#include "platform/core/Stream.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/PixelRows.h"
#include "platform/graphics/QtBridge.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Keeps row sizes and the pixel count well inside int arithmetic.
constexpr int MaxSide = 16384;

// Rounds a row up to a multiple of 4 bytes: 23 pixels of 3 bytes take 69, stored as 72.
int RowBytesFor(int width, int pixelBytes) {
    return (width * pixelBytes + 3) & ~3;
}

std::uint32_t Le32(const std::uint8_t* p) {
    // The top byte is made unsigned first, because as an int a value of 128 or more shifted by 24
    // would reach the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
void PutLe32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void PutLe16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

[[noreturn]] void BadBitmap() {
    throw EInvalidGraphic("Bitmap image is not valid");
}

// Reads an uncompressed Windows bitmap of 8 (palette), 24 or 32 bits per pixel.
void DecodeBmp(TBitmap& bitmap, const std::string& bytes) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::size_t size = bytes.size();
    // 54 bytes are the file header (14) and the smallest accepted info header (40), so the fixed
    // header reads below stay inside the data.
    if (size < 54 || data[0] != 'B' || data[1] != 'M') BadBitmap();
    const std::uint32_t pixelOffset = Le32(data + 10);
    const std::uint32_t headerSize = Le32(data + 14);
    if (headerSize < 40 || 14 + headerSize > size) BadBitmap();
    const auto width = static_cast<std::int32_t>(Le32(data + 18));
    const auto rawHeight = static_cast<std::int32_t>(Le32(data + 22));
    const int bits = Le16(data + 28);
    const std::uint32_t compression = Le32(data + 30);
    const bool bitfields32 = compression == 3 && bits == 32;
    if ((compression != 0 && !bitfields32) || (bits != 8 && bits != 24 && bits != 32)) BadBitmap();
    if (width <= 0 || rawHeight == 0 || width > 32768 || rawHeight < -32768 || rawHeight > 32768)
        BadBitmap();
    // A positive height means the bottom row comes first, a negative one the top row. The range
    // check above also keeps the negation from overflowing.
    const bool bottomUp = rawHeight > 0;
    const int height = bottomUp ? rawHeight : -rawHeight;
    // File rows are padded to 32 bits: 5 pixels of 24 bits are 120 bits, which gives 16 bytes.
    const std::size_t srcRow = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    // The first test must come first: it keeps size - pixelOffset from wrapping below zero.
    if (pixelOffset > size || srcRow * height > size - pixelOffset) BadBitmap();

    std::uint32_t paletteCount = bits == 8 ? Le32(data + 46) : 0;
    // A count of 0 in the header stands for the full 256 entries.
    if (bits == 8 && paletteCount == 0) paletteCount = 256;
    const std::size_t paletteStart = 14 + headerSize;
    // The palette has to end before the pixels start, which also keeps it inside the data.
    if (bits == 8 && (paletteCount > 256 || paletteStart + paletteCount * 4 > pixelOffset))
        BadBitmap();

    // SetSize still refuses a side above MaxSide that passed the range check. The loop below steps
    // dst by 3 bytes, so the bitmap passed in must have the 24-bit layout.
    bitmap.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        // In a bottom-up file of 3 rows, row 0 of the bitmap is read from file row 2.
        const std::uint8_t* src = data + pixelOffset + srcRow * (bottomUp ? height - 1 - y : y);
        std::uint8_t* dst = bitmap.ScanLine(y);
        for (int x = 0; x < width; ++x, dst += 3) {
            if (bits == 8) {
                const std::uint8_t index = src[x];
                // An index past the palette would read other data as a colour. The error can come
                // after some rows are written, so callers decode into a temporary bitmap.
                if (index >= paletteCount) BadBitmap();
                // Palette entries take 4 bytes, of which the first three are blue, green and red,
                // the order the bitmap stores.
                std::memcpy(dst, data + paletteStart + index * 4u, 3);
            } else {
                // For 32-bit pixels the fourth byte is left out.
                std::memcpy(dst, src + static_cast<std::size_t>(x) * (bits / 8), 3);
            }
        }
    }
}

} // namespace

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height) {
    SetSize(width, height);
}

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // An unchanged size keeps the pixels as they are and reports no change; negative sides have
    // already become 0.
    if (width == FWidth && height == FHeight) return;
    if (width > MaxSide || height > MaxSide)
        throw EInvalidGraphicOperation("Bitmap size " + std::to_string(width) + " x " +
                                       std::to_string(height) + " is too large");
    ChangeLayout(width, height, FPixelBytes);
}

// Converts the existing pixels to 3 or 4 bytes each; other values change nothing.
void TBitmap::SetPixelFormat(TPixelFormat value) {
    if (value == pf24bit) ChangeLayout(FWidth, FHeight, 3);
    if (value == pfDevice) ChangeLayout(FWidth, FHeight, 4);
}

// New pixels of this size and layout: the overlap keeps its colours, the rest is white.
void TBitmap::ChangeLayout(int width, int height, int pixelBytes) {
    if (width == FWidth && height == FHeight && pixelBytes == FPixelBytes) return;
    const int rowBytes = RowBytesFor(width, pixelBytes);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rowBytes) * height, 0xFF);
    const int keepPixels = std::min(width, FWidth);
    // A side of 0 leaves no pixels to keep, and the old or new store may be empty.
    const int keepRows = keepPixels > 0 ? std::min(height, FHeight) : 0;
    for (int y = 0; y < keepRows; ++y)
        CopyPixels(&FPixels[static_cast<std::size_t>(y) * FRowBytes], FPixelBytes,
                   &pixels[static_cast<std::size_t>(y) * rowBytes], pixelBytes, keepPixels);
    // The old pixels and fields are replaced only once the new store is filled, because the copy
    // loop reads through them and a failed allocation must leave the bitmap intact.
    FPixels = std::move(pixels);
    FWidth = width;
    FHeight = height;
    FRowBytes = rowBytes;
    FPixelBytes = pixelBytes;
    Modified();
}

std::uint8_t* TBitmap::ScanLine(int y) {
    // as_const selects the const overload; without it this method would call itself. Writing
    // through the pointer does not call Modified, and the pointer holds only until the pixel store
    // is replaced.
    return const_cast<std::uint8_t*>(std::as_const(*this).ScanLine(y));
}

const std::uint8_t* TBitmap::ScanLine(int y) const {
    if (y < 0 || y >= FHeight) throw EInvalidGraphicOperation("Scan line index out of range");
    return FPixels.data() + static_cast<std::size_t>(y) * FRowBytes;
}

TColor TBitmap::PixelAt(int x, int y) const {
    // Unlike ScanLine, a position outside the bitmap is answered with clInvalid, not an exception.
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return clInvalid;
    const std::uint8_t* p =
        FPixels.data() + static_cast<std::size_t>(y) * FRowBytes + x * FPixelBytes;
    return RGB(p[2], p[1], p[0]);
}

TColor TBitmap::TransparentColor() const {
    if (FTransparentMode == tmFixed) return FTransparentColor;
    // Read afresh on each call, so the colour follows whatever is drawn over the bottom-left
    // pixel.
    return Empty() ? clNone : PixelAt(0, FHeight - 1);
}

void TBitmap::SetTransparentColor(TColor value) {
    FTransparentColor = value;
    // Choosing a colour also ends the automatic mode; SetTransparentMode brings it back.
    FTransparentMode = tmFixed;
    Modified();
}

void TBitmap::SetTransparentMode(TTransparentMode value) {
    if (value == FTransparentMode) return;
    FTransparentMode = value;
    Modified();
}

TCanvas* TBitmap::Canvas() {
    if (!FCanvas) {
        FCanvas = std::make_unique<TCanvas>(this);
        // The callback holds this bitmap's address, so the canvas belongs to one bitmap and is not
        // carried over by AssignBitmap.
        FCanvas->OnChange = [this] { Modified(); };
    }
    return FCanvas.get();
}

void TBitmap::Draw(TCanvas* canvas, const TRect& rect) const {
    if (!canvas || Empty() || rect.IsEmpty()) return;
    // A control canvas binds its surface in Prepare, so ask for the target only afterwards.
    canvas->Prepare();
    TBitmap* target = canvas->Bitmap();
    if (!target) return;
    // dest stays unclipped because the scale is worked out from it; visible only limits which
    // target pixels are written.
    const TRect dest = rect.Translated(canvas->Origin().X, canvas->Origin().Y);
    const TRect visible = dest.Intersect(canvas->DeviceClipRect());
    if (visible.IsEmpty()) return;
    // A copy of the source guards against drawing a bitmap onto its own canvas.
    const TBitmap* source = this;
    std::unique_ptr<TBitmap> copy;
    // Drawing onto itself would otherwise read pixels already overwritten in the same call.
    if (target == this) {
        copy = std::make_unique<TBitmap>();
        copy->AssignBitmap(*this);
        source = copy.get();
    }
    if (Transparent())
        source->DrawKeyed(*target, dest, visible, ColorToRGB(TransparentColor()));
    else
        source->DrawOpaque(*target, dest, visible);
    canvas->Changed();
}

// Nearest-neighbour mapping from destination to source, one column table per call: 1:1
// when the sizes agree.
std::vector<int> TBitmap::SourceColumns(const TRect& dest, const TRect& visible) const {
    // A 10 pixel wide bitmap drawn 20 wide takes column 7 from 7 * 10 / 20 = 3. The offset is
    // below dest.Width(), so the result stays below FWidth; long long keeps the product from
    // overflowing.
    std::vector<int> columns(static_cast<std::size_t>(visible.Width()));
    for (int x = visible.Left; x < visible.Right; ++x)
        columns[x - visible.Left] =
            static_cast<int>(static_cast<long long>(x - dest.Left) * FWidth / dest.Width());
    return columns;
}

int TBitmap::SourceRow(const TRect& dest, int y) const {
    return static_cast<int>(static_cast<long long>(y - dest.Top) * FHeight / dest.Height());
}

void TBitmap::DrawOpaque(TBitmap& target, const TRect& dest, const TRect& visible) const {
    const int count = visible.Width();
    // Only the widths need to agree, since SourceRow still scales the rows. With dest.Left at -5
    // and visible.Left at 0, each run starts at source pixel 5.
    if (dest.Width() == FWidth) {
        // Unscaled across: whole runs of a row at once.
        for (int y = visible.Top; y < visible.Bottom; ++y)
            CopyPixels(ScanLine(SourceRow(dest, y)) + (visible.Left - dest.Left) * FPixelBytes,
                       FPixelBytes, target.ScanLine(y) + visible.Left * target.FPixelBytes,
                       target.FPixelBytes, count);
        return;
    }
    const std::vector<int> columns = SourceColumns(dest, visible);
    for (int y = visible.Top; y < visible.Bottom; ++y) {
        const std::uint8_t* srcRow = ScanLine(SourceRow(dest, y));
        std::uint8_t* d = target.ScanLine(y) + visible.Left * target.FPixelBytes;
        for (int i = 0; i < count; ++i, d += target.FPixelBytes)
            CopyPixels(srcRow + columns[i] * FPixelBytes, FPixelBytes, d, target.FPixelBytes, 1);
    }
}

void TBitmap::DrawKeyed(TBitmap& target, const TRect& dest, const TRect& visible,
                        TColor key) const {
    const std::vector<int> columns = SourceColumns(dest, visible);
    const int count = visible.Width();
    for (int y = visible.Top; y < visible.Bottom; ++y) {
        const std::uint8_t* srcRow = ScanLine(SourceRow(dest, y));
        std::uint8_t* d = target.ScanLine(y) + visible.Left * target.FPixelBytes;
        for (int i = 0; i < count; ++i, d += target.FPixelBytes) {
            const std::uint8_t* s = srcRow + columns[i] * FPixelBytes;
            // Each pixel is tested on its own, so there is no shortcut for whole runs. Scaling
            // picks source pixels without blending, so the key colour still matches exactly when
            // stretched.
            if (!PixelIs(s, key)) CopyPixels(s, FPixelBytes, d, target.FPixelBytes, 1);
        }
    }
}

void TBitmap::AssignBitmap(const TBitmap& source) {
    FWidth = source.FWidth;
    FHeight = source.FHeight;
    FRowBytes = source.FRowBytes;
    FPixelBytes = source.FPixelBytes;
    FPixels = source.FPixels;
    FTransparent = source.FTransparent;
    FTransparentMode = source.FTransparentMode;
    FTransparentColor = source.FTransparentColor;
}

void TBitmap::Assign(const TGraphic* source) {
    if (source == this) return;
    if (!source) {
        SetSize(0, 0);
        // SetSize returns early on a bitmap that is already empty, so the change is reported here
        // as well.
        Modified();
        return;
    }
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(source)) {
        AssignBitmap(*bitmap);
    } else {
        // Render any other picture kind into fresh white pixels of its size.
        FPixels.clear();
        // The size is cleared along with the pixels, so that SetSize cannot take an equal size for
        // no change and ChangeLayout finds nothing to keep.
        FWidth = FHeight = FRowBytes = 0;
        SetSize(source->Width(), source->Height());
        TCanvas canvas(this);
        source->Draw(&canvas, Rect(0, 0, FWidth, FHeight));
    }
    Modified();
}

std::unique_ptr<TGraphic> TBitmap::Clone() const {
    auto copy = std::make_unique<TBitmap>();
    copy->AssignBitmap(*this);
    return copy;
}

void TBitmap::LoadFromStream(TStream* stream) {
    if (!stream) throw EInvalidGraphic("No stream to load a bitmap from");
    const std::string bytes = stream->ReadAll();
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
        // Decoded apart, so an invalid file leaves this bitmap as it was.
        TBitmap decoded;
        DecodeBmp(decoded, bytes);
        AssignBitmap(decoded);
        Modified();
        return;
    }
    // Data without the BM mark goes to Qt's image readers.
    EnsureGuiApplication();
    QImage image;
    if (!image.loadFromData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()))))
        BadBitmap();
    AssignQImage(*this, image);
}

void TBitmap::SaveToStream(TStream* stream) const {
    if (!stream) throw EInvalidGraphicOperation("No stream to save a bitmap to");
    // Files are written with 24 bits a pixel. Another layout is converted in a copy, as this
    // method is const, and the copy then takes the direct path below.
    if (FPixelBytes != 3) {
        TBitmap copy;
        copy.AssignBitmap(*this);
        copy.SetPixelFormat(pf24bit);
        copy.SaveToStream(stream);
        return;
    }
    // Stored rows already have the 4-byte padding the file needs, so they are written in one
    // piece: 23 x 22 pixels give 72 * 22 = 1584 bytes and a file of 1638.
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(FRowBytes) * FHeight;
    std::uint8_t header[54] = {};
    header[0] = 'B';
    header[1] = 'M';
    PutLe32(header + 2, 54 + pixelBytes);
    PutLe32(header + 10, 54);
    PutLe32(header + 14, 40);
    PutLe32(header + 18, static_cast<std::uint32_t>(FWidth));
    PutLe32(header + 22, static_cast<std::uint32_t>(-FHeight)); // top-down rows
    PutLe16(header + 26, 1);
    PutLe16(header + 28, 24);
    PutLe32(header + 34, pixelBytes);
    stream->WriteBuffer(header, sizeof header);
    stream->WriteBuffer(FPixels.data(), pixelBytes);
}

void TBitmap::LoadFromResourceName(HINSTANCE module, const std::string& name) {
    TResourceStream stream(module, name, RT_BITMAP);
    LoadFromStream(&stream);
}
