/*
 * Hands out the two toolbar extension arrows as icons whose engine holds a function instead of a
 * picture. The first call that paints, measures or tests such an icon runs the function, which
 * asks the base style for the real icon; later calls reuse the result. Other icons come from the
 * base style at once.
 */
#include "LazyOverflowArrowStyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QStyleOption>
#include <QPointer>
#include <functional>
#include <optional>

namespace {

// An icon made by 'make' the first time anything about it is asked.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    // A copy made before the first use carries only the function and loads the icon for itself; a
    // later one carries the loaded icon too.
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon& icon()
    {
        // An empty icon counts as made, so make_ is not run again for it.
        if (!icon_)
            icon_ = make_();
        return *icon_;
    }

    std::function<QIcon()> make_;
    std::optional<QIcon> icon_;
};

} // namespace

LazyOverflowArrowStyle::LazyOverflowArrowStyle(const QString& baseStyleName) : QProxyStyle(baseStyleName) {}

QIcon LazyOverflowArrowStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                           const QWidget* widget) const
{
    if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(icon, option, widget);
    // Asked later, the base style is asked what it would have been asked now.
    // QPointer holds no const widget; the widget is only read.
    std::optional<QStyleOption> kept;
    // Copied by value, as the caller's option may be gone when the icon is first used.
    if (option)
        kept = *option;
    return QIcon(new DeferredIconEngine(
        [style = QPointer<QStyle>(baseStyle()), kept, widget = QPointer<QWidget>(const_cast<QWidget*>(widget)), icon] {
            // A style destroyed meanwhile gives an empty icon; a destroyed widget is passed as
            // null.
            return style ? style->standardIcon(icon, kept ? &*kept : nullptr, widget) : QIcon();
        }));
}
