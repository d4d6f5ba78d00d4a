/*
 * Compares the toolbar extension arrow of a LazyOverflowArrowStyle with the plain Fusion one,
 * pixel by pixel. The plugin check has to come before either icon is drawn, because drawing may
 * load an image-format plugin, which would then show in the process's memory map.
 */
#include "LazyOverflowArrowStyle.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Linux lists the files mapped into the process here, so a plugin loaded from an imageformats
// folder appears by its path. If the list cannot be opened, the answer is false, as if none were
// loaded.
bool imageFormatPluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

QImage drawn(const QIcon& icon, qreal scale) { return icon.pixmap(QSize(16, 16), scale).toImage(); }

// Built under the style, a window's menu bar reads no picture, so no
// image-format plugin is loaded; the arrow, once drawn, is the base style's,
// in either direction and at any screen scale.
TEST(LazyOverflowArrowStyleTest, TheArrowIsReadWhenDrawnAndLooksAsTheBaseStyleDrawsIt)
{
    auto* style = new LazyOverflowArrowStyle(QStringLiteral("fusion"));
    // The application owns the style from here on and deletes it when the last line sets another,
    // after the window in the inner block is gone.
    QApplication::setStyle(style);
    {
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("ゲーム(&G)"));
        window.menuBar()->addAction(QStringLiteral("バージョン情報(&V)"));
        window.menuBar()->adjustSize();
        EXPECT_FALSE(imageFormatPluginLoaded());

        const std::unique_ptr<QStyle> base(QStyleFactory::create(QStringLiteral("fusion")));
        QStyleOption rightToLeft;
        rightToLeft.direction = Qt::RightToLeft;
        const QStyleOption* const options[] = {nullptr, &rightToLeft};
        for (const QStyleOption* option : options) {
            for (const qreal scale : {1.0, 2.0}) {
                SCOPED_TRACE(testing::Message() << (option ? "right to left" : "no option") << ", scale " << scale);
                const auto arrow = QStyle::SP_ToolBarHorizontalExtensionButton;
                const QIcon lazy = style->standardIcon(arrow, option, &window);
                const QIcon plain = base->standardIcon(arrow, option, &window);
                EXPECT_FALSE(lazy.isNull());
                EXPECT_FALSE(drawn(plain, scale).isNull());
                EXPECT_EQ(drawn(lazy, scale), drawn(plain, scale));
            }
        }
    }
    QApplication::setStyle(QStringLiteral("fusion"));
}

} // namespace
