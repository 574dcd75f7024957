#include "unit/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

#include "text/language.h"
#include "unit/unit_texts.h"

namespace vek::unit {

bool isNoRoom(int systemError) {
    switch (systemError) {
        case ENOSPC:
        case EFBIG:
#ifdef EDQUOT
        case EDQUOT:
#endif
            return true;
        default: return false;
    }
}

QString writeFailure(int systemError, const QString& systemText) {
    if (!isNoRoom(systemError)) return systemText;
    return vek::translated(texts::kDiskFull).arg(systemText);
}

QString writeWhole(const QString& path, const QByteArray& bytes) {
    // A device or a pipe named as the file (/dev/stdout, a FIFO) cannot be
    // replaced or read back: it is written straight, every byte checked.
    if (const QFileInfo target(path); target.exists() && !target.isFile() && !target.isDir()) {
        QFile device(path);
        if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return device.errorString();
        errno = 0;
        const qint64 written = device.write(bytes);
        if (written == bytes.size()) return {};
        if (const int systemError = errno; systemError != 0)
            return writeFailure(systemError, QString::fromLocal8Bit(std::strerror(systemError)));
        return vek::translated(texts::kDiskFull)
            .arg(vek::translated(texts::kShortWrite).arg(qMax<qint64>(written, 0)).arg(bytes.size()));
    }
    // Unbuffered, so that a write the disk refuses fails at write() with the
    // system's reason, rather than in a later flush the commit does not
    // report.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
    // The temporary goes with `file`; whatever stood at `path` stays.
    const auto fail = [&file](int systemError, const QString& shortBy) {
        const QString said = file.error() != QFileDevice::NoError ? file.errorString() : QString();
        file.cancelWriting();
        if (!said.isEmpty()) return writeFailure(systemError, said);
        if (systemError != 0) return writeFailure(systemError, QString::fromLocal8Bit(std::strerror(systemError)));
        // A write that stops short with no reason of its own found no room.
        return vek::translated(texts::kDiskFull).arg(shortBy);
    };
    errno = 0;
    const qint64 written = file.write(bytes);
    if (written != bytes.size())
        return fail(errno, vek::translated(texts::kShortWrite).arg(qMax<qint64>(written, 0)).arg(bytes.size()));
#ifndef Q_OS_WIN
    // The commit syncs too, but does not say when that fails; a filesystem
    // that finds no room only when the data leaves the cache says it here.
    errno = 0;
    if (::fsync(file.handle()) != 0) return fail(errno, {});
#endif
    if (!file.commit()) return file.errorString();

    // What is there now is what was meant, or it is no file of ours.
    QFile back(path);
    QByteArray onDisk;
    if (back.open(QIODevice::ReadOnly)) onDisk = back.read(bytes.size() + 1);
    if (onDisk != bytes) {
        QFile::remove(path);
        return vek::translated(texts::kNotWhole).arg(onDisk.size()).arg(bytes.size());
    }
    return {};
}

}  // namespace vek::unit
