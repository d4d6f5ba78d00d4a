#pragma once

#include <QByteArray>

#include <sys/stat.h>

// The folder a record lies in, held open while a record is saved: every name
// is looked up in this same folder, even if its path changes meanwhile.
class RecordFolder {
public:
    explicit RecordFolder(const QByteArray& path);
    ~RecordFolder();
    RecordFolder(const RecordFolder&) = delete;
    RecordFolder& operator=(const RecordFolder&) = delete;

    bool isOpen() const { return descriptor_ >= 0; }
    // For the *at calls; it names the folder, it cannot list or sync it.
    int descriptor() const { return descriptor_; }
    // The folder opened for listing or syncing (the caller closes it); -1
    // when it cannot be.
    int openForReading() const;
    // What 'name' is, a link taken as a link. False when there is nothing.
    bool look(const QByteArray& name, struct stat& status) const;
    // Whether 'name' still names the file open as 'descriptor'.
    bool names(const QByteArray& name, int descriptor) const;

private:
    int descriptor_;
};

bool isRegularFile(const struct stat& status);
