#pragma once

#include <QString>

// Opens an address with the desktop's default handler, without waiting.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual void open(const QString& address) = 0;
};

class DesktopLinkOpener : public LinkOpener {
public:
    void open(const QString& address) override;
};
