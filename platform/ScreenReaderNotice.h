#pragma once

#include <QString>
#include <QWidget>

// A message for a screen reader, spoken as soon as it is given wherever the
// keyboard focus is. It takes no room and draws nothing; a screen reader
// sees a notification named by the message and speaks it each time it is
// shown. (Qt 6.4 tells a screen reader a changed name or description
// in a form Orca cannot speak, and Orca speaks only the object that takes
// the focus: a notification is what it speaks without either.)
class ScreenReaderNotice : public QWidget {
    Q_OBJECT

public:
    explicit ScreenReaderNotice(QWidget* parent);

    // Shown again even when the message is the same, so it is spoken again.
    void say(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};
