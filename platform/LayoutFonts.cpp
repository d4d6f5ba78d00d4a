/*
 * Builds fonts under the layout's own font name, after registering Japanese substitutes for that
 * name with Qt.
 */
#include "LayoutFonts.h"

#include <QStringList>

namespace {

const QString kLayoutFontName = QStringLiteral("ＭＳ Ｐゴシック");

void mapLayoutFontOnce()
{
    // A static local's initialiser runs once, at the first call, so later fonts do not register
    // the substitutes again.
    static const bool mapped = [] {
        const QStringList japaneseFonts{QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")};
        QFont::insertSubstitutions(kLayoutFontName, japaneseFonts);
        return true;
    }();
    Q_UNUSED(mapped);
}

} // namespace

QFont layoutFont(int characterHeight, bool bold, bool italic, bool underline)
{
    mapLayoutFontOnce();
    QFont font(kLayoutFontName);
    // A size in pixels, unlike one in points, does not vary with the screen's resolution setting.
    font.setPixelSize(characterHeight);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}
