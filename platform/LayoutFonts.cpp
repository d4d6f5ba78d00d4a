#include "LayoutFonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <qpa/qplatformfontdatabase.h>

#include <fontconfig/fontconfig.h>

namespace {

const QString kLayoutFontName = QStringLiteral("ＭＳ Ｐゴシック");
// IPA P Gothic, or its fixed-pitch sibling where only that one is installed.
const QStringList kJapaneseFonts{QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")};

// Whatever asks fontconfig for the layout's name gets the Japanese fonts: the
// rendering settings of the font's engines and any fallback list.
void aliasInFontconfig()
{
    QString preferred;
    for (const QString& family : kJapaneseFonts)
        preferred += QStringLiteral("<family>%1</family>").arg(family);
    const QByteArray alias = QStringLiteral("<?xml version=\"1.0\"?><fontconfig><alias binding=\"same\">"
                                            "<family>%1</family><prefer>%2</prefer></alias></fontconfig>")
                                 .arg(kLayoutFontName, preferred)
                                 .toUtf8();
    FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(alias.constData()),
                                   FcTrue);
}

// Qt's font database takes the layout's name as another name of the Japanese
// font, as it takes a font's names in other languages. A name it does not
// know would cost a fontconfig fallback search for each script of the texts
// before any substitute is tried, and a substitute one more for its fallbacks.
void aliasInQt()
{
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : kJapaneseFonts) {
        if (installed.contains(family)) {
            QPlatformFontDatabase::registerAliasToFontFamily(family, kLayoutFontName);
            return;
        }
    }
}

void mapLayoutFontOnce()
{
    static const bool mapped = [] {
        aliasInFontconfig();
        aliasInQt();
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
