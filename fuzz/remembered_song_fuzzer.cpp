// Any bytes as the remembered-song file.
#include "RememberedSongFile.h"

#include <QByteArray>
#include <QFile>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    const QString line = firstLineOf(bytes);
    // The line never reaches past the first CR, LF or NUL.
    const QByteArray encoded = QFile::encodeName(line);
    if (encoded.contains('\r') || encoded.contains('\n') || encoded.contains('\0'))
        std::abort();
    return 0;
}
