/*
 * Completes loosely typed text into a URL and hands it to the desktop.
 */
#include "LinkOpener.h"

#include <QDesktopServices>
#include <QUrl>

void DesktopLinkOpener::open(const QString& address)
{
    QDesktopServices::openUrl(QUrl::fromUserInput(address));
}
