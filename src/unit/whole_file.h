#pragma once
// Files that are called kept or saved only when they are whole on disk: the
// copies of what units held, a configuration read or saved, an export. A
// write into a full filesystem may be short or fail only at the flush or
// the sync; every one of those is a failure here, never a file.

#include <QByteArray>
#include <QString>

namespace vek::unit {

// Puts `bytes` at `path` whole or not at all: written beside it, flushed,
// synced, moved into place and read back. Empty when the file is whole;
// otherwise why not, in the reader's words ("disco cheio: …" when the space
// ran out), and nothing of this write is left at `path` (a file that stood
// there before stays as it was).
QString writeWhole(const QString& path, const QByteArray& bytes);

// Whether the system's reason after a failed write means that there was no
// room for the bytes (a full disk, a quota, a size limit).
bool isNoRoom(int systemError);

// The cause of a failed write in the reader's words: "disco cheio: …" when
// there was no room, the system's words otherwise.
QString writeFailure(int systemError, const QString& systemText);

}  // namespace vek::unit
