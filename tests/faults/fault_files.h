#pragma once
// What both fault tests read and plant in the data folders they hand to a child.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace FaultFiles {

inline const QString kDatabaseName = QStringLiteral("Zarvik DB (EN).tdb");

inline QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

} // namespace FaultFiles
