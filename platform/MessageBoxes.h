#pragma once

#include <QString>
#include <vector>

class QWidget;

enum class BoxIcon { Stop, Question, Warning };
enum class BoxButton { Ok, Yes, No, Cancel };

struct BoxButtonSpec {
    BoxButton button;
    QString caption;
};

// Everything a modal message box shows and how it answers Esc.
struct MessageBoxRequest {
    QString text;
    QString caption;
    BoxIcon icon = BoxIcon::Stop;
    std::vector<BoxButtonSpec> buttons;
    BoxButton defaultButton = BoxButton::Ok;
    BoxButton escapeButton = BoxButton::Ok;
};

// Modal message boxes: the program shows every box through this, so tests can
// read the boxes and answer them from a script.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual BoxButton show(const MessageBoxRequest& request) = 0;
};

// Qt message boxes over the active window; timers keep running meanwhile.
class QtMessageBoxes : public MessageBoxes {
public:
    BoxButton show(const MessageBoxRequest& request) override;
};
