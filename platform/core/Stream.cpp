/*
 * Builds seeking, all-or-error transfers and reading to the end on the virtual calls of TStream.
 */
#include "platform/core/Stream.h"

#include <algorithm>

std::int64_t TStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    std::int64_t base = 0;
    if (origin == soCurrent) base = Position();
    if (origin == soEnd) base = Size();
    // With 10 bytes, soEnd and -4 give position 6, and soEnd and 3 stay at 10.
    SetPosition(std::clamp<std::int64_t>(base + offset, 0, Size()));
    return Position();
}

void TStream::ReadBuffer(void* buffer, std::int64_t count) {
    if (count > 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, std::int64_t count) {
    if (count > 0 && Write(buffer, count) != count) throw EWriteError("Stream write error");
}

std::string TStream::ReadAll() {
    std::string bytes(static_cast<std::size_t>(std::max<std::int64_t>(Size() - Position(), 0)),
                      '\0');
    const std::int64_t got = Read(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    // Drops the zero filler when Read delivers fewer bytes than Size promised.
    bytes.resize(static_cast<std::size_t>(std::max<std::int64_t>(got, 0)));
    return bytes;
}
