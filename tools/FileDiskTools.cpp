/*
 * Reads files into byte strings and answers questions about their size and presence. ReadFileToStr
 * checks the name and size first, then opens the file again and reads it in one call or in chunks.
 * Descriptors opened here are held by a TFileHandle, so early returns and exceptions from the
 * callback close them. Sizes come from OpenFileSize, whose -1 for anything but a regular file
 * makes the read return an empty text.
 */
#include "tools/FileDiskTools.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// 2147483647 bytes, one short of 2 GiB.
constexpr int64_t MaxByteStringLength = std::numeric_limits<int32_t>::max();

// Closes the descriptor on every way out.
class TFileHandle {
public:
    explicit TFileHandle(int handle) : FHandle(handle) {}
    ~TFileHandle() {
        if (FHandle >= 0) ::close(FHandle);
    }
    // A copy would close the same descriptor twice.
    TFileHandle(const TFileHandle&) = delete;
    TFileHandle& operator=(const TFileHandle&) = delete;

    int Get() const { return FHandle; }
    bool IsOpen() const { return FHandle >= 0; }

private:
    int FHandle;
};

// Non-blocking, so that a FIFO put in a file's place cannot hang the open.
int OpenForReading(const std::string& name) {
    return ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

// A signal that interrupts the read before any data arrives is not an error, so the call is
// repeated.
ssize_t ReadRetrying(int handle, char* buffer, std::size_t count) {
    ssize_t got;
    do {
        got = ::read(handle, buffer, count);
    } while (got < 0 && errno == EINTR);
    return got;
}

std::string ReadInOneCall(int handle, int64_t amount) {
    std::string result(static_cast<std::size_t>(amount), '\0');
    const ssize_t got = ReadRetrying(handle, result.data(), result.size());
    // A short read keeps just the bytes received; end of file or an error gives an empty text.
    if (got >= 1)
        result.resize(static_cast<std::size_t>(got));
    else
        result.clear();
    return result;
}

// No read call is ever larger than one chunk.
std::string ReadInChunks(int handle, int64_t amount, const TBetweenSteps& betweenSteps) {
    constexpr int64_t ChunksBetweenSteps = 64;
    std::string result(static_cast<std::size_t>(amount), '\0');
    int64_t total = 0;
    for (int64_t chunk = 1; total < amount; ++chunk) {
        // 64 chunks of 65536 bytes make 4 MiB. The callback runs ahead of chunks 64, 128 and so
        // on, so a read of 63 full chunks ends without it. If it throws, the buffer is freed and
        // the caller's handle closes.
        if (chunk % ChunksBetweenSteps == 0) RunBetweenSteps(betweenSteps);
        const int64_t wanted = std::min(ChunkSize, amount - total);
        const ssize_t got =
            ReadRetrying(handle, result.data() + total, static_cast<std::size_t>(wanted));
        // A short read just continues at the new total; end of file or an error stops, keeping
        // what came before.
        if (got <= 0) break;
        total += got;
    }
    result.resize(static_cast<std::size_t>(total));
    return result;
}

} // namespace

std::string ReadFileToStr(const std::string& name, bool fromEnd, int64_t limit,
                          const TBetweenSteps& betweenSteps) {
    if (!FileExists(name)) return {};
    const int64_t size = DiskFileSize(name);
    if (size <= 0) return {};
    const int64_t amount = (limit <= 0 || limit > size) ? size : limit;
    if (amount > MaxByteStringLength) return {};

    const TFileHandle file(OpenForReading(name));
    if (!file.IsOpen()) return {};
    if (fromEnd) {
        // A size of 100 with a limit of 30 starts at 70. The start is bound by the same maximum as
        // the length.
        const int64_t position = std::max<int64_t>(0, size - amount);
        if (position > MaxByteStringLength) return {};
        if (::lseek(file.Get(), static_cast<off_t>(position), SEEK_SET) < 0) return {};
    }
    if (amount > SingleReadLimit || betweenSteps)
        return ReadInChunks(file.Get(), amount, betweenSteps);
    return ReadInOneCall(file.Get(), amount);
}

std::string FileReadProblem(const std::string& name) {
    const TFileHandle file(OpenForReading(name));
    // errno is read directly after the failed open, before another call can change it.
    if (!file.IsOpen()) return std::strerror(errno);
    // The -1 of something that is not a regular file passes this check.
    if (OpenFileSize(file.Get()) > MaxByteStringLength) return "File too large (2 GiB or more)";
    return {};
}

int64_t DiskFileSize(const std::string& name) {
    const TFileHandle file(OpenForReading(name));
    if (!file.IsOpen()) return -1;
    return OpenFileSize(file.Get());
}

int64_t OpenFileSize(int handle) {
    struct stat info {};
    // Asks the descriptor, so the answer holds even if the name now leads to another file.
    if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return static_cast<int64_t>(info.st_size);
}

bool FileExists(const std::string& name) {
    struct stat info {};
    // stat follows links: a link to a folder counts as a folder, a dangling one as missing.
    return !name.empty() && ::stat(name.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool IsAbsolutePath(const std::string& path) {
    return !path.empty() && path[0] == '/';
}
