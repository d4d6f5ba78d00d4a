#include "TForm1.h"

#include <QGuiApplication>
#include <QSessionManager>

bool TForm1::sessionMayEnd()
{
    sessionSaved_ = closeQueryAllows();
    return sessionSaved_;
}

// At logout the save prompt can still come up, and Cancel asks the session to
// stay, where the session manager allows that.
void TForm1::commitSessionData(QSessionManager& manager)
{
    if (!manager.allowsInteraction())
        return;
    const bool mayEnd = sessionMayEnd();
    manager.release();
    if (!mayEnd)
        manager.cancel();
}
