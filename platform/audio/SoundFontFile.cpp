/*
 * Finds a SoundFont's version and sample size by hopping over its RIFF chunks, without reading a
 * sample. readSoundFontLayout checks the outer header and visits the top-level lists;
 * majorVersionIn searches inside the information list. After each list the file is put at the end
 * worked out from its header, so it does not matter how far the search inside got.
 */
#include "audio/SoundFontFile.h"

#include "FileAccess.h"

#include <QFile>
#include <QtEndian>

namespace {

constexpr int kChunkHeaderBytes = 8;
// A SoundFont holds three lists; anything further is not looked at.
constexpr int kMostChunks = 8;

struct Chunk {
    QByteArray id;
    qint64 size = 0;
};

std::optional<Chunk> readChunkHeader(QFile& file)
{
    const QByteArray header = file.read(kChunkHeaderBytes);
    if (header.size() != kChunkHeaderBytes)
        return std::nullopt;
    return Chunk{header.left(4), qFromLittleEndian<quint32>(header.constData() + 4)};
}

// The version in the information list's "ifil" chunk, which comes first.
int majorVersionIn(QFile& file, qint64 listEnd)
{
    while (file.pos() + kChunkHeaderBytes <= listEnd) {
        const std::optional<Chunk> chunk = readChunkHeader(file);
        if (!chunk)
            return 0;
        if (chunk->id == "ifil") {
            const QByteArray version = file.read(2);
            // The first two bytes are the major version. 0 stands for "not found", which
            // readSoundFontLayout refuses.
            return version.size() == 2 ? qFromLittleEndian<quint16>(version.constData()) : 0;
        }
        // Chunks are padded to an even size: one of 5 bytes takes up 6.
        if (!file.seek(file.pos() + chunk->size + (chunk->size & 1)))
            return 0;
    }
    return 0;
}

}  // namespace

std::optional<SoundFontLayout> readSoundFontLayout(const QString& path)
{
    QFile file;
    if (!openRegularFile(file, path))
        return std::nullopt;
    const std::optional<Chunk> riff = readChunkHeader(file);
    if (!riff || riff->id != "RIFF" || file.read(4) != "sfbk")
        return std::nullopt;
    SoundFontLayout layout;
    bool hasSamples = false;
    for (int i = 0; i < kMostChunks && !file.atEnd(); ++i) {
        const std::optional<Chunk> chunk = readChunkHeader(file);
        if (!chunk || chunk->id != "LIST" || chunk->size < 4)
            break;
        const qint64 listEnd = file.pos() + chunk->size;
        const QByteArray kind = file.read(4);
        if (kind == "INFO") {
            layout.majorVersion = majorVersionIn(file, listEnd);
        } else if (kind == "sdta") {
            // The list's size includes the four bytes of its kind, just read: 1004 declared means
            // 1000 of samples.
            layout.sampleBytes = chunk->size - 4;
            hasSamples = true;
        }
        if (!file.seek(listEnd))
            break;
    }
    if (layout.majorVersion == 0 || !hasSamples)
        return std::nullopt;
    return layout;
}
