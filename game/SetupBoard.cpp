/*
 * Prepares the next board from the shared game state: it settles the stage, draws the hits,
 * rebuilds the buttons and resets the explosion and counters. Callers delete the old buttons and
 * clear the hits first.
 */
#include "TForm1.h"

#include "BitmapButton.h"
#include "FormCanvas.h"
#include "PictureControl.h"
#include "RandomSource.h"
#include "TextLabel.h"

namespace {

constexpr int kColumns = 3;
constexpr int kPitch = 50;
constexpr int kButtonSize = 45;
const QColor kGreen(0, 128, 0);

} // namespace

void TForm1::SetupBoard()
{
    if (game.Cleared) {
        // With 10 buttons, a cleared stage 8 leads to 9 and a cleared 9 to 1; after a loss the
        // stage stays.
        game.Stage = game.Stage >= game.ButtonCount - 1 ? 1 : game.Stage + 1;
        game.Cleared = false;
    }
    // Existing marks survive the resize.
    game.Hits.resize(game.ButtonCount, false);

    services.random.reseedFromClock();
    for (int placed = 0; placed < game.Stage && placed < game.ButtonCount;) {
        const int draw = services.random.draw(game.ButtonCount);
        if (!game.Hits[draw]) {
            game.Hits[draw] = true;
            ++placed;
        }
    }

    // Button 0 is reset before the loop because the new buttons copy its font and colour.
    BitBtn0->setVisible(true);
    BitBtn0->setEnabled(true);
    BitBtn0->setFontColor(kGreen);
    for (int i = 1; i < game.ButtonCount; ++i)
        createNumberButton(i);

    // The last explosion moved this picture away from the character.
    ImgBakuhatu->setLeft(ImgChara->left());
    ImgBakuhatu->setTop(ImgChara->top());
    game.PressCount = 0;
    Label3->setCaption(QString::number(game.ButtonCount - game.Stage - game.PressCount));
    Label1->setCaption(QString::number(game.Stage));
}

void TForm1::createNumberButton(int index)
{
    auto* button = new BitmapButton(canvas());
    game.Buttons[index] = button;
    // Index 5 falls in column 2, row 1, so it sits 100 right of and 50 below button 0.
    button->setGeometry(BitBtn0->x() + kPitch * (index % kColumns),
                        BitBtn0->y() + kPitch * (index / kColumns), kButtonSize, kButtonSize);
    button->setFont(BitBtn0->font());
    button->setFontColor(BitBtn0->fontColor());
    button->setText(QString::number(index + 1));
    button->setTag(index);
    connect(button, &QPushButton::clicked, this, [this, button] { dispatch([this, button] { BtnClick(button); }); });
    button->show();
}
