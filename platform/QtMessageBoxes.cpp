/*
 * Turns a request into a QMessageBox, runs it and translates the clicked button back into the
 * program's own answer. Qt reports the click as a button pointer, so show() keeps each button it
 * adds beside the BoxButton it stands for.
 */
#include "MessageBoxes.h"

#include "ModalDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon qtIcon(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::Stop: return QMessageBox::Critical;
    case BoxIcon::Question: return QMessageBox::Question;
    case BoxIcon::Warning: return QMessageBox::Warning;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton qtButton(BoxButton button)
{
    switch (button) {
    case BoxButton::Ok: return QMessageBox::Ok;
    case BoxButton::Yes: return QMessageBox::Yes;
    case BoxButton::No: return QMessageBox::No;
    case BoxButton::Cancel: return QMessageBox::Cancel;
    }
    return QMessageBox::NoButton;
}

} // namespace

BoxButton QtMessageBoxes::show(const MessageBoxRequest& request)
{
    // A carriage return alone breaks the line, as the program's texts expect.
    QString text = request.text;
    // Pairs go first; otherwise each "\r\n" would become two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QMessageBox box(qtIcon(request.icon), request.caption, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Without this Qt guesses the format, and text that looks like HTML would be drawn as markup.
    box.setTextFormat(Qt::PlainText);
    std::vector<std::pair<QAbstractButton*, BoxButton>> answers;
    for (const BoxButtonSpec& spec : request.buttons) {
        QPushButton* button = box.addButton(qtButton(spec.button));
        button->setText(spec.caption);
        button->setIcon(QIcon());  // the captions alone, as the program defines them
        answers.emplace_back(button, spec.button);
        if (spec.button == request.defaultButton)
            box.setDefaultButton(button);
        if (spec.button == request.escapeButton)
            box.setEscapeButton(button);
    }
    execReturningFocus(box);
    for (const auto& [button, answer] : answers) {
        if (box.clickedButton() == button)
            return answer;
    }
    // Reached when none of the added buttons counts as clicked; the escape answer then stands,
    // even if the request listed no such button.
    return request.escapeButton;
}
