#include "cli/FileReplacer.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string SystemReason() {
    return std::strerror(errno);
}

// The file a path finally names: symbolic links followed, the name itself kept when
// nothing stands there yet.
std::string FinalPath(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    if (error) throw EFileWriteError(path, error.message());
    return resolved.string();
}

std::string FolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The temporary file in the target's folder; removed on every way out unless kept.
class TTemporaryFile {
public:
    explicit TTemporaryFile(const std::string& target) {
        const std::filesystem::path name = std::filesystem::path(target).filename();
        FPath = FolderOf(target) + "/." + name.string() + ".XXXXXX";
        FHandle = ::mkostemp(FPath.data(), O_CLOEXEC);
        if (FHandle < 0) throw EFileWriteError(target, SystemReason());
    }
    ~TTemporaryFile() {
        if (FHandle >= 0) ::close(FHandle);
        if (!FKept) ::unlink(FPath.c_str());
    }
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;

    // False with errno set when a write, the flush or the close fails.
    bool WriteAndSync(const std::string& content, mode_t mode) {
        for (std::size_t written = 0; written < content.size();) {
            const ssize_t got =
                ::write(FHandle, content.data() + written, content.size() - written);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            written += static_cast<std::size_t>(got);
        }
        if (::fchmod(FHandle, mode) != 0 || ::fsync(FHandle) != 0) return false;
        const int handle = FHandle;
        FHandle = -1;
        return ::close(handle) == 0;
    }
    const std::string& Path() const { return FPath; }
    void Keep() { FKept = true; }

private:
    std::string FPath;
    int FHandle = -1;
    bool FKept = false;
};

// Makes the rename itself last: the folder's entry is flushed too. Not every file system
// can flush a folder; the content is safe either way.
void SyncFolder(const std::string& folder) {
    const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return;
    ::fsync(handle);
    ::close(handle);
}

} // namespace

EFileWriteError::EFileWriteError(const std::string& path, const std::string& reason)
    : Exception("cannot write '" + path + "': " + reason) {}

void ReplaceFileContent(const std::string& path, const std::string& content) {
    const std::string target = FinalPath(path);
    struct stat info {};
    const bool exists = ::stat(target.c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode)) throw EFileWriteError(path, "not a regular file");
    const mode_t mode = exists ? (info.st_mode & 07777) : NewFileMode();

    TTemporaryFile temporary(target);
    if (!temporary.WriteAndSync(content, mode)) throw EFileWriteError(path, SystemReason());
    if (::rename(temporary.Path().c_str(), target.c_str()) != 0)
        throw EFileWriteError(path, SystemReason());
    temporary.Keep();
    SyncFolder(FolderOf(target));
}
