/*
 * Reads and writes a growing byte string at a position kept within 0..Size.
 */
#include "platform/core/MemoryStream.h"

#include <algorithm>
#include <cstring>

void TMemoryStream::SetPosition(std::int64_t value) {
    FPosition = std::clamp<std::int64_t>(value, 0, Size());
}

std::int64_t TMemoryStream::Read(void* buffer, std::int64_t count) {
    // At position 8 of 10 bytes, a request for 5 gives 2; a negative count gives 0.
    const std::int64_t n = std::clamp<std::int64_t>(count, 0, Size() - FPosition);
    if (n > 0) std::memcpy(buffer, FData.data() + FPosition, static_cast<std::size_t>(n));
    FPosition += n;
    return n;
}

std::int64_t TMemoryStream::Write(const void* buffer, std::int64_t count) {
    if (count <= 0) return 0;
    const auto end = static_cast<std::size_t>(FPosition + count);
    // Grows only when the write passes the end; otherwise existing bytes are overwritten.
    if (end > FData.size()) FData.resize(end);
    std::memcpy(FData.data() + FPosition, buffer, static_cast<std::size_t>(count));
    FPosition += count;
    return count;
}

void TMemoryStream::Clear() {
    FData.clear();
    FPosition = 0;
}
