#include "LayoutFonts.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

namespace {

QList<QGlyphRun> glyphRunsOf(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}

QString fontconfigMatchFor(const QString& family)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* matched = nullptr;
    QString name;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch)
        name = QString::fromUtf8(reinterpret_cast<const char*>(matched));
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return name;
}

} // namespace

// Each character is drawn by a font that has it: the Japanese font's own, and
// a smiley and a capital sharp s it lacks from another installed font
// (DejaVu Sans), never as a box.
TEST(LayoutFontsTest, CharactersTheJapaneseFontLacksComeFromAnotherFont)
{
    const QChar lacking[] = {QChar(0x263A), QChar(0x1E9E)};
    for (const QFont& font : {layoutFont(12), layoutFont(64, true)}) {
        SCOPED_TRACE(font.key().toStdString());
        const QRawFont japanese = QRawFont::fromFont(font);
        ASSERT_TRUE(japanese.supportsCharacter(QChar(0x30BA)));
        for (QChar character : lacking)
            ASSERT_FALSE(japanese.supportsCharacter(character)) << "the case needs a character the font lacks";
        for (QChar character : {QChar(0x30BA), lacking[0], lacking[1]}) {
            SCOPED_TRACE(character.unicode());
            const QList<QGlyphRun> runs = glyphRunsOf(QString(character), font);
            ASSERT_EQ(runs.size(), 1);
            ASSERT_EQ(runs[0].glyphIndexes().size(), 1);
            EXPECT_NE(runs[0].glyphIndexes()[0], 0u) << "drawn as a box";
            EXPECT_TRUE(runs[0].rawFont().supportsCharacter(character));
        }
    }
}

// Asked by the layout's name, fontconfig too answers with the Japanese font:
// the font engines take their rendering settings from its answer.
TEST(LayoutFontsTest, FontconfigMapsTheLayoutNameToTheJapaneseFont)
{
    const QFont font = layoutFont(12);
    EXPECT_EQ(fontconfigMatchFor(font.family()).toStdString(), "IPAPGothic");
}
