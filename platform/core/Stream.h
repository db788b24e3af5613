#pragma once

// Byte streams that pictures load from.
//  - TStream: Size, Position/SetPosition, Seek(offset, origin), Read (returns the bytes read,
//    fewer at the end), Write (returns the bytes written), ReadBuffer (all or EReadError),
//    ReadAll (from Position to the end, as bytes in a std::string).
//  - Positions are clamped to 0..Size by SetPosition and Seek.

#include "platform/core/Exception.h"

#include <cstdint>
#include <string>

class EReadError : public Exception {
public:
    using Exception::Exception;
};

class EWriteError : public Exception {
public:
    using Exception::Exception;
};

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream {
public:
    virtual ~TStream() = default;

    virtual std::int64_t Size() const = 0;
    virtual std::int64_t Position() const = 0;
    virtual void SetPosition(std::int64_t value) = 0;
    virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
    virtual std::int64_t Write(const void* buffer, std::int64_t count) = 0;

    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin);
    void ReadBuffer(void* buffer, std::int64_t count);
    void WriteBuffer(const void* buffer, std::int64_t count);
    std::string ReadAll();
};
