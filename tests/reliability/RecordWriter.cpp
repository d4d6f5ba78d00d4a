// The kill test's child: saves the stage and the remembered song through the
// game's own writers, over and over, until it is killed; with "once", one
// time. With "check" it tells whether both records in the folder are whole.
#include "AppError.h"
#include "RememberedSongFile.h"
#include "SavedStageFile.h"

#include <QFile>
#include <QString>
#include <cstdio>

namespace {

constexpr int kHighestStage = 9;

QString songFor(int stage)
{
    return QStringLiteral("/home/player/曲 %1 の BGM.mid").arg(stage);
}

void saveBoth(const QString& data, int round)
{
    const int stage = round % kHighestStage + 1;
    writeSavedStage(data + "/record.dat", stage);
    writeRememberedSong(data + "/record.txt", songFor(stage));
}

[[noreturn]] void keepSaving(const QString& data)
{
    for (int round = 0;; ++round)
        saveBoth(data, round);
}

// Whole: a stage from 1 to 9, and one of the songs written, with its CR LF.
bool recordsAreWhole(const QString& data)
{
    if (!readSavedStage(data + "/record.dat", kHighestStage))
        return false;
    QFile song(data + "/record.txt");
    if (!song.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = song.readAll();
    for (int stage = 1; stage <= kHighestStage; ++stage) {
        if (bytes == QFile::encodeName(songFor(stage)) + "\r\n")
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    const QByteArray command = argc == 3 ? QByteArray(argv[1]) : QByteArray();
    if (command != "save" && command != "once" && command != "check") {
        std::fprintf(stderr, "usage: record_writer save|once|check DATA_FOLDER\n");
        return 2;
    }
    const QString data = QFile::decodeName(argv[2]);
    try {
        if (command == "save")
            keepSaving(data);
        if (command == "once")
            saveBoth(data, 0);
        return recordsAreWhole(data) ? 0 : 1;
    } catch (const AppError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
