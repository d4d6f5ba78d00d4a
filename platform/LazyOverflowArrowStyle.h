#pragma once

#include <QProxyStyle>

// The application's style, whose overflow arrow (the button a menu bar shows
// when it is too narrow for its menus) is read from its file only when it is
// first drawn or measured. A menu bar asks for the arrow as it is built, and
// reading it then loads every image-format plugin, at start-up, for a button
// that a window wide enough for its menus never shows.
class LazyOverflowArrowStyle : public QProxyStyle {
public:
    explicit LazyOverflowArrowStyle(const QString& baseStyleName);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;
};
