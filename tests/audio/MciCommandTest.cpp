/*
 * Checks how parseMciCommand splits a command line into verb, alias and path, and which error it
 * gives when it refuses one. A table of single commands feeds one parameterised test, which
 * compares the error first and the parts only where the command is accepted. A second test builds
 * random paths out of awkward pieces, wraps each in an open command and expects the same path and
 * alias back. The parser is called with text alone, so no song file or device is needed.
 */
#include "PathBytes.h"
#include "audio/MciCommand.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <random>

namespace {

// One row of the table. A row for a refused command gives only the first three fields; the
// defaults of the rest are never compared, so they claim nothing about what the parser leaves in
// them.
struct ParseCase {
    // GoogleTest takes this as the last part of the test's name, so it must be unique in the table
    // and hold only letters, digits and underscores.
    const char* name;
    QString text;
    MciError error;
    MciVerb verb = MciVerb::Play;
    QString alias = {};
    QString path = {};
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ParseCase; without it a failure would print the row as raw bytes.
void PrintTo(const ParseCase& parseCase, std::ostream* out)
{
    *out << parseCase.name;
}

class ParseMciCommand : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseMciCommand, UnderstandsOrRejects)
{
    const ParseCase& expected = GetParam();
    const MciParseResult result = parseMciCommand(expected.text);
    // Stops here on a wrong error, since the parts of the command mean nothing once acceptance
    // itself went wrong.
    ASSERT_EQ(result.error, expected.error);
    if (expected.error != MciError::None)
        return;
    EXPECT_EQ(result.command.verb, expected.verb);
    EXPECT_EQ(result.command.alias, expected.alias);
    EXPECT_EQ(result.command.path, expected.path);
}

const MciError ok = MciError::None;
const MciError invalid = MciError::InvalidParameters;
const MciError unknown = MciError::UnrecognisedCommand;

INSTANTIATE_TEST_SUITE_P(
    Table, ParseMciCommand,
    testing::Values(
        // The commands the program sends, in each spelling it uses.
        ParseCase{"open", R"(open "/music/song.mid" alias FILE)", ok, MciVerb::Open, "FILE", "/music/song.mid"},
        ParseCase{"play", "play FILE", ok, MciVerb::Play, "FILE"},
        ParseCase{"playFile", "play File", ok, MciVerb::Play, "File"},
        ParseCase{"stop", "stop FILE", ok, MciVerb::Stop, "FILE"},
        ParseCase{"StopCapital", "Stop FILE", ok, MciVerb::Stop, "FILE"},
        ParseCase{"seek", "seek FILE to 0", ok, MciVerb::SeekToStart, "FILE"},
        ParseCase{"status", "status FILE mode", ok, MciVerb::StatusMode, "FILE"},
        ParseCase{"close", "close FILE", ok, MciVerb::Close, "FILE"},
        // Any letter case, any blanks.
        ParseCase{"openUpper", R"(OPEN "/m/a.mid" ALIAS song)", ok, MciVerb::Open, "song", "/m/a.mid"},
        ParseCase{"seekMixed", "SeEk file TO 0", ok, MciVerb::SeekToStart, "file"},
        ParseCase{"statusUpper", "STATUS FILE MODE", ok, MciVerb::StatusMode, "FILE"},
        ParseCase{"blanks", " \t play   FILE \r\n", ok, MciVerb::Play, "FILE"},
        ParseCase{"openBlanks", "  open\t\"/m/my song.mid\"   alias  FILE  ", ok, MciVerb::Open, "FILE", "/m/my song.mid"},
        ParseCase{"openEmptyPath", R"(open "" alias FILE)", ok, MciVerb::Open, "FILE", ""},
        // A path can hold quotes and the word alias without changing the alias.
        ParseCase{"pathWithAlias", R"(open "/m/x" alias EVIL" alias FILE)", ok, MciVerb::Open, "FILE", R"(/m/x" alias EVIL)"},
        ParseCase{"pathNamedAlias", R"(open "/alias/alias.mid" alias FILE)", ok, MciVerb::Open, "FILE", "/alias/alias.mid"},
        ParseCase{"pathWithQuote", R"(open "/m/a"b.mid" alias FILE)", ok, MciVerb::Open, "FILE", R"(/m/a"b.mid)"},
        ParseCase{"pathEndsInQuote", R"(open "/m/a.mid"" alias FILE)", ok, MciVerb::Open, "FILE", R"(/m/a.mid")"},
        ParseCase{"pathWithOption", R"(open "/m/a" type waveaudio" alias FILE)", ok, MciVerb::Open, "FILE", R"(/m/a" type waveaudio)"},
        ParseCase{"pathWithLineBreak", "open \"/m/a\nb.mid\" alias FILE", ok, MciVerb::Open, "FILE", "/m/a\nb.mid"},
        ParseCase{"pathJapanese", R"(open "/曲/ズモナッパ.mid" alias FILE)", ok, MciVerb::Open, "FILE", "/曲/ズモナッパ.mid"},
        // A name that is not UTF-8 keeps its bytes (see PathBytes.h).
        ParseCase{"pathNotUtf8", "open \"" + pathFromBytes("/m/caf\xe9 \x8b\xc8.mid") + "\" alias FILE", ok,
                  MciVerb::Open, "FILE", pathFromBytes("/m/caf\xe9 \x8b\xc8.mid")},
        // Options outside the quotes are refused.
        ParseCase{"openTrailingOption", R"(open "/m/a.mid" alias FILE wait)", invalid},
        ParseCase{"openTypeOption", R"(open "/m/a.mid" type sequencer alias FILE)", invalid},
        ParseCase{"openUnquoted", "open /m/a.mid alias FILE", invalid},
        ParseCase{"openNoAlias", R"(open "/m/a.mid")", invalid},
        ParseCase{"openAliasWithoutName", R"(open "/m/a.mid" alias)", invalid},
        ParseCase{"openOneQuote", R"(open "/m/a.mid alias FILE)", invalid},
        ParseCase{"openAlone", "open", invalid},
        ParseCase{"playNoAlias", "play", invalid},
        ParseCase{"playFrom", "play FILE from 0", invalid},
        ParseCase{"playNotify", "play FILE notify", invalid},
        ParseCase{"stopWait", "stop FILE wait", invalid},
        ParseCase{"seekElsewhere", "seek FILE to 5", invalid},
        ParseCase{"seekToEnd", "seek FILE to end", invalid},
        ParseCase{"seekNoTarget", "seek FILE", invalid},
        ParseCase{"statusNoItem", "status FILE", invalid},
        ParseCase{"statusLength", "status FILE length", invalid},
        ParseCase{"closeAll", "close FILE now", invalid},
        // Verbs the device does not know, and garbage.
        ParseCase{"empty", "", unknown},
        ParseCase{"blank", " \t\r\n", unknown},
        ParseCase{"pause", "pause FILE", unknown},
        ParseCase{"glued", "playFILE", unknown},
        ParseCase{"quotedVerb", R"("play" FILE)", unknown},
        ParseCase{"control", QString::fromLatin1("\x01\x02\x7f"), unknown},
        ParseCase{"japaneseVerb", "再生 FILE", unknown}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// Whatever the chosen file is called, the command the program builds from it
// opens exactly that path under exactly its alias.
TEST(ParseMciCommand, AnyPathKeepsTheAlias)
{
    // Pieces that could pass for syntax: quotes, blanks, the alias keyword, the real alias and a
    // whole false alias clause, next to plain text and a lone byte that is not UTF-8.
    const QStringList pieces = {"\"", " alias ", "alias", " ",    "FILE", "x",
                                "/",  "\t",      "\" alias X", "wait", ".mid", "曲", pathFromBytes("\xe9")};
    // The fixed seed repeats the same draws on each run with the same library, so a failing path
    // can be met again.
    std::mt19937 random(20240601);
    std::uniform_int_distribution<qsizetype> pick(0, pieces.size() - 1);
    // Both ends are included, so a path may be empty or have up to twelve pieces.
    std::uniform_int_distribution<int> length(0, 12);
    for (int round = 0; round < 2000; ++round) {
        QString path;
        for (int i = length(random); i > 0; --i)
            path += pieces[pick(random)];
        // The pieces x and " alias X, for example, give open "x" alias X" alias FILE. The path
        // must come back as x" alias X, so the quote that ends it has to be the last one, not the
        // first that an alias follows.
        const MciParseResult result = parseMciCommand("open \"" + path + "\" alias FILE");
        ASSERT_EQ(result.error, MciError::None) << path.toStdString();
        EXPECT_EQ(result.command.alias, "FILE") << path.toStdString();
        EXPECT_EQ(result.command.path, path) << path.toStdString();
    }
}

}  // namespace
