#pragma once

#include <QString>

// True only for an existing file (not a folder).
bool fileExists(const QString& path);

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
