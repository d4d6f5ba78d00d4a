/*
 * Stores each fuzz input on disk, overwriting the previous one of that name.
 */
#include "InputFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

QString writeInputFile(const uint8_t* data, size_t size, const QString& name)
{
    // Static, so the file outlives the call that returns its path.
    static const QTemporaryDir folder;
    const QString path = folder.filePath(name);
    QFile file(path);
    // Truncation drops the tail of a longer earlier input.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort();  // the fuzzer cannot run without its input file
    return path;
}
