/*
 * Checks where the saved stage in record.dat and the song in record.txt are written and read: the
 * data folder beside the program, or the player's own folder when an installed copy cannot write
 * there. Tests set up the installed marker and the folder's permissions, play through the window
 * and then look for the files in both places. The marker lies in the data folder itself, so it has
 * to be written before write permission is taken away. WithoutFileAccessOverride spans the part
 * that has to meet the permissions as a player would.
 */
#include "GameWindowTest.h"

#include "AppIdentity.h"
#include "FileAccessOverride.h"
#include "FileContents.h"
#include "SavedStageRecord.h"
#include "ScopedEnvironment.h"

#include <QAction>
#include <QDir>
#include <QFile>

namespace {

// The two places a record can go: the data folder beside the program, and
// the player's own data folder under XDG_DATA_HOME.
class RecordFolderTest : public GameWindowTest {
protected:
    void SetUp() override
    {
        GameWindowTest::SetUp();
        // XDG_DATA_HOME already points at this folder, so the checks would mean little if it could
        // not be made.
        ASSERT_TRUE(playerDataHome.isValid());
    }

    // A test may end, or stop at a failed ASSERT, with the folder read-only, and its files could
    // not be deleted then.
    void TearDown() override { setDataFolderWritable(true); }

    void markInstalled() { writeDataFile(kInstalledMarker, "installed\n"); }

    void setDataFolderWritable(bool writable) const
    {
        // The execute permission stays in both cases, since without it the files inside could not
        // be reached at all.
        QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
        if (writable)
            permissions |= QFileDevice::WriteOwner;
        QFile::setPermissions(programFolder() + "data", permissions);
    }

    QString playerFolder() const { return playerDataHome.path() + u'/' + kApplicationId; }
    QString playerFile(const QString& name) const { return playerFolder() + u'/' + name; }

    // Starts a game, deals the stage and closes the window answering Yes to the save.
    void playAndSave(int stage)
    {
        startGame();
        dealStage(stage);
        // Set after the start, so the Yes is left for the question asked on closing.
        fakes.boxes.answers = {BoxButton::Yes};
        form->widget().close();
    }

    QStringList boxTexts() const
    {
        QStringList texts;
        for (const MessageBoxRequest& box : fakes.boxes.shown)
            texts << box.text;
        return texts;
    }

    QTemporaryDir playerDataHome;
    // Has to be declared after playerDataHome, because members are initialised in order of
    // declaration and this one reads its path.
    ScopedEnvironment xdgDataHome{"XDG_DATA_HOME", QFile::encodeName(playerDataHome.path())};
};

} // namespace

TEST_F(RecordFolderTest, SavedStageGoesBesideTheProgramUnlessAnInstalledCopyCannotWriteThere)
{
    const struct {
        const char* name;
        bool installed;
        bool writable;
        bool inPlayerFolder;
    } cases[] = {
        {"build folder", false, true, false},
        {"installed where the player can write", true, true, false},
        {"installed where the player cannot write", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fakes = {};
        removeDataFile(QStringLiteral("record.dat"));
        removeDataFile(kInstalledMarker);
        // Together with the removals above this empties both places, so a record found below comes
        // from this round.
        QDir(playerFolder()).removeRecursively();
        if (c.installed)
            markInstalled();
        setDataFolderWritable(c.writable);
        {
            WithoutFileAccessOverride asAPlayer;
            playAndSave(5);
            EXPECT_FALSE(form->widget().isVisible()) << boxTexts().join(u'\n').toStdString();
        }
        setDataFolderWritable(true);
        // contentOf gives "(none)" for a file that does not exist, so each round shows that the
        // record is in one place and not in the other.
        EXPECT_EQ(contentOf(playerFile("record.dat")),
                  c.inPlayerFolder ? encodeSavedStage(5) : QByteArray("(none)"));
        EXPECT_EQ(contentOf(dataFile("record.dat")),
                  c.inPlayerFolder ? QByteArray("(none)") : encodeSavedStage(5));
        form.reset();
    }
}

TEST_F(RecordFolderTest, CopyThatIsNotInstalledStillReportsAFolderItCannotWrite)
{
    setDataFolderWritable(false);
    {
        WithoutFileAccessOverride asAPlayer;
        playAndSave(5);
    }
    // The save failed, so the window stays open. The error is the last box, after the question
    // whether to save.
    EXPECT_TRUE(form->widget().isVisible());
    EXPECT_EQ(fakes.boxes.shown.back().text,
              QStringLiteral("ファイル %1 を作成できません.").arg(dataFile("record.dat")));
    EXPECT_FALSE(QDir(playerFolder()).exists());
}

TEST_F(RecordFolderTest, InstalledCopyKeepsBothRecordsInThePlayerFolderForTheirWholeLife)
{
    const QString song = playerDataHome.path() + QStringLiteral("/song.mid");
    // Creates an empty file and closes it at the end of the statement; a remembered song has to
    // exist to be taken up again.
    QFile(song).open(QIODevice::WriteOnly);
    markInstalled();
    setDataFolderWritable(false);
    WithoutFileAccessOverride asAPlayer;

    startGame();
    EXPECT_TRUE(fakes.boxes.shown.empty()) << "no saved stage yet, so no resume prompt";
    EXPECT_FALSE(QDir(playerFolder()).exists()) << "made on the first write, not before";
    fakes.fileDialog.answer = song;
    form->chooseSongAction()->trigger();
    EXPECT_EQ(contentOf(playerFile("record.txt")), QFile::encodeName(song) + "\r\n");
    dealStage(6);
    fakes.boxes.answers = {BoxButton::Yes};
    EXPECT_TRUE(form->widget().close());
    EXPECT_EQ(contentOf(playerFile("record.dat")), encodeSavedStage(6));

    fakes = {};
    // Given before the start this time, because the resume prompt comes up during it.
    fakes.boxes.answers = {BoxButton::Yes};
    startGame();
    EXPECT_TRUE(form->music().isOn()) << "the remembered song is read back";
    EXPECT_EQ(form->music().song(), song);
    ASSERT_EQ(fakes.boxes.shown.size(), 1u) << "the resume prompt";
    EXPECT_EQ(form->board().stage(), 6);

    dealStage(9);
    pressAllSafe();
    EXPECT_FALSE(QFile::exists(playerFile("record.dat"))) << "the final clear deletes it";
    // Still the resume prompt alone: deleting the record raised no box.
    EXPECT_EQ(fakes.boxes.shown.size(), 1u) << boxTexts().join(u'\n').toStdString();
    EXPECT_FALSE(QFile::exists(dataFile("record.dat")));
    EXPECT_FALSE(QFile::exists(dataFile("record.txt")));
}

// The player moves or renames the game's folder while the game runs: the
// running program's path, asked again at each save, names the folder as it
// is now, and both records go there, or to the player's folder for an
// installed copy that cannot write its data folder.
TEST_F(RecordFolderTest, SavesFollowTheGamesFolderMovedWhileItRuns)
{
    const QString song = playerDataHome.path() + QStringLiteral("/song.mid");
    QFile(song).open(QIODevice::WriteOnly);
    const struct {
        const char* name;
        bool installed;
        bool inPlayerFolder;
    } cases[] = {
        {"build folder", false, false},
        {"installed where the player cannot write", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fakes = {};
        QDir(playerFolder()).removeRecursively();
        if (c.installed)
            markInstalled();
        setDataFolderWritable(!c.installed);
        QTemporaryDir elsewhere;
        const QString moved = elsewhere.path() + QStringLiteral("/ゲーム 移動後");
        {
            WithoutFileAccessOverride asAPlayer;
            startGame();
            // The window stays open across the move, so a path worked out at its start would now
            // be stale.
            ASSERT_TRUE(QDir().rename(folder.path(), moved));
            // Stands for the system naming the program at its new place.
            runningProgram = moved + QStringLiteral("/zumonappa");
            fakes.fileDialog.answer = song;
            form->chooseSongAction()->trigger();
            dealStage(6);
            fakes.boxes.answers = {BoxButton::Yes};
            EXPECT_TRUE(form->widget().close()) << boxTexts().join(u'\n').toStdString();
        }
        const QString records = c.inPlayerFolder ? playerFolder() : moved + QStringLiteral("/data");
        EXPECT_EQ(contentOf(records + QStringLiteral("/record.dat")), encodeSavedStage(6));
        EXPECT_EQ(contentOf(records + QStringLiteral("/record.txt")), QFile::encodeName(song) + "\r\n");
        // The one box is the question on closing.
        EXPECT_EQ(fakes.boxes.shown.size(), 1u) << boxTexts().join(u'\n').toStdString();
        EXPECT_FALSE(QDir(folder.path()).exists()) << "nothing is made where the folder was";

        form.reset();
        // The folder has to be back before the lines below, which work on programFolder(), and
        // writable before the files in it can be removed.
        ASSERT_TRUE(QDir().rename(moved, folder.path()));
        runningProgram = programFolder() + QStringLiteral("zumonappa");
        setDataFolderWritable(true);
        removeDataFile(kInstalledMarker);
        removeDataFile(QStringLiteral("record.dat"));
        removeDataFile(QStringLiteral("record.txt"));
    }
}

// The XDG rules: a relative XDG_DATA_HOME is ignored, so the records never
// depend on the folder the game was started from.
TEST_F(RecordFolderTest, ARelativeXdgDataHomeCountsAsUnset)
{
    QTemporaryDir home;
    const ScopedEnvironment homeFolder("HOME", QFile::encodeName(home.path()));
    // Takes the place of the fixture's value while this test runs.
    const ScopedEnvironment relative("XDG_DATA_HOME", "relative/share");
    markInstalled();
    setDataFolderWritable(false);
    {
        WithoutFileAccessOverride asAPlayer;
        playAndSave(5);
    }
    // With the variable ignored, the default .local/share below HOME applies, which is why HOME
    // points at a temporary folder.
    EXPECT_EQ(contentOf(home.path() + QStringLiteral("/.local/share/") + kApplicationId + QStringLiteral("/record.dat")),
              encodeSavedStage(5));
    EXPECT_FALSE(QDir(QStringLiteral("relative")).exists()) << "a folder made below the current one";
}
