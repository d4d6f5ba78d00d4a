#pragma once

#include <QObject>

class GameController;
class MusicMenu;
class QAction;

// Which menus can be used now, in one place: the game menu while a board is
// in play; the BGM menu and the version dialog from the first board on, the
// BGM menu not while it switches to a chosen song.
class MenuAvailability : public QObject {
    Q_OBJECT
public:
    MenuAvailability(const GameController& game, const MusicMenu& musicMenu, QAction& gameMenu,
                     QAction& aboutAction, QObject* parent);

    void update();

private:
    const GameController& game_;
    const MusicMenu& musicMenu_;
    QAction& gameMenu_;
    QAction& aboutAction_;
};
