/*
 * Checks the words that Qt itself adds to the file dialog and to a line edit's menu, with the
 * Japanese catalogue installed and without it. The dialog is modal, so each helper queues a timer
 * first; it fires inside the dialog's own event loop, notes what is shown and rejects the dialog,
 * which lets openFile() return. A test must install its translations before it calls a helper,
 * because the widgets take their words as they are built. TearDown then removes the translators
 * and resets the default locale for the next test.
 */
#include "FileDialog.h"
#include "QtTranslations.h"
#include "TestMedia.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <gtest/gtest.h>
#include <memory>

namespace {

// What the open-file dialog showed.
struct DialogWords {
    QString title;
    QStringList buttons;
    QStringList labels;
    QString fileType;
};

// The song dialog's detail view: each row's size, type and date by its name
// ("72 バイト | MIDI オーディオ | ..."), and the columns that are cut off.
struct DetailView {
    // Stays false when the rows do not arrive in time or no tree view is found.
    bool complete = false;
    QMap<QString, std::string> rows;
    QStringList cutColumns;
};

class QtTranslationsTest : public testing::Test {
protected:
    // The file dialog keeps its columns' widths in Qt's settings: each test
    // starts with none.
    void SetUp() override
    {
        ASSERT_TRUE(settings_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
    }

    void TearDown() override
    {
        // The translators are looked up as children of the application, the same place where a
        // test checks that none is left. findChildren() returns a list of its own, so deleting
        // them in the loop does not disturb it.
        for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        QLocale::setDefault(QLocale::system());
    }

    QTemporaryDir settings_;

    // Opens the game's file dialog, notes its words and cancels it.
    static DialogWords songDialogWords()
    {
        DialogWords words;
        // The lambda may hold a reference to the local words because openFile() returns only after
        // the dialog has closed.
        QTimer::singleShot(0, [&words] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            words.title = dialog->windowTitle();
            for (QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons())
                words.buttons << button->text();
            for (QLabel* label : dialog->findChildren<QLabel*>()) {
                // The dialog may keep labels that are hidden or blank; only those the player could
                // read count.
                if (label->isVisibleTo(dialog) && !label->text().isEmpty())
                    words.labels << label->text();
            }
            // This is the object name that Qt's own widget dialog gives its file type box, so the
            // lookup depends on that dialog being used and not a native one.
            words.fileType = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentText();
            dialog->reject();
        });
        QtFileDialog fileDialog;
        EXPECT_EQ(fileDialog.openFile({QStringLiteral("Midiファイル"), QStringLiteral("*.mid"), QString()}), std::nullopt);
        return words;
    }

    // Opens the song dialog on the folder of 'file', waits until its rows
    // are complete, notes them and cancels it.
    static DetailView songDialogDetails(const QString& file, int rows)
    {
        DetailView details;
        QTimer::singleShot(0, [&details, rows] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* view = dialog ? dialog->findChild<QTreeView*>() : nullptr;
            if (!view)
                return;
            const auto rowTexts = [view](int row) {
                QStringList texts;
                // The columns are name, size, type and date, in this order.
                for (int column = 0; column < 4; ++column)
                    texts << view->model()->index(row, column, view->rootIndex()).data().toString();
                return texts;
            };
            // The folder is read in the background, each row's type after its name.
            details.complete = QTest::qWaitFor([&] {
                const int count = view->model()->rowCount(view->rootIndex());
                for (int row = 0; row < count; ++row) {
                    // The type tells whether a row is ready; the size could not, since a folder
                    // has none.
                    if (rowTexts(row).at(2).isEmpty())
                        return false;
                }
                // Without the exact count a listing that is only half read would pass as complete,
                // as long as the rows in it had their types.
                return count == rows;
            });
            QTest::qWait(50);  // the header resizes once the rows are in
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
                const QStringList texts = rowTexts(row);
                details.rows[texts.first()] = texts.mid(1).join(QStringLiteral(" | ")).toStdString();
            }
            for (int column = 1; column < 4; ++column) {
                // sizeHintForColumn() is protected in QTreeView but public in QAbstractItemView,
                // so the cast makes the call possible; being virtual, it still runs the tree
                // view's version. The name column is left out of the check.
                if (view->header()->sectionSize(column) < static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column))
                    details.cutColumns << view->model()->headerData(column, Qt::Horizontal).toString();
            }
            // Columns can each be wide enough and still not fit the view together, which the
            // scroll bar gives away.
            if (view->horizontalScrollBar()->isVisible())
                details.cutColumns << QStringLiteral("(the view scrolls sideways)");
            dialog->reject();
        });
        QtFileDialog fileDialog;
        EXPECT_EQ(fileDialog.openFile({QStringLiteral("Midiファイル"), QStringLiteral("*.mid"), file}), std::nullopt);
        return details;
    }

    static QStringList lineEditMenuWords()
    {
        QLineEdit edit;
        // The caller owns the menu that createStandardContextMenu() returns. Its action texts
        // carry the shortcut after a tab, as in "&Copy\tCtrl+C".
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList words;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator())
                words << action->text();
        }
        return words;
    }
};

TEST_F(QtTranslationsTest, QtsOwnWordsAreJapanese)
{
    ASSERT_TRUE(installQtTranslations(QStringLiteral("ja")));
    const DialogWords words = songDialogWords();
    EXPECT_EQ(words.title, QStringLiteral("開く"));
    EXPECT_EQ(words.buttons, (QStringList{QStringLiteral("開く(&O)"), QStringLiteral("キャンセル")}));
    EXPECT_TRUE(words.labels.contains(QStringLiteral("ファイル名(&N):"))) << words.labels.join(u' ').toStdString();
    EXPECT_TRUE(words.labels.contains(QStringLiteral("ファイルの種類:")));
    EXPECT_EQ(words.fileType, QStringLiteral("Midiファイル")) << "the game's own words stay";
    const QStringList menu = lineEditMenuWords();
    EXPECT_TRUE(menu.contains(QStringLiteral("コピー(&C)\tCtrl+C"))) << menu.join(u' ').toStdString();
    EXPECT_TRUE(menu.contains(QStringLiteral("貼り付け(&P)\tCtrl+V")));
}

// The tests run under the C locale (see CMakeLists.txt), where Qt's own
// sizes, dates and file types are English.
TEST_F(QtTranslationsTest, TheSongDialogsColumnsAreJapaneseAndFit)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The subfolder gives the view a second kind of row, hence the two rows awaited below.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("曲")));
    const QString song = folder.filePath(QStringLiteral("song.mid"));
    // The MIDI header chunk takes 14 bytes, and 14 + 58 = 72.
    ASSERT_TRUE(writeBytes(song, midiHeader(1) + QByteArray(58, '\0')));  // 72 bytes
    QFile file(song);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Set after the content is written, since writing would move the time again; setFileTime()
    // needs the file open.
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 3, 4), QTime(5, 6)), QFileDevice::FileModificationTime));
    file.close();

    ASSERT_TRUE(installQtTranslations(QStringLiteral("ja")));
    const DetailView details = songDialogDetails(song, 2);
    ASSERT_TRUE(details.complete) << "the folder was not read";
    EXPECT_EQ(details.rows.value(QStringLiteral("song.mid")), "72 バイト | MIDI オーディオ | 2026/03/04 5:06");
    const std::string subfolder = details.rows.value(QStringLiteral("曲"));
    // rfind() from position 0 tests for a prefix. The empty size leaves the text starting with the
    // separator, and the date is not compared because the folder was made just now.
    EXPECT_EQ(subfolder.rfind(" | フォルダ | ", 0), 0u) << subfolder << ": no size, the folder word, then its date";
    EXPECT_TRUE(details.cutColumns.isEmpty()) << details.cutColumns.join(u' ').toStdString();
}

TEST_F(QtTranslationsTest, WithoutTheCatalogueQtStaysInEnglish)
{
    const QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    // Two ways to have no catalogue: a folder without one, and a language that has none. Both must
    // report failure.
    EXPECT_FALSE(installQtTranslations(QStringLiteral("ja"), empty.path()));
    EXPECT_FALSE(installQtTranslations(QStringLiteral("xx")));
    EXPECT_TRUE(qApp->findChildren<QTranslator*>().isEmpty()) << "nothing is left installed";
    const DialogWords words = songDialogWords();
    EXPECT_EQ(words.title, QStringLiteral("Open"));
    EXPECT_EQ(words.buttons, (QStringList{QStringLiteral("&Open"), QStringLiteral("Cancel")}));
    EXPECT_EQ(words.fileType, QStringLiteral("Midiファイル"));
    EXPECT_TRUE(lineEditMenuWords().contains(QStringLiteral("&Copy\tCtrl+C")));
}

} // namespace
