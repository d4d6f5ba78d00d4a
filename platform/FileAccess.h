#pragma once

#include <QString>

#include <chrono>

class QFile;

// True only for an existing file (not a folder).
bool fileExists(const QString& path);

// fileExists asked on a thread of its own, for a file that may lie on a
// stalled disk: an answer later than 'patience' counts as "exists", so the
// caller waits no longer than that, and whatever opens the file later finds
// out the rest.
bool fileExistsOrIsLate(const QString& path, std::chrono::milliseconds patience);

// Removes the name (a link, not what it points to). False on failure.
bool removeFile(const QString& path);

// Makes the folder and any missing folders above it. False on failure.
bool makeFolders(const QString& path);

// Opens the file for reading only when 'path' names a regular file (links
// followed). A FIFO, device or socket is refused without waiting on it: a
// FIFO would block the open, a device may never end. The open itself never
// blocks, and the check is made on the opened descriptor, the one read from.
bool openRegularFile(QFile& file, const QString& path);

// At most 'limit' bytes from the file's position, and never more than the
// file holds: QIODevice::read(limit) allocates the whole limit first.
QByteArray readAtMost(QFile& file, qint64 limit);

// The whole of a regular file, or nothing when there is none at 'path' or it
// is larger than 'largest'.
QByteArray readWholeFile(const QString& path, qint64 largest);

// The player's messages for files that cannot be used.
QString cannotOpenMessage(const QString& path);
QString cannotCreateMessage(const QString& path);
QString readErrorMessage();

// True when this process may create files in the folder, judged by its
// effective identity, the one its writes are checked against.
bool folderIsWritable(const QString& path);
