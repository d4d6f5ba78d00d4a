#pragma once

#include "MessageBoxes.h"

#include <vector>

// Answers every box with OK and keeps what was asked, in order.
class RecordingMessageBoxes : public MessageBoxes {
public:
    std::vector<MessageBoxRequest> shown;

    BoxButton show(const MessageBoxRequest& request) override
    {
        shown.push_back(request);
        return BoxButton::Ok;
    }
};
