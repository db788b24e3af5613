#pragma once

// A stream over bytes held in memory: readable, writable, growing as it is written.
//  - TMemoryStream(bytes) starts with a copy of the bytes at position 0.
//  - Bytes() gives the whole content; Clear empties it.

#include "platform/core/Stream.h"

#include <string>

class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::string bytes) : FData(std::move(bytes)) {}

    std::int64_t Size() const override { return static_cast<std::int64_t>(FData.size()); }
    std::int64_t Position() const override { return FPosition; }
    void SetPosition(std::int64_t value) override;
    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;

    const std::string& Bytes() const { return FData; }
    void Clear();

private:
    std::string FData;
    std::int64_t FPosition = 0;
};
