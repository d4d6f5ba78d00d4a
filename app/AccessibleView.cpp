/*
 * Gives a screen reader its words for the two counters, the scene and the number buttons. The
 * counters go through showCounter, which derives caption, name and value from one number so that
 * they cannot disagree, while the scene's words are put on the playfield. Nothing here watches the
 * board, so whoever changes it must call the matching function afterwards, as showLoss does.
 */
#include "MainWindow.h"

#include "BitmapButton.h"
#include "PictureControl.h"
#include "TextLabel.h"

namespace {

const QString kStageName = QStringLiteral("ステージ %1");
const QString kSafeButtonsLeftName = QStringLiteral("残り %1");
const QString kNumberButtonName = QStringLiteral("ボタン %1");

} // namespace

// The title screen, as the layout shows it.
void MainWindow::describeTitleScreen()
{
    // The descriptions must go in before showCounter runs: it reads the facts back and fills in
    // name and value, whereas setting these facts afterwards would wipe both.
    safeButtonsLeftLabel_->setAccessibleFacts(
        {QAccessible::StaticText, QString(), QStringLiteral("押せる安全なボタンの数"), std::nullopt});
    stageLabel_->setAccessibleFacts({QAccessible::StaticText, QString(),
                                     QStringLiteral("いまのステージ。その数だけ当たりが隠れています"),
                                     std::nullopt});
    // The number is taken from the caption already on the label, not from the board; a caption
    // that is no number would give 0.
    showCounter(safeButtonsLeftLabel_, kSafeButtonsLeftName, safeButtonsLeftLabel_->caption().toInt());
    showCounter(stageLabel_, kStageName, stageLabel_->caption().toInt());
    describeScene(Scene::Title);
}

void MainWindow::showCounter(TextLabel* label, const QString& nameFormat, int number)
{
    label->setCaption(QString::number(number));
    // Starts from the label's present facts so that the description set by describeTitleScreen
    // survives each new number.
    AccessibleFacts facts = label->accessibleFacts();
    facts.role = QAccessible::StaticText;
    facts.name = nameFormat.arg(number);
    facts.value = number;
    label->setAccessibleFacts(facts);
}

void MainWindow::showStage()
{
    showCounter(stageLabel_, kStageName, board_.stage());
}

void MainWindow::showSafeButtonsLeft()
{
    showCounter(safeButtonsLeftLabel_, kSafeButtonsLeftName, board_.safeButtonsLeft());
}

void MainWindow::describeScene(Scene scene)
{
    const QString stage = QString::number(board_.stage());
    QString name;
    QString description;
    switch (scene) {
    case Scene::Title:
        name = QStringLiteral("ズモナッパ ～今日の運試し～");
        description = QStringLiteral("タイトル画面。まもなく始まります");
        break;
    case Scene::InPlay:
        name = QStringLiteral("ステージ %1 プレイ中").arg(stage);
        description = QStringLiteral("当たりでないボタンを押してください。キーの 1〜9 と 0 でも押せます");
        break;
    case Scene::MissileFalling:
        name = QStringLiteral("ミサイル落下中");
        description = QStringLiteral("当たりを押しました");
        break;
    case Scene::GameOver:
        name = QStringLiteral("ゲームオーバー");
        description = QStringLiteral("Enter キーでもう一度");
        break;
    case Scene::Cleared:
        name = QStringLiteral("ステージ %1 クリア").arg(stage);
        description = QStringLiteral("Enter キーで次のステージへ");
        break;
    case Scene::FinalClear:
        name = QStringLiteral("今日は大吉！！");
        description = QStringLiteral("全ステージクリア。Enter キーで最初から");
        break;
    }
    playfield_->setAccessibleFacts({QAccessible::Graphic, name, description, std::nullopt});
}

// Each button's number, and whether it is still in play; a hit shows as one
// only once the board shows it.
void MainWindow::describeNumberButtons()
{
    for (int i = 0; i < Board::kButtonCount; ++i) {
        BitmapButton* button = numberButtons_[i];
        // An empty slot is skipped, so this can run while some buttons do not exist.
        if (!button)
            continue;
        const QString name = kNumberButtonName.arg(i + 1);
        if (button->accessibleName() != name)
            button->setAccessibleName(name);
        const QString state = numberButtonState(i);
        if (button->accessibleDescription() != state)
            button->setAccessibleDescription(state);
    }
}

QString MainWindow::numberButtonState(int index) const
{
    // The order of the tests matters: a pressed hit on a lost board is told as pressed, not as one
    // merely uncovered.
    if (board_.isPressed(index))
        return board_.isHit(index) ? QStringLiteral("押しました：当たり") : QStringLiteral("押しました：セーフ");
    // An unpressed hit is named only after the end; while the missile falls it gets the same words
    // as any other unpressed button.
    if (board_.hasEnded() && board_.isHit(index))
        return QStringLiteral("当たりでした");
    if (board_.isAnimating() || board_.hasEnded())
        return QStringLiteral("もう押せません");
    return QStringLiteral("まだ押せます");
}
