/*
 * Gives each song-device error its Japanese text for the error box, and an empty string for
 * success.
 */
#include "audio/MciError.h"

QString mciErrorText(MciError error)
{
    switch (error) {
    case MciError::None:
        return QString();
    case MciError::UnrecognisedCommand:
        return QStringLiteral("曲のデバイスが知らないコマンドです。");
    case MciError::InvalidParameters:
        return QStringLiteral("コマンドのパラメータが正しくありません。");
    case MciError::DeviceNotOpen:
        return QStringLiteral("指定された名前の曲は開かれていません。");
    case MciError::DeviceAlreadyOpen:
        return QStringLiteral("曲は既に開かれています。閉じてから開き直してください。");
    case MciError::UnknownDeviceType:
        return QStringLiteral("ファイルの拡張子から再生する装置を決められません。");
    case MciError::CannotPlay:
        return QStringLiteral("この曲は再生できません。音声出力、音色ファイル（サウンドフォント）と曲のファイルを確かめてください。");
    case MciError::ReplyDoesNotFit:
        return QStringLiteral("応答が用意された領域に収まりません。");
    }
    // Reached only by a number that names no enumerator, since each case above returns; mciExecute
    // casts a plain code back to the enum.
    return QStringLiteral("曲のデバイスで不明なエラーが起きました。");
}
