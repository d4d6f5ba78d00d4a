/*
 * Keeps three menu entries enabled or disabled from the board's state and the song switch, working
 * all three out afresh whenever either signals a change.
 */
#include "MenuAvailability.h"

#include "GameController.h"
#include "MusicMenu.h"

#include <QAction>

MenuAvailability::MenuAvailability(const GameController& game, const MusicMenu& musicMenu, QAction& gameMenu,
                                   QAction& aboutAction, QObject* parent)
    : QObject(parent), game_(game), musicMenu_(musicMenu), gameMenu_(gameMenu), aboutAction_(aboutAction)
{
    connect(&game_, &GameController::boardChanged, this, &MenuAvailability::update);
    connect(&musicMenu_, &MusicMenu::switchingSongChanged, this, &MenuAvailability::update);
    // Neither signal has fired yet, so this gives the menus their first state.
    update();
}

void MenuAvailability::update()
{
    const BoardState state = game_.board().state();
    const bool started = state != BoardState::NotDealt;
    // During a song switch, BoardState::InPlay leaves this one enabled while the BGM menu is off.
    gameMenu_.setEnabled(state == BoardState::InPlay);
    musicMenu_.menuAction()->setEnabled(started && !musicMenu_.isSwitchingSong());
    aboutAction_.setEnabled(started);
}
