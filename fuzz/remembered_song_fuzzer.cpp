// Any bytes as the remembered-song file, read through the game's record reader.
#include "InputFile.h"
#include "RememberedSongFile.h"

#include <QByteArray>
#include <QFile>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString line = readRememberedSong(writeInputFile(data, size, QStringLiteral("record.txt")));
    // The line never reaches past the first CR, LF or NUL.
    const QByteArray encoded = QFile::encodeName(line);
    if (encoded.contains('\r') || encoded.contains('\n') || encoded.contains('\0'))
        std::abort();
    return 0;
}
