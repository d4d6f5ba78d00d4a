#pragma once

#include <QString>
#include <stdexcept>

// A failure with a message for the player. Handlers let it end them; the
// event dispatch catches it and shows it in the error box.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};
