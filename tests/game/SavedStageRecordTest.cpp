/*
 * Checks the stored form of a stage, a 32-bit number with its low byte first, and which bytes are
 * refused when read back with 9 as the last stage.
 */
#include "SavedStageRecord.h"

#include <gtest/gtest.h>

TEST(SavedStageRecordTest, FourLittleEndianBytes)
{
    // The explicit length keeps the zero bytes, at which a plain string would end.
    EXPECT_EQ(encodeSavedStage(5), QByteArray("\x05\0\0\0", 4));
    // 258 is 1 * 256 + 2, so the bytes 2 and 1 show the order.
    EXPECT_EQ(encodeSavedStage(258), QByteArray("\x02\x01\0\0", 4));
    for (int stage = 1; stage <= 9; ++stage)
        EXPECT_EQ(decodeSavedStage(encodeSavedStage(stage), 9), stage);
}

TEST(SavedStageRecordTest, BytesThatHoldNoStage)
{
    // A set high byte makes 5 + 16777216, far above 9; bytes after the first four are ignored.
    const struct {
        const char* name;
        QByteArray bytes;
        std::optional<int> stage;
    } cases[] = {
        {"empty", {}, std::nullopt},
        {"three bytes", QByteArray("\x05\0\0", 3), std::nullopt},
        {"zero", QByteArray(4, '\0'), std::nullopt},
        {"above the last stage", QByteArray("\x0a\0\0\0", 4), std::nullopt},
        {"negative", QByteArray("\xff\xff\xff\xff", 4), std::nullopt},
        {"high byte set", QByteArray("\x05\0\0\x01", 4), std::nullopt},
        {"more bytes after the stage", QByteArray("\x07\0\0\0junk", 8), 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeSavedStage(c.bytes, 9), c.stage);
    }
}
