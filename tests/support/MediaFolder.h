#pragma once

#include "TestMedia.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// A temporary folder for the media files a test writes.
class MediaFolder {
public:
    QString filePath(const QString& name) const { return folder_.filePath(name); }

    // The written file's path; a failed write fails the test.
    QString write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = filePath(name);
        EXPECT_TRUE(writeBytes(path, bytes)) << path.toStdString();
        return path;
    }

private:
    QTemporaryDir folder_;
};
