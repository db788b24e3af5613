#pragma once

// PNG files for picture comparisons in tests: 8-bit RGB, written with zlib, read back
// through the bitmap's own loader.

#include <memory>
#include <string>

class TBitmap;

void WritePng(const std::string& path, TBitmap& bitmap);
// The picture in the file, or nullptr when the file is missing or unreadable.
std::unique_ptr<TBitmap> ReadPng(const std::string& path);
