#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

// A byte text in a buffer that is never filled before it is written: room for Capacity()
// bytes comes uninitialised, and only the first Size() bytes count. A NUL always follows
// the text once its size is set, so the text can be walked up to its end like a C string.
class TTextBuffer {
public:
    TTextBuffer() = default;
    // Room for `capacity` bytes (and the closing NUL); the text is empty.
    explicit TTextBuffer(std::size_t capacity);

    char* Data() { return FBytes.get(); }
    const char* Data() const { return FBytes ? FBytes.get() : ""; }
    std::size_t Size() const { return FSize; }
    std::size_t Capacity() const { return FCapacity; }
    std::string_view View() const { return {Data(), FSize}; }

    // The first `size` bytes (at most Capacity()) become the text.
    void SetSize(std::size_t size);

private:
    std::unique_ptr<char[]> FBytes;
    std::size_t FSize = 0;
    std::size_t FCapacity = 0;
};
