/*
 * Finds the running program through /proc and the player's data folder through the environment,
 * with the user database as fallback for the home folder.
 */
#include "SystemFolders.h"

#include "PathBytes.h"

#include <QCoreApplication>

#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace {

bool isAbsolute(const char* path)
{
    return path != nullptr && path[0] == '/';
}

QByteArray homeFolder()
{
    const char* home = std::getenv("HOME");
    if (isAbsolute(home))
        return home;
    const passwd* entry = getpwuid(getuid());
    return entry && isAbsolute(entry->pw_dir) ? QByteArray(entry->pw_dir) : QByteArray("/");
}

} // namespace

QString programFilePath()
{
    char target[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", target, sizeof target);
    // readlink() cuts a long target without an error, so a full buffer counts as failure.
    if (length <= 0 || size_t(length) >= sizeof target)
        return QCoreApplication::applicationFilePath();  // no /proc: Qt's own guess
    return pathFromBytes(QByteArray(target, length));
}

QString folderOf(const QString& filePath)
{
    // Without a slash, lastIndexOf gives -1 and the result is empty.
    return filePath.left(filePath.lastIndexOf(u'/') + 1);
}

QString playerDataHome()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (isAbsolute(dataHome))
        return pathFromBytes(dataHome);
    QByteArray home = homeFolder();
    // Keeps a home of "/" from giving "//.local/share".
    if (!home.endsWith('/'))
        home += '/';
    return pathFromBytes(home + ".local/share");
}
