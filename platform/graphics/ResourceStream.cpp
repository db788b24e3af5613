#include "platform/graphics/ResourceStream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace {

const QString ResourceRoot = QStringLiteral(":/res");

// The entry of folder whose name equals wanted regardless of case; with allowSuffix also
// when the name without its extension does. Empty when there is none.
QString FindEntry(const QString& folder, const QString& wanted, QDir::Filters filters,
                  bool allowSuffix) {
    const QDir dir(folder);
    if (!dir.exists()) return {};
    const QStringList entries = dir.entryList(filters, QDir::Name);
    for (const QString& entry : entries)
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    if (!allowSuffix) return {};
    for (const QString& entry : entries)
        if (QFileInfo(entry).completeBaseName().compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

QString FindResource(const std::string& name, const std::string& type) {
    if (name.empty() || type.empty()) return {};
    const QString typeFolder =
        FindEntry(ResourceRoot, QString::fromStdString(type), QDir::Dirs, false);
    if (typeFolder.isEmpty()) return {};
    return FindEntry(typeFolder, QString::fromStdString(name), QDir::Files, true);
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
