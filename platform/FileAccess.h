#pragma once

#include <QString>

// True only for an existing file (not a folder).
bool fileExists(const QString& path);

// The player's messages for files that cannot be used.
QString cannotOpenMessage(const QString& path);
QString cannotCreateMessage(const QString& path);
QString readErrorMessage();
