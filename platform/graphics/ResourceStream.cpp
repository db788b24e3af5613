#include "platform/graphics/ResourceStream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>

namespace {

const QString ResourceRoot = QStringLiteral(":/res");

// Every embedded file by type folder and by name, all folded to lower case: one walk over
// the resource tree instead of a listing of a folder at each load. Where two names fold to
// the same, the first in the folder's order wins, as a search of the listing would find.
struct TResourceIndex {
    struct TFolder {
        std::map<QString, QString> ByName;
        std::map<QString, QString> ByBaseName;
    };
    std::map<QString, TFolder> ByType;
};

TResourceIndex ReadIndex() {
    TResourceIndex index;
    const QDir root(ResourceRoot);
    if (!root.exists()) return index;
    for (const QString& type : root.entryList(QDir::Dirs, QDir::Name)) {
        const auto [place, added] = index.ByType.try_emplace(type.toLower());
        if (!added) continue;
        const QDir dir(root.filePath(type));
        for (const QString& entry : dir.entryList(QDir::Files, QDir::Name)) {
            place->second.ByName.try_emplace(entry.toLower(), dir.filePath(entry));
            place->second.ByBaseName.try_emplace(QFileInfo(entry).completeBaseName().toLower(),
                                                 dir.filePath(entry));
        }
    }
    return index;
}

QString Lookup(const TResourceIndex& index, const QString& name, const QString& type) {
    const auto folder = index.ByType.find(type.toLower());
    if (folder == index.ByType.end()) return {};
    const QString key = name.toLower();
    if (auto found = folder->second.ByName.find(key); found != folder->second.ByName.end())
        return found->second;
    if (auto found = folder->second.ByBaseName.find(key); found != folder->second.ByBaseName.end())
        return found->second;
    return {};
}

// The index is read at the first load; a name it lacks reads it again once, in case
// resources were registered since.
QString FindResource(const std::string& name, const std::string& type) {
    if (name.empty() || type.empty()) return {};
    static std::mutex mutex;
    static std::optional<TResourceIndex> index;
    const std::lock_guard lock(mutex);
    const QString wantedName = QString::fromStdString(name);
    const QString wantedType = QString::fromStdString(type);
    if (index) {
        const QString path = Lookup(*index, wantedName, wantedType);
        if (!path.isEmpty()) return path;
    }
    index = ReadIndex();
    return Lookup(*index, wantedName, wantedType);
}

} // namespace

TResourceStream::TResourceStream(HINSTANCE, const std::string& name, const std::string& type) {
    const QString path = FindResource(name, type);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        throw EResNotFound("Resource " + name + " not found");
    const QByteArray bytes = file.readAll();
    FData.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    FPath = path.toStdString();
}

bool TResourceStream::Exists(const std::string& name, const std::string& type) {
    return !FindResource(name, type).isEmpty();
}

void TResourceStream::SetPosition(std::int64_t value) {
    FPosition = std::clamp<std::int64_t>(value, 0, Size());
}

std::int64_t TResourceStream::Read(void* buffer, std::int64_t count) {
    const std::int64_t n = std::clamp<std::int64_t>(count, 0, Size() - FPosition);
    if (n > 0) std::memcpy(buffer, FData.data() + FPosition, static_cast<std::size_t>(n));
    FPosition += n;
    return n;
}

std::int64_t TResourceStream::Write(const void*, std::int64_t) {
    throw EWriteError("A resource stream cannot be written");
}
