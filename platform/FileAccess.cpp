/*
 * File helpers built on POSIX calls, with each path first turned into bytes by bytesOfPath().
 * Reading goes through openRegularFile(), which vets the file, and then readAtMost(), which bounds
 * the allocation; readWholeFile() joins the two. Failures come back as false or an empty result,
 * and the message functions supply wording for the caller to show.
 */
#include "FileAccess.h"

#include "PathBytes.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <future>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

bool fileExists(const QString& path)
{
    struct stat status {};
    // stat() follows links, so a link whose target is gone counts as missing.
    return stat(bytesOfPath(path).constData(), &status) == 0 && !S_ISDIR(status.st_mode);
}

bool fileExistsOrIsLate(const QString& path, std::chrono::milliseconds patience)
{
    // The thread may outlive the wait, stuck on the disk: it owns what it uses.
    auto answer = std::make_shared<std::promise<bool>>();
    std::future<bool> answered = answer->get_future();
    // Detached because joining a stuck thread would wait on the disk after all. The lambda copies
    // the path and shares the promise, so both stay alive after the caller has returned.
    std::thread([answer, path] { answer->set_value(fileExists(path)); }).detach();
    // The timeout is tested first, as get() would block until the answer came.
    return answered.wait_for(patience) == std::future_status::timeout || answered.get();
}

bool removeFile(const QString& path)
{
    return unlink(bytesOfPath(path).constData()) == 0;
}

bool makeFolders(const QString& path)
{
    const QByteArray name = bytesOfPath(path);
    // Starts at index 1 to skip a leading slash: "/a/b/c" makes "/a", then "/a/b". Failures here
    // are ignored, since many parents exist already and the last mkdir() shows whether the path
    // could be used.
    for (qsizetype slash = name.indexOf('/', 1); slash > 0; slash = name.indexOf('/', slash + 1))
        mkdir(name.left(slash).constData(), 0777);
    struct stat status {};
    // EEXIST also comes back when a plain file has the name, so stat() must confirm a folder.
    return (mkdir(name.constData(), 0777) == 0 || errno == EEXIST) && stat(name.constData(), &status) == 0 &&
           S_ISDIR(status.st_mode);
}

bool openRegularFile(QFile& file, const QString& path)
{
    const QByteArray name = bytesOfPath(path);
    // Refused before the open when it can be seen already: opening some
    // devices has effects of its own.
    struct stat status {};
    if (stat(name.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    // O_NONBLOCK matters if a FIFO takes the name after the check above; O_NOCTTY keeps a terminal
    // from becoming the controlling one.
    const int descriptor = open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // The name may have been replaced since: what counts is what was opened.
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
        !file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        // The descriptor is closed by hand here, as the QFile has not taken it over.
        close(descriptor);
        return false;
    }
    return true;
}

QByteArray readAtMost(QFile& file, qint64 limit)
{
    const qint64 left = file.size() - file.pos();
    // With 100 bytes, position 40 and limit 50, the 60 left are cut to 50. A position past the end
    // gives a negative rest, raised to 0.
    return file.read(std::clamp<qint64>(left, 0, limit));
}

QByteArray readWholeFile(const QString& path, qint64 largest)
{
    QFile file;
    // An empty file also gives an empty result, so callers cannot tell it from a refusal.
    if (!openRegularFile(file, path) || file.size() > largest)
        return {};
    return readAtMost(file, largest);
}

QString cannotOpenMessage(const QString& path)
{
    return QStringLiteral("ファイル %1 は開けません").arg(path);
}

QString cannotCreateMessage(const QString& path)
{
    return QStringLiteral("ファイル %1 を作成できません").arg(path);
}

QString readErrorMessage()
{
    return QStringLiteral("ストリーム読み込みエラー");
}

bool folderIsWritable(const QString& path)
{
    // Creating an entry takes search permission on the folder as well as write permission.
    return faccessat(AT_FDCWD, bytesOfPath(path).constData(), W_OK | X_OK, AT_EACCESS) == 0;
}
