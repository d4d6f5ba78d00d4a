/*
 * Walks the chunks of a RIFF WAVE held in memory and collects its format and samples. One stream
 * keeps the position between chunks, while a second reads from a copy of the current chunk. A
 * format chunk creates the result that a later data chunk fills, so a data chunk that comes first
 * is passed over.
 */
#include "WaveReader.h"

#include <QDataStream>
#include <QIODevice>

std::optional<Wave> readWave(const QByteArray& bytes)
{
    if (bytes.size() < 12 || bytes.left(4) != "RIFF" || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::LittleEndian);
    in.skipRawData(12);
    std::optional<Wave> wave;
    bool haveData = false;
    while (!in.atEnd()) {
        char id[4];
        quint32 size = 0;
        if (in.readRawData(id, 4) != 4)
            return std::nullopt;
        in >> size;
        const QByteArray chunk = bytes.mid(in.device()->pos(), size);
        // mid() returns fewer bytes when the chunk runs past the end, so a truncated chunk rejects
        // the file.
        if (in.status() != QDataStream::Ok || quint32(chunk.size()) != size)
            return std::nullopt;
        QDataStream body(chunk);
        body.setByteOrder(QDataStream::LittleEndian);
        if (QByteArray(id, 4) == "fmt " && size >= 16) {
            Wave format{};
            quint32 byteRate;
            quint16 blockAlign;
            body >> format.format >> format.channels >> format.sampleRate >> byteRate >> blockAlign >>
                format.bitsPerSample;
            wave = format;
        } else if (QByteArray(id, 4) == "data" && wave) {
            // An odd last byte is dropped: a size of 5 gives two samples.
            for (quint32 i = 0; i + 1 < size; i += 2) {
                qint16 sample;
                body >> sample;
                wave->samples.push_back(sample);
            }
            haveData = true;
        }
        // Chunks are padded to an even length, so a size of 5 skips 6 bytes.
        in.skipRawData(int(size + (size & 1)));
    }
    if (!haveData)
        return std::nullopt;
    return wave;
}
