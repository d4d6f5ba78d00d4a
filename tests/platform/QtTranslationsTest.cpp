#include "FileDialog.h"
#include "QtTranslations.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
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

class QtTranslationsTest : public testing::Test {
protected:
    void TearDown() override
    {
        for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }

    // Opens the game's file dialog, notes its words and cancels it.
    static DialogWords songDialogWords()
    {
        DialogWords words;
        QTimer::singleShot(0, [&words] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            words.title = dialog->windowTitle();
            for (QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons())
                words.buttons << button->text();
            for (QLabel* label : dialog->findChildren<QLabel*>()) {
                if (label->isVisibleTo(dialog) && !label->text().isEmpty())
                    words.labels << label->text();
            }
            words.fileType = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentText();
            dialog->reject();
        });
        QtFileDialog fileDialog;
        EXPECT_EQ(fileDialog.openFile({QStringLiteral("Midiファイル"), QStringLiteral("*.mid"), QString()}), std::nullopt);
        return words;
    }

    static QStringList lineEditMenuWords()
    {
        QLineEdit edit;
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

TEST_F(QtTranslationsTest, WithoutTheCatalogueQtStaysInEnglish)
{
    const QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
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
