#pragma once

// A font description: what text is drawn with.
//  - Name: a family name in UTF-8 ("Tahoma", "宋体" resolve to installed fonts, see
//    TFontSubstitutes). Default "Tahoma".
//  - Height: negative = character height in pixels (without internal leading), positive =
//    cell height in pixels. Size: points at 96 pixels per inch; Size and Height are two views
//    of one value (Size 8 <-> Height -11, Size 20 <-> Height -27). Default Height -11.
//  - Color (default clWindowText), Style: a set of fsBold, fsItalic, fsUnderline, fsStrikeOut.
//  - Setters follow "same? return; store; notify": OnChange runs after a real change, so a
//    control can repaint. Assign copies everything but OnChange and notifies once.

#include "platform/graphics/Color.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };

class TFontStyles {
public:
    constexpr TFontStyles() = default;
    constexpr TFontStyles(std::initializer_list<TFontStyle> styles) {
        for (TFontStyle s : styles)
            FBits |= Bit(s);
    }
    constexpr bool Contains(TFontStyle s) const { return (FBits & Bit(s)) != 0; }
    constexpr bool IsEmpty() const { return FBits == 0; }
    // Include / exclude, in the manner of set arithmetic: styles << fsBold, styles >> fsBold.
    constexpr TFontStyles operator<<(TFontStyle s) const { return FromBits(FBits | Bit(s)); }
    constexpr TFontStyles operator>>(TFontStyle s) const { return FromBits(FBits & ~Bit(s)); }
    friend constexpr bool operator==(const TFontStyles&, const TFontStyles&) = default;

private:
    static constexpr std::uint8_t Bit(TFontStyle s) { return static_cast<std::uint8_t>(1u << s); }
    static constexpr TFontStyles FromBits(unsigned bits) {
        TFontStyles r;
        r.FBits = static_cast<std::uint8_t>(bits);
        return r;
    }
    std::uint8_t FBits = 0;
};

class TFont {
public:
    static constexpr int PixelsPerInch = 96;

    const std::string& Name() const { return FName; }
    void SetName(const std::string& value);
    int Height() const { return FHeight; }
    void SetHeight(int value);
    int Size() const;
    void SetSize(int points);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles value);

    void Assign(const TFont& source);
    // Same name, height, colour and style.
    bool SameAs(const TFont& other) const;

    std::function<void()> OnChange;

private:
    void Changed();

    std::string FName = "Tahoma";
    int FHeight = -11;
    TColor FColor = clWindowText;
    TFontStyles FStyle;
};
