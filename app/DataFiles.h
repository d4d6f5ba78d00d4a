#pragma once

#include "GameSound.h"

#include <QString>

// The files of the data folder, by what they are to the game.
inline const QString kPlayfieldPicture = QStringLiteral("data/Haikei.bmp");
inline const QString kFinalPlayfieldPicture = QStringLiteral("data/Haikei2.bmp");
inline const QString kBannerPicture = QStringLiteral("data/clear.bmp");
inline const QString kBannerMaskPicture = QStringLiteral("data/clearMask.bmp");
inline const QString kFinalBannerPicture = QStringLiteral("data/GC.bmp");
inline const QString kFinalBannerMaskPicture = QStringLiteral("data/GCMask.bmp");
inline const QString kSavedStageRecord = QStringLiteral("data/record.dat");
inline const QString kRememberedSongRecord = QStringLiteral("data/record.txt");

// The sound file that marks each moment.
QString soundFileOf(GameSound sound);
