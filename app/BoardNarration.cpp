/*
 * Turns board changes into spoken words and a focus move by comparing the board with the state,
 * stage and press count kept from the previous call. It has to see the board after every change,
 * since a missed one alters the comparison. The closing words in ending depend on the board alone.
 */
#include "BoardNarration.h"

#include <QStringList>

namespace {

QString buttonName(int index)
{
    return QStringLiteral("ボタン %1").arg(index + 1);
}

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

BoardNarration::Change BoardNarration::after(const Board& board)
{
    // The old values are copied out and the memory updated before the switch, so every return
    // leaves it current.
    const BoardState before = lastState_;
    const bool sameStage = lastStage_ == board.stage();
    const int pressesBefore = lastPressCount_;
    lastState_ = board.state();
    lastStage_ = board.stage();
    lastPressCount_ = board.pressCount();

    const QString pressed = buttonName(board.lastPressed());
    switch (board.state()) {
    case BoardState::InPlay:
        // True for a fresh deal only. A retry of stage 3 after a loss is announced because the
        // state before was Lost; a second look at the untouched stage 3 is silent.
        if (board.pressCount() == 0 && !(before == BoardState::InPlay && sameStage && pressesBefore == 0))
            return {QStringLiteral("ステージ %1、残り %2").arg(board.stage()).arg(board.safeButtonsLeft()),
                    Focus::FirstNumberButton};
        // Needs exactly one more press: going from 2 to 3 speaks, a repeated 3 does not.
        if (before == BoardState::InPlay && board.pressCount() == pressesBefore + 1)
            return {QStringLiteral("%1 はセーフ。残り %2").arg(pressed).arg(board.safeButtonsLeft())};
        return {};
    case BoardState::MissileFalling:
        // Only the step out of play speaks; later calls during the fall find MissileFalling
        // already remembered.
        if (before != BoardState::InPlay)
            return {};
        return {QStringLiteral("%1 は当たり！ ミサイルが落ちてきます").arg(pressed)};
    case BoardState::BannerSliding:
        if (before != BoardState::InPlay)
            return {};
        if (board.isFinalClear())
            return {QStringLiteral("%1 はセーフ。全ステージクリア！").arg(pressed)};
        return {QStringLiteral("%1 はセーフ。ステージ %2 クリア！").arg(pressed).arg(board.stage())};
    case BoardState::Lost:
    case BoardState::StageCleared:
    case BoardState::FinalCleared:
        // The end-of-board button's description tells it as it takes the focus.
        return {QString(), before == board.state() ? Focus::Stays : Focus::EndOfBoardButton};
    case BoardState::NotDealt:
        return {};
    }
    return {};
}

QString BoardNarration::ending(const Board& board)
{
    switch (board.state()) {
    case BoardState::Lost:
        // Hits at indexes 0 and 4 are read out as 1、5, matching the button captions.
        return QStringLiteral("ゲームオーバー。当たりはボタン %1。同じステージをもう一度遊びます").arg(hitsOf(board));
    case BoardState::StageCleared:
        return QStringLiteral("ステージ %1 クリア。次のステージへ進みます").arg(board.stage());
    case BoardState::FinalCleared:
        return QStringLiteral("今日は大吉！！ 全ステージクリア。ステージ 1 から始めます");
    default:
        return QString();
    }
}
