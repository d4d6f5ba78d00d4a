// Any bytes as the remembered-song file, read through the game's record reader.
#include "InputFile.h"
#include "PathBytes.h"
#include "RememberedSongFile.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    const QString line = readRememberedSong(writeInputFile(data, size, QStringLiteral("record.txt")));
    // The line is exactly the bytes before the first CR, LF or NUL.
    qsizetype end = 0;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n' && bytes[end] != '\0')
        ++end;
    if (bytesOfPath(line) != bytes.left(end))
        std::abort();
    return 0;
}
