/*
 * Checks that file names of arbitrary bytes survive the way into a QString and back, and that
 * valid UTF-8 reads as ordinary text on that way.
 */
#include "PathBytes.h"

#include <gtest/gtest.h>

TEST(PathBytesTest, AnyBytesComeBackUnchanged)
{
    // The bytes f0 90 82 80 are U+10080, in UTF-16 the pair D800 DC80, so a valid low half must
    // not be taken for an escaped 0x80. The literals end at their first zero byte, and no case
    // contains one.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"ascii", "/home/player/song.mid"},
        {"japanese", "/home/player/曲 の BGM.mid"},
        {"four-byte character", "/tmp/\xf0\x9f\x8e\xb5.mid"},
        {"character whose low surrogate looks escaped", "/tmp/\xf0\x90\x82\x80.mid"},
        {"latin-1 byte", "/tmp/caf\xe9.mid"},
        {"lone continuation byte", "/tmp/\x80.mid"},
        {"bytes that start nothing", "/tmp/\xff\xfe.mid"},
        {"overlong slash", "/tmp/\xc0\xaf.mid"},
        {"encoded surrogate", "/tmp/\xed\xa0\x80.mid"},
        {"cut short at the end", "/tmp/a\xe3\x81"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bytesOfPath(pathFromBytes(c.bytes)), c.bytes);
    }
}

TEST(PathBytesTest, ValidUtf8ReadsAsItsText)
{
    EXPECT_EQ(pathFromBytes("/home/player/曲.mid"), QStringLiteral("/home/player/曲.mid"));
    EXPECT_EQ(bytesOfPath(QStringLiteral("/home/player/曲.mid")), QByteArray("/home/player/曲.mid"));
    EXPECT_EQ(pathFromBytes("caf\xe9").size(), 4) << "one escaped character for the one stray byte";
}
