/*
 * Swaps in a Qt message handler for the object's lifetime. A fatal message prints the player's
 * text and ends the process; other messages queue up until the destructor restores the earlier
 * handler and replays them in order. The queue and the earlier handler are file-level state, so
 * two of these objects must not overlap.
 */
#include "ExitWithoutDisplay.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

constexpr char kNoDisplayMessage[] =
    "ズモナッパ: 画面に接続できないため、ウィンドウを開けません。"
    "デスクトップから起動するか、DISPLAY (X11) または WAYLAND_DISPLAY (Wayland) を設定してください。\n"
    "Zumonappa: cannot open its window, as no display could be reached. "
    "Start it from a desktop session, or set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland).\n";

// Keeps the context's pointers without copying their strings, so these must outlive the hold; the
// text is held by value.
struct HeldMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> heldMessages;

void holdOrExit(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // The only fatal error while the application starts: no platform
        // plugin could start. Nothing of the game exists yet to be ended.
        std::fputs(kNoDisplayMessage, stderr);
        std::fflush(stderr);
        // Leaves without running exit handlers or static destructors.
        _exit(1);
    }
    heldMessages.push_back({type, context.file, context.line, context.function, context.category, text});
}

} // namespace

ExitWithoutDisplay::ExitWithoutDisplay()
{
    previousHandler = qInstallMessageHandler(holdOrExit);
}

ExitWithoutDisplay::~ExitWithoutDisplay()
{
    // Restored before the replay: qt_message_output() calls the installed handler, and
    // holdOrExit() would append to heldMessages while the loop walks it.
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : heldMessages) {
        const QMessageLogContext context(message.file, message.line, message.function, message.category);
        qt_message_output(message.type, context, message.text);
    }
    heldMessages.clear();
}
