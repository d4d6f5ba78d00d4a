/*
 * The tests open the version dialog through the window and act inside its modal wait, where a
 * callback can inspect it, send it mouse events or press keys. start() prepares the remembered
 * song and the window, whileShown() runs an action while the dialog is up, and showDialog() adds
 * the closing. The window keeps one dialog and shows it again, so colours and focus can carry over
 * from one showing to the next. Several tests therefore open it twice.
 */
#include "GameWindowTest.h"

#include "VersionDialog.h"
#include "CaptionLabel.h"
#include "KeyPresses.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTest>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kPurple(128, 0, 128);

// The dialog's parts, found by name.
class VersionParts {
public:
    // Keeps only a reference, so it must not outlive the dialog. Each accessor searches anew and
    // gives null when no child has that name and type.
    explicit VersionParts(VersionDialog& dialog) : dialog_(dialog) {}

    VersionDialog& dialog() const { return dialog_; }
    QWidget* logo() const { return dialog_.findChild<QWidget*>(QStringLiteral("logo")); }
    CaptionLabel* titleLabel() const { return dialog_.findChild<CaptionLabel*>(QStringLiteral("titleLabel")); }
    CaptionLabel* linkLabel() const { return dialog_.findChild<CaptionLabel*>(QStringLiteral("linkLabel")); }

private:
    VersionDialog& dialog_;
};

class VersionDialogTest : public GameWindowTest {
protected:
    // Must come before any showing, as it creates the window. The old record.txt goes first, so a
    // pass without a song cannot find the one left by the pass before.
    void start(bool rememberedSong)
    {
        removeDataFile(QStringLiteral("record.txt"));
        if (rememberedSong) {
            const QString song = programFolder() + QStringLiteral("song.mid");
            // Opening for writing creates an empty file. That is enough, because the song device
            // is a fake and only the file's presence counts.
            QFile(song).open(QIODevice::WriteOnly);
            writeDataFile(QStringLiteral("record.txt"), QFile::encodeName(song) + "\r\n");
        }
        startGame();
        // Drops what the start itself sent, leaving only the commands that the test causes.
        fakes.songDevice.sent.clear();
    }

    // Runs 'action' inside the modal wait of the dialog the menu opens.
    void whileShown(const std::function<void()>& action)
    {
        form->whileVersionDialogOpen([this, action](VersionDialog& shown) {
            dialog = &shown;
            action();
        });
    }

    // Opens the dialog from the menu; 'whileOpen' runs inside its modal wait,
    // then the dialog is closed as with its close box.
    void showDialog(const std::function<void(const VersionParts&)>& whileOpen = {})
    {
        whileShown([this, whileOpen] {
            // Copied before the callback runs, so it holds just what opening the dialog sent and
            // nothing that the callback or the closing adds.
            sentOnOpening = fakes.songDevice.sent;
            if (whileOpen)
                whileOpen(VersionParts(*dialog));
            dialog->close();
        });
    }

    // A mouse event at a point of the dialog, sent to the widget there as Qt sends it.
    void sendMouse(QEvent::Type type, const QPoint& point, Qt::MouseButton button)
    {
        // childAt() gives null over the bare background, and the event then goes to the dialog
        // itself.
        QWidget* target = dialog->childAt(point) ? dialog->childAt(point) : dialog;
        const QPoint local = target->mapFrom(dialog, point);
        // The held buttons are none in both uses: a plain move has no button down, and on a
        // release Qt no longer counts the released button as held.
        QMouseEvent event(type, local, target->mapToGlobal(local), button, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    }
    void moveMouse(const QPoint& point) { sendMouse(QEvent::MouseMove, point, Qt::NoButton); }
    // geometry() is in the parent's coordinates, so for a direct child of the dialog this is the
    // dialog point that sendMouse() expects.
    static QPoint centreOf(const QWidget* widget) { return widget->geometry().center(); }
    // Set by whileShown() and still usable after the dialog closes, because the window owns the
    // dialog and keeps it. It is no longer valid once form is reset.
    VersionDialog* dialog = nullptr;
    QStringList sentOnOpening;
};

} // namespace

TEST_F(VersionDialogTest, Layout)
{
    start(false);
    EXPECT_EQ(form->versionDialog(), nullptr) << "built when first asked for";
    showDialog([&](const VersionParts& version) {
        EXPECT_EQ(version.dialog().windowTitle(), QStringLiteral("ズモナッパのバージョン情報"));
        EXPECT_EQ(version.dialog().size(), QSize(330, 127));
        EXPECT_EQ(version.dialog().palette().color(QPalette::Window), QColor(0, 128, 0));
        EXPECT_EQ(version.dialog().pos(), QPoint(203, 173));
        EXPECT_FALSE(version.dialog().windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(version.dialog().windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(version.logo()->geometry(), QRect(96, 50, 230, 45));
        // The widget is 45 high and the picture 35, so row 17 falls inside the picture and row 40
        // in the strip below it.
        const QImage logo = version.logo()->grab().toImage();
        EXPECT_NE(logo.pixelColor(115, 17), QColor(0, 128, 0)) << "the credit picture fills 230 x 35";
        EXPECT_EQ(logo.pixelColor(115, 40), QColor(0, 128, 0)) << "and the green shows below it";
        EXPECT_EQ(version.titleLabel()->caption(), QStringLiteral("ズモナッパ\u3000Ver 1.10 "));
        EXPECT_EQ(version.titleLabel()->pos(), QPoint(8, 16));
        EXPECT_EQ(version.titleLabel()->colour(), QColor(255, 255, 0));
        EXPECT_EQ(version.titleLabel()->font().pixelSize(), 24);
        EXPECT_TRUE(version.titleLabel()->font().bold() && version.titleLabel()->font().italic());
        EXPECT_EQ(version.linkLabel()->caption(), kHomePageAddress);
        EXPECT_EQ(version.linkLabel()->pos(), QPoint(56, 100));
        EXPECT_EQ(version.linkLabel()->colour(), kPurple);
        EXPECT_EQ(version.linkLabel()->font().pixelSize(), 16);
        EXPECT_TRUE(version.linkLabel()->font().underline());
    });
    // The last two numbers are joined without a dot: 1, 1, 0 gives 1.10, not 1.1.0.
    EXPECT_EQ(versionCaption(1, 1, 0), QStringLiteral("Ver 1.10"));
}

TEST_F(VersionDialogTest, MusicAroundTheDialog)
{
    // A playing song is stopped on opening, then rewound and played on closing. A song the player
    // had stopped must stay stopped, so the dialog has to remember whether it was the one that
    // stopped the music. With no song, nothing is sent at all.
    const struct {
        const char* name;
        bool rememberedSong;
        bool stoppedFirst;
        QStringList onOpening;
        QStringList onClosing;
        bool bgmAfter;
    } cases[] = {
        {"playing", true, false, {"execute: stop FILE"}, {"send: seek FILE to 0", "send: play File"}, true},
        {"stopped by the player", true, true, {}, {}, false},
        {"no song known", false, false, {}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fakes = {};
        start(c.rememberedSong);
        if (c.stoppedFirst) {
            form->stopMusicAction()->trigger();
            // The player's own stop is not part of what the dialog sends.
            fakes.songDevice.sent.clear();
        }
        // Starts as true so that the check below fails if the callback never ran.
        bool bgmWhileOpen = true;
        showDialog([&](const VersionParts&) {
            bgmWhileOpen = form->music().isOn();
            form->tickStartAndLoopTimer();  // the loop check sends nothing while the dialog is up
        });
        EXPECT_EQ(sentOnOpening, c.onOpening);
        EXPECT_FALSE(bgmWhileOpen);
        // Compares the whole list in order, so a command sent by the tick inside the dialog would
        // show up between the two parts.
        EXPECT_EQ(fakes.songDevice.sent, c.onOpening + c.onClosing);
        EXPECT_EQ(form->music().isOn(), c.bgmAfter);
        form.reset();
    }
}

TEST_F(VersionDialogTest, LinkHoverColours)
{
    start(false);
    // The order matters, because the colour depends on where the pointer has been. The link turns
    // white when entered and purple again only over the background; the logo and the title line
    // leave it as it is. The title line thus sees white the first time and purple the second.
    const struct {
        const char* over;
        std::function<QPoint(const VersionParts&)> point;
        QColor colourAfter;
    } path[] = {
        {"the link", [](const VersionParts& v) { return centreOf(v.linkLabel()); }, kWhite},
        {"the logo", [](const VersionParts& v) { return centreOf(v.logo()); }, kWhite},
        {"the title line", [](const VersionParts& v) { return centreOf(v.titleLabel()); }, kWhite},
        {"the background", [](const VersionParts&) { return QPoint(2, 120); }, kPurple},
        {"the title line again", [](const VersionParts& v) { return centreOf(v.titleLabel()); }, kPurple},
        {"the link again", [](const VersionParts& v) { return centreOf(v.linkLabel()); }, kWhite},
    };
    showDialog([&](const VersionParts& version) {
        for (const auto& step : path) {
            SCOPED_TRACE(step.over);
            moveMouse(step.point(version));
            EXPECT_EQ(version.linkLabel()->colour(), step.colourAfter);
        }
    });
    // No mouse event is sent this time. The last step left the link white, and closing the dialog
    // does not reset it.
    showDialog([](const VersionParts& version) {
        EXPECT_EQ(version.linkLabel()->colour(), kWhite) << "kept between showings";
    });
}

TEST_F(VersionDialogTest, LinkOpensTheAddressAndTheDialogStays)
{
    start(false);
    bool stillOpen = false;
    showDialog([&](const VersionParts& version) {
        // Only releases are sent, and each one opens the address, so two of them give two entries.
        for (int i = 0; i < 2; ++i)
            sendMouse(QEvent::MouseButtonRelease, centreOf(version.linkLabel()), Qt::LeftButton);
        stillOpen = version.dialog().isVisible();
    });
    EXPECT_EQ(fakes.linkOpener.opened, (QStringList{kHomePageAddress, kHomePageAddress}));
    EXPECT_TRUE(stillOpen);
}

// From the keyboard alone: each showing starts with nothing pressed by an
// Enter; Tab reaches the link, which then shows lit and framed, and Enter,
// the keypad's Enter or Space opens its address; Esc still closes the dialog.
TEST_F(VersionDialogTest, TabReachesTheLinkAndEnterOpensIt)
{
    start(false);
    const QColor kGreen(0, 128, 0);
    // The first showing ends with the focus on the link. The second repeats every check, so it
    // fails if that focus is still there when the dialog opens again.
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        fakes.linkOpener.opened.clear();
        // Results are collected here and checked after the dialog has closed. An ASSERT inside the
        // callback would return from it early and skip the close at its end.
        bool active = false;
        bool linkFocused = false;
        QImage unfocusedLink;
        QImage focusedLink;
        QStringList openedBeforeTab;
        bool escapeClosed = false;
        whileShown([&] {
            const VersionParts version(*dialog);
            dialog->activateWindow();  // offscreen, the test plays the window manager
            active = QTest::qWaitFor([this] { return QApplication::activeWindow() == dialog; });
            if (active) {
                pressKey(Qt::Key_Return);
                pressKey(Qt::Key_Space);
                openedBeforeTab = fakes.linkOpener.opened;
                // Taken before Tab, to compare the same link without and with the focus.
                unfocusedLink = version.linkLabel()->grab().toImage();
                pressKey(Qt::Key_Tab);
                linkFocused = dialog->focusWidget() == version.linkLabel();
                focusedLink = version.linkLabel()->grab().toImage();
                pressKey(Qt::Key_Return);
                pressKey(Qt::Key_Enter, Qt::KeypadModifier);
                pressKey(Qt::Key_Space);
                // A key held down must not open the address again: the total expected below stays
                // at three, one each for Return, the keypad's Enter and Space.
                pressRepeatedKey(Qt::Key_Space);
                pressKey(Qt::Key_Escape);
                // Read before the close() below, which would hide the dialog in any case.
                escapeClosed = !dialog->isVisible();
            }
            // Still needed when the dialog never became active and Escape was not pressed.
            dialog->close();
        });
        ASSERT_TRUE(active);
        EXPECT_EQ(openedBeforeTab, QStringList()) << "nothing but the dialog has the focus at first";
        EXPECT_TRUE(linkFocused);
        EXPECT_EQ(fakes.linkOpener.opened, QStringList(3, kHomePageAddress));
        EXPECT_TRUE(escapeClosed);
        EXPECT_EQ(unfocusedLink.pixelColor(0, 0), kGreen);
        // The last column and row are at width - 1 and height - 1; a frame drawn one pixel too
        // large would miss them.
        const QPoint corners[] = {{0, 0}, {focusedLink.width() - 1, 0}, {0, focusedLink.height() - 1},
                                  {focusedLink.width() - 1, focusedLink.height() - 1}};
        for (const QPoint& corner : corners)
            EXPECT_EQ(focusedLink.pixelColor(corner), kWhite) << "framed at " << corner.x() << "," << corner.y();
        // The focus only changes how the link is painted, not its colour(), which just the pointer
        // changes. No mouse event is sent in this test, so it is still purple.
        EXPECT_EQ(VersionParts(*dialog).linkLabel()->colour(), kPurple)
            << "the link's own colour is kept for the pointer";
    }
}
