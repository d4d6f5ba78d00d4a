#pragma once

#include <QString>

class QFile;

// True only for an existing file (not a folder).
bool fileExists(const QString& path);

// Opens the file for reading only when 'path' names a regular file (links
// followed). A FIFO, device or socket is refused without waiting on it: a
// FIFO would block the open, a device may never end. The open itself never
// blocks, and the check is made on the opened descriptor, the one read from.
bool openRegularFile(QFile& file, const QString& path);

// At most 'limit' bytes from the file's position, and never more than the
// file holds: QIODevice::read(limit) allocates the whole limit first.
QByteArray readAtMost(QFile& file, qint64 limit);

// The player's messages for files that cannot be used.
QString cannotOpenMessage(const QString& path);
QString cannotCreateMessage(const QString& path);
QString readErrorMessage();

// False for an existing entry this process may not write: a save must leave
// it as it is, as writing it in place would fail.
bool isWritableOrAbsent(const QString& path);

// True when this process may create files in the folder, judged by its
// effective identity, the one its writes are checked against.
bool folderIsWritable(const QString& path);
