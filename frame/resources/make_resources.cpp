// Draws the frame's built-in pictures:
//   VISTA_DEFAULTBACKGROUND.jpg  650 x 120 baseline JPEG, a blue strip with lighter diagonal waves
//   VISTA_SMALLLOGO.bmp               32 x 32, 24-bit logo (a kite over a letter tile)
//   VISTA_SMALLLOGO2X.bmp             the same logo at 64 x 64, for a scale of 2
// Run through make_resources.sh; the pictures are committed, so the build never runs this.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Rgb {
    double r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

uint8_t Channel(double v) {
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

double Smooth(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// One light wave: a soft band along a diagonal line that bends with a slow sine.
double Wave(double x, double y, double slope, double offset, double bend, double width) {
    const double u = x - slope * y - offset - bend * std::sin(y / 23.0 + x / 140.0);
    return std::exp(-(u * u) / (2 * width * width));
}

Rgb BackgroundPixel(int x, int y) {
    constexpr int W = 650, H = 120;
    const double fx = double(x) / (W - 1), fy = double(y) / (H - 1);
    // Deep blue at the bottom left, a clearer sky blue towards the top right.
    const Rgb deep{22, 58, 120}, sky{68, 128, 178};
    Rgb c = Mix(deep, sky, std::clamp(0.55 * fx + 0.45 * (1 - fy) + 0.08, 0.0, 1.0));

    double light = 0;
    light += 0.35 * Wave(x, y, 1.6, 120, 18, 16);
    light += 0.22 * Wave(x, y, 1.6, 175, 22, 7);
    light += 0.30 * Wave(x, y, 1.9, 330, 26, 22);
    light += 0.18 * Wave(x, y, 1.9, 372, 20, 6);
    light += 0.16 * Wave(x, y, 1.4, 470, 14, 12);
    light += 0.10 * Wave(x, y, 1.4, 560, 30, 26);
    // A faint glow along the top edge, which the title band lightens further.
    light += 0.10 * (1 - Smooth(0, 40, y));
    light = std::min(light, 0.75);

    const Rgb white{235, 245, 255};
    return Mix(c, white, light);
}

void WriteJpeg(const std::string& path) {
    constexpr int W = 650, H = 120;
    std::vector<uint8_t> rgb(W * H * 3);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const Rgb c = BackgroundPixel(x, y);
            uint8_t* p = &rgb[(y * W + x) * 3];
            p[0] = Channel(c.r);
            p[1] = Channel(c.g);
            p[2] = Channel(c.b);
        }

    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        std::perror(path.c_str());
        std::exit(1);
    }
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = W;
    cinfo.image_height = H;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    const char* quality = std::getenv("QUALITY");
    jpeg_set_quality(&cinfo, quality ? std::atoi(quality) : 85, TRUE);
    cinfo.optimize_coding = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = &rgb[cinfo.next_scanline * W * 3];
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(out);
}

// The logo: a kite with a wavy tail on a blue letter tile, 32 units wide; the colour at
// the point (cx, cy) of it.
Rgb LogoPixel(double cx, double cy) {
    const bool inTile = cx > 2 && cx < 30 && cy > 2 && cy < 30;
    if (!inTile) return {33, 84, 171};
    // Rounded tile with a vertical gradient and a dark rim.
    Rgb c = Mix({120, 180, 235}, {25, 70, 150}, (cy - 2) / 28);
    if (cx < 3.5 || cx > 28.5 || cy < 3.5 || cy > 28.5) c = {20, 40, 90};
    // Kite: a diamond centred at (16, 12), 16 high, 12 wide.
    const double kx = std::abs(cx - 16) / 6.5, ky = std::abs(cy - 12.5) / 8.5;
    if (kx + ky <= 1) {
        c = (cx < 16) == (cy < 12.5) ? Rgb{255, 250, 235} : Rgb{250, 200, 70};
        if (kx + ky > 0.86) c = {150, 60, 20};
        if (std::abs(cx - 16) < 0.6 || std::abs(cy - 12.5) < 0.6) c = {150, 60, 20};
    }
    // Tail: a wavy string from the kite's lower tip with two red bows.
    for (int i = 0; i <= 40; ++i) {
        const double t = i / 40.0;
        const double tx = 16 - 6 * t + 1.8 * std::sin(t * 3 * M_PI), ty = 21 + 6.5 * t;
        if (std::hypot(cx - tx, cy - ty) < 0.75) c = {250, 245, 230};
    }
    for (const double t : {0.35, 0.8}) {
        const double bx = 16 - 6 * t + 1.8 * std::sin(t * 3 * M_PI), by = 21 + 6.5 * t;
        if (std::abs(cy - by) <= 1.0 && std::abs(cx - bx) <= 2.2 && std::abs(cx - bx) >= 0.4)
            c = {235, 60, 50};
    }
    return c;
}

void PutLe(std::vector<uint8_t>& v, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        v.push_back(uint8_t(value >> (8 * i)));
}

// The logo at `scale` pixels to a unit: 32 x 32 for the screen, 64 x 64 for a screen of
// two device pixels to a pixel, each pixel the colour at its centre.
void WriteBmp(const std::string& path, int scale) {
    const int S = 32 * scale;
    const int rowBytes = S * 3; // already a multiple of 4
    std::vector<uint8_t> file;
    PutLe(file, 0x4D42, 2);
    PutLe(file, 54 + rowBytes * S, 4);
    PutLe(file, 0, 4);
    PutLe(file, 54, 4);
    PutLe(file, 40, 4);
    PutLe(file, S, 4);
    PutLe(file, S, 4); // positive height: rows stored bottom-up
    PutLe(file, 1, 2);
    PutLe(file, 24, 2);
    PutLe(file, 0, 4);
    PutLe(file, rowBytes * S, 4);
    PutLe(file, 2835, 4);
    PutLe(file, 2835, 4);
    PutLe(file, 0, 4);
    PutLe(file, 0, 4);
    for (int y = S - 1; y >= 0; --y)
        for (int x = 0; x < S; ++x) {
            const Rgb c = LogoPixel((x + 0.5) / scale, (y + 0.5) / scale);
            file.push_back(Channel(c.b));
            file.push_back(Channel(c.g));
            file.push_back(Channel(c.r));
        }
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out || std::fwrite(file.data(), 1, file.size(), out) != file.size()) {
        std::perror(path.c_str());
        std::exit(1);
    }
    std::fclose(out);
}

} // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : ".";
    WriteJpeg(dir + "/VISTA_DEFAULTBACKGROUND.jpg");
    WriteBmp(dir + "/VISTA_SMALLLOGO.bmp", 1);
    WriteBmp(dir + "/VISTA_SMALLLOGO2X.bmp", 2);
    return 0;
}
