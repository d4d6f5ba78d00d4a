#pragma once

#include <QString>

// Folders the system names, as paths that keep their exact bytes (see
// PathBytes.h), so that names in any encoding the file system allows work.

// The running program file, as its real path (links resolved), read afresh
// at each call: a folder renamed since the start reads as it is now. A
// program file replaced or deleted since reads as its old name with
// " (deleted)" after it, in the folder where it was.
QString programFilePath();
// The folder of a file's path, ending in one "/": the root itself for a
// file in the root.
QString folderOf(const QString& filePath);

// Where the player's own data goes: $XDG_DATA_HOME, by default
// ~/.local/share. A relative XDG_DATA_HOME counts as unset, as the XDG base
// directory rules say, so the folder never depends on the current one.
QString playerDataHome();
