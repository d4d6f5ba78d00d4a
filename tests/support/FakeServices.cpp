/*
 * Stands in for the platform's dialogs and song device: each call is recorded first, then answered
 * from what the test has set.
 */
#include "FakeServices.h"

#include "ErrorBox.h"

BoxButton ScriptedMessageBoxes::show(const MessageBoxRequest& request)
{
    shown.push_back(request);
    // Runs before the answers are looked at, so the hook can still script the answer to this very
    // box.
    if (whileOpen)
        whileOpen(request);
    if (answers.empty())
        return request.defaultButton;
    const BoxButton answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<QString> ScriptedFileDialog::openFile(const OpenFileRequest& request)
{
    requests.push_back(request);
    return answer;
}

unsigned RecordingSongDevice::mciSendString(const QString& command, char* reply, unsigned length)
{
    sent.push_back(QStringLiteral("send: ") + command);
    return respond ? respond(command, reply, length) : 0;
}

unsigned RecordingSongDevice::mciExecute(const QString& command)
{
    sent.push_back(QStringLiteral("execute: ") + command);
    const unsigned code = respond ? respond(command, nullptr, 0) : 0;
    // Only mciExecute() reports a failure in a box; mciSendString() just returns the code.
    if (code != 0 && boxes)
        showStopBox(*boxes, QStringLiteral("song device"), QStringLiteral("error %1").arg(code));
    return code;
}
