/*
 * Allocates a text buffer and sets its length, clamped to capacity and NUL-terminated.
 */
#include "tools/TextBuffer.h"

#include <algorithm>

TTextBuffer::TTextBuffer(std::size_t capacity)
    : FBytes(std::make_unique_for_overwrite<char[]>(capacity + 1)), FCapacity(capacity) {
    FBytes[0] = '\0';
}

void TTextBuffer::SetSize(std::size_t size) {
    FSize = std::min(size, FCapacity);
    // A default-constructed text has no buffer to terminate.
    if (FBytes) FBytes[FSize] = '\0';
}
