#include "graphics/FastGraphTools.h"

#include "platform/graphics/Bitmap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

constexpr int BytesPerPixel = 3;

using ByteTable = std::array<std::uint8_t, 256>;

// Rounds to the nearest integer, halves to the even neighbour. Values stay far inside the
// 64-bit range here, so the floor is taken by conversion rather than by a library call:
// the lightening tables are rebuilt for every row.
std::int64_t RoundHalfEven(double Value) {
    auto Floor = static_cast<std::int64_t>(Value);
    if (static_cast<double>(Floor) > Value) --Floor;
    const double Fraction = Value - static_cast<double>(Floor);
    if (Fraction > 0.5 || (Fraction == 0.5 && Floor % 2 != 0)) ++Floor;
    return Floor;
}

std::size_t RowBytesOf(int Pixels) {
    return static_cast<std::size_t>(Pixels) * BytesPerPixel;
}

void MakePrivate24Bit(TBitmap* Bitmap) {
    Bitmap->FreeImage();
    Bitmap->SetPixelFormat(pf24bit);
}

// Every channel byte c of a row maps to Table[c].
void MapRow(std::uint8_t* Row, std::size_t Bytes, const ByteTable& Table) {
    for (std::size_t i = 0; i < Bytes; ++i)
        Row[i] = Table[Row[i]];
}

void MapRows(TBitmap* Bitmap, int FromRow, int ToRow, const ByteTable& Table) {
    const std::size_t Bytes = RowBytesOf(Bitmap->Width());
    for (int y = FromRow; y <= ToRow; ++y)
        MapRow(Bitmap->ScanLine(y), Bytes, Table);
}

// c + Round((255 - c) * Factor) for every byte c: negative results become 0, results above
// 255 keep their low 8 bits. One table per row costs 256 roundings instead of one per byte.
ByteTable LightenTable(double Factor) {
    ByteTable Table{};
    for (int c = 0; c < 256; ++c) {
        const std::int64_t Lightened =
            std::max<std::int64_t>(c + RoundHalfEven((255 - c) * Factor), 0);
        Table[c] = static_cast<std::uint8_t>(Lightened & 0xFF);
    }
    return Table;
}

ByteTable GammaTable(float Gamma) {
    // The negated test also sends NaN to the lower bound.
    if (!(Gamma >= 0.2f)) Gamma = 0.2f;
    if (Gamma > 5.0f) Gamma = 5.0f;
    const double Exponent = 1.0 / Gamma;
    ByteTable Table{};
    for (int i = 0; i < 256; ++i) {
        const double Base = (i + 0.5) / 256;
        const std::int64_t Entry = RoundHalfEven(256 * std::pow(Base, Exponent) - 0.5);
        Table[i] = static_cast<std::uint8_t>(std::clamp<std::int64_t>(Entry, 0, 255));
    }
    return Table;
}

void SwapPixels(std::uint8_t* A, std::uint8_t* B) {
    std::swap_ranges(A, A + BytesPerPixel, B);
}

void MirrorRow(std::uint8_t* Row, int Width) {
    for (int Left = 0, Right = Width - 1; Left < Right; ++Left, --Right)
        SwapPixels(Row + Left * BytesPerPixel, Row + Right * BytesPerPixel);
}

// Repeats the first TileBytes of Row until Copies tiles stand side by side, doubling the
// filled part with every copy so that a row costs about log2(Copies) + 1 block moves.
void DoubleTiles(std::uint8_t* Row, std::size_t TileBytes, int Copies) {
    int Done = 1;
    while (Done < Copies) {
        const int Count = 2 * Done < Copies ? Done : Copies - Done;
        std::memcpy(Row + Done * TileBytes, Row, Count * TileBytes);
        Done += Count;
    }
}

void CopyRow(TBitmap* Dest, int DestRow, const TBitmap* Source, int SourceRow, std::size_t Bytes,
             std::size_t DestOffset = 0) {
    // memmove: a bitmap tiled with itself copies a row onto itself.
    std::memmove(Dest->ScanLine(DestRow) + DestOffset, Source->ScanLine(SourceRow), Bytes);
}

// The tile beside its mirror image, and that pair beneath itself upside down.
void BuildMirrorBlock(TBitmap* Block, TBitmap* Tile) {
    const int TileWidth = Tile->Width(), TileHeight = Tile->Height();
    TBitmap Mirrored;
    Mirrored.Assign(Tile);
    MirrorBitmap(&Mirrored);

    Block->SetPixelFormat(pf24bit);
    Block->SetSize(2 * TileWidth, 2 * TileHeight);
    const std::size_t TileBytes = RowBytesOf(TileWidth);
    for (int r = 0; r < TileHeight; ++r) {
        CopyRow(Block, r, Tile, r, TileBytes);
        CopyRow(Block, r, &Mirrored, r, TileBytes, TileBytes);
    }
    for (int k = 0; k < TileHeight; ++k)
        CopyRow(Block, TileHeight + k, Block, TileHeight - 1 - k, 2 * TileBytes);
}

} // namespace

void LightenRows(TBitmap* Bitmap, std::int32_t FromRow, std::int32_t ToRow, std::int32_t Level,
                 std::int32_t Base, bool Gradient, bool Descending) {
    MakePrivate24Bit(Bitmap);
    // mod 255, not 256: 256 becomes 1 and 255 itself stays.
    if (Level > 255) Level %= 255;
    double Current = Descending ? Level : 0;

    // The step comes from the band as passed, before it is cut to the bitmap.
    const std::int64_t BandHeight = std::int64_t{ToRow} - FromRow + 1;
    if (BandHeight == 0) return;
    const double Step = Level / static_cast<double>(BandHeight);

    FromRow = std::max(FromRow, 0);
    ToRow = std::min(ToRow, Bitmap->Height() - 1);
    for (int y = FromRow; y <= ToRow; ++y) {
        MapRows(Bitmap, y, y, LightenTable((Base + Current) / 255));
        if (Gradient) Current += Descending ? -Step : Step;
    }
}

void FadeRows(TBitmap* Bitmap, std::int32_t FromRow, std::int32_t ToRow, std::int32_t Level,
              std::int32_t Base) {
    LightenRows(Bitmap, FromRow, ToRow, Level, Base, true, true);
}

void FadeTopRows(TBitmap* Bitmap, std::int32_t ToRow, std::int32_t Level, std::int32_t Base) {
    FadeRows(Bitmap, 0, ToRow, Level, Base);
}

void MirrorBitmap(TBitmap* Bitmap) {
    Bitmap->SetPixelFormat(pf24bit);
    const int Width = Bitmap->Width();
    for (int y = 0; y < Bitmap->Height(); ++y)
        MirrorRow(Bitmap->ScanLine(y), Width);
}

void TileBitmap(TBitmap* Dest, TBitmap* Tile) {
    Dest->SetPixelFormat(pf24bit);
    Tile->SetPixelFormat(pf24bit);
    const int TileWidth = Tile->Width(), TileHeight = Tile->Height();
    const int Width = Dest->Width(), Height = Dest->Height();
    if (Tile->Empty() || Width <= 0) return;

    // A destination no wider than the tile takes only the first Width pixels of each row.
    const bool Repeats = Width > TileWidth;
    const int Copies = Repeats ? Width / TileWidth : 0;
    const std::size_t TileBytes = RowBytesOf(Repeats ? TileWidth : Width);
    const std::size_t RestBytes = Repeats ? RowBytesOf(Width % TileWidth) : 0;

    for (int y = 0; y < Height && y < TileHeight; ++y) {
        CopyRow(Dest, y, Tile, y, TileBytes);
        DoubleTiles(Dest->ScanLine(y), TileBytes, Copies);
        if (RestBytes > 0) CopyRow(Dest, y, Tile, y, RestBytes, Copies * TileBytes);
    }
    // Copying downward repeats the rows with the tile's height as period.
    const std::size_t RowBytes = RowBytesOf(Width);
    for (int y = TileHeight; y < Height; ++y)
        CopyRow(Dest, y, Dest, y - TileHeight, RowBytes);
}

void MirrorTileBitmap(TBitmap* Dest, TBitmap* Tile) {
    if (Tile->Empty()) return;
    if (Dest->Width() <= Tile->Width() && Dest->Height() <= Tile->Height()) {
        Dest->Assign(Tile);
        return;
    }
    Dest->SetPixelFormat(pf24bit);
    Tile->SetPixelFormat(pf24bit);
    TBitmap Block;
    BuildMirrorBlock(&Block, Tile);
    TileBitmap(Dest, &Block);
}

void GammaBitmap(TBitmap* Bitmap, float Gamma) {
    const ByteTable Table = GammaTable(Gamma);
    Bitmap->SetPixelFormat(pf24bit);
    MapRows(Bitmap, 0, Bitmap->Height() - 1, Table);
}
