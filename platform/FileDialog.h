#pragma once

#include <QString>
#include <optional>

struct OpenFileRequest {
    QString filterName;     // shown to the player, e.g. a file type's name
    QString filterPattern;  // e.g. "*.mid"
    QString initialFile;    // preselected name, empty for none
};

// The open-file dialog. A typed name of a file that does not exist is
// accepted; nullopt means the player cancelled.
class FileDialog {
public:
    virtual ~FileDialog() = default;
    virtual std::optional<QString> openFile(const OpenFileRequest& request) = 0;
};

class QtFileDialog : public FileDialog {
public:
    std::optional<QString> openFile(const OpenFileRequest& request) override;
};
