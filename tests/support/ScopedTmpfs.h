#pragma once

#include <QString>

// A small tmpfs mounted over a folder while the object lives, for tests of a
// full disk. Mounting needs root (CAP_SYS_ADMIN); where it is not allowed,
// failure() says why and the test skips.
class ScopedTmpfs {
public:
    ScopedTmpfs(const QString& folder, qint64 bytes);
    ~ScopedTmpfs();
    ScopedTmpfs(const ScopedTmpfs&) = delete;
    ScopedTmpfs& operator=(const ScopedTmpfs&) = delete;

    bool mounted() const { return failure_.isEmpty(); }
    QString failure() const { return failure_; }

private:
    QByteArray folder_;
    QString failure_;
};

// Fills the file system holding the folder to its last byte with one file of
// the given name; false when it never ran out of space.
bool fillFileSystem(const QString& folder, const QString& fillerName);
