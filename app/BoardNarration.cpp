/*
 * Turns a board, or the outcome of a press, into the Japanese sentences shown and spoken to the
 * player. The functions build their text afresh and keep no state, so an answer is only as current
 * as the board handed in. BoardView speaks some of them as notices and sets others as names,
 * descriptions and captions. Where a state has nothing to say the result is an empty string, which
 * callers must expect.
 */
#include "BoardNarration.h"

#include "AppIdentity.h"

#include <QStringList>

namespace {

// Lists the hits as the player counts them, from 1: hits at indices 2 and 6 give "3、7". With no
// hit the result is empty.
QString hitsOf(const Board& board)
{
    QStringList hits;
    for (int i = 0; i < Board::kButtonCount; ++i) {
        if (board.isHit(i))
            hits << QString::number(i + 1);
    }
    return hits.join(QStringLiteral("、"));
}

}  // namespace

namespace BoardNarration {

QString greatFortune()
{
    return QStringLiteral("今日は大吉！！");
}

QString tagline()
{
    return QStringLiteral("～今日の運試し～");
}

QString numberButtonName(int index)
{
    return QStringLiteral("ボタン %1").arg(index + 1);
}

QString titleNotice()
{
    return QStringLiteral("%1 %2。タイトル画面、まもなく始まります").arg(kApplicationTitle, tagline());
}

QString dealt(const Board& board)
{
    return QStringLiteral("ステージ %1、残り %2").arg(board.stage()).arg(board.safeButtonsLeft());
}

// At StageCleared the board must still hold the stage just cleared: this names stage() itself, and
// ending adds 1 for the next, so clearing stage 3 says 3 here and 4 there.
QString pressed(const Board& board, int button, PressOutcome outcome)
{
    const QString name = numberButtonName(button);
    switch (outcome) {
    case PressOutcome::Safe:
        return QStringLiteral("%1 はセーフ。残り %2").arg(name).arg(board.safeButtonsLeft());
    case PressOutcome::StageCleared:
        return QStringLiteral("%1 はセーフ。ステージ %2 クリア！").arg(name).arg(board.stage());
    case PressOutcome::FinalCleared:
        return QStringLiteral("%1 はセーフ。全ステージクリア！").arg(name);
    case PressOutcome::Hit:
        return QStringLiteral("%1 は当たり！ ミサイルが落ちてきます").arg(name);
    case PressOutcome::Refused:
        break;
    }
    return QString();
}

// The press has already said the clear: the ending tells what follows.
QString ending(const Board& board)
{
    switch (board.state()) {
    case BoardState::Lost:
        return QStringLiteral("ゲームオーバー。当たりはボタン %1。同じステージをもう一度遊びます").arg(hitsOf(board));
    case BoardState::StageCleared:
        return QStringLiteral("次はステージ %1 です").arg(board.stage() + 1);
    case BoardState::FinalCleared:
        return QStringLiteral("%1 ステージ 1 から始めます").arg(greatFortune());
    default:
        return QString();
    }
}

QString endOfBoardCaption(const Board& board)
{
    switch (board.state()) {
    case BoardState::StageCleared:
        return QStringLiteral("次へ");
    case BoardState::FinalCleared:
        return QStringLiteral("最初から");
    // Covers Lost and also the states before any end, since BoardView asks for a caption while it
    // builds the button.
    default:
        return QStringLiteral("もう一度");
    }
}

// The order of the tests matters: a pressed button is told by what it was, then an unpressed hit
// is revealed once the board has ended, and only then do the rest count as no longer pressable.
// Testing for the ended board first would hide which buttons were hits.
QString numberButtonDescription(const Board& board, int index)
{
    if (board.isPressed(index))
        return board.isHit(index) ? QStringLiteral("押しました：当たり") : QStringLiteral("押しました：セーフ");
    if (board.hasEnded() && board.isHit(index))
        return QStringLiteral("当たりでした");
    if (board.isAnimating() || board.hasEnded())
        return QStringLiteral("もう押せません");
    return QStringLiteral("まだ押せます");
}

QString safeButtonsLeftName(int safeButtonsLeft)
{
    return QStringLiteral("残り %1").arg(safeButtonsLeft);
}

QString safeButtonsLeftDescription()
{
    return QStringLiteral("押せる安全なボタンの数");
}

QString stageName(int stage)
{
    return QStringLiteral("ステージ %1").arg(stage);
}

QString stageDescription()
{
    return QStringLiteral("いまのステージ。その数だけ当たりが隠れています");
}

QString sceneName(const Board& board)
{
    switch (board.state()) {
    case BoardState::NotDealt:
        return kApplicationTitle + u' ' + tagline();
    case BoardState::InPlay:
        return QStringLiteral("ステージ %1 プレイ中").arg(board.stage());
    case BoardState::MissileFalling:
        return QStringLiteral("ミサイル落下中");
    case BoardState::Lost:
        return QStringLiteral("ゲームオーバー");
    // The sliding banner shares its wording with the two clears; isFinalClear, not the state,
    // tells which clear it is.
    case BoardState::BannerSliding:
    case BoardState::StageCleared:
    case BoardState::FinalCleared:
        return board.isFinalClear() ? greatFortune() : QStringLiteral("ステージ %1 クリア").arg(board.stage());
    }
    return QString();
}

QString sceneDescription(const Board& board)
{
    switch (board.state()) {
    case BoardState::NotDealt:
        return QStringLiteral("タイトル画面。まもなく始まります");
    case BoardState::InPlay:
        return QStringLiteral("当たりでないボタンを押してください。キーの 1〜9 と 0 でも押せます");
    case BoardState::MissileFalling:
        return QStringLiteral("当たりを押しました");
    case BoardState::Lost:
        return QStringLiteral("Enter キーでもう一度");
    case BoardState::BannerSliding:
    case BoardState::StageCleared:
    case BoardState::FinalCleared:
        return board.isFinalClear() ? QStringLiteral("全ステージクリア。Enter キーで最初から")
                                    : QStringLiteral("Enter キーで次のステージへ");
    }
    return QString();
}

}  // namespace BoardNarration
