#pragma once

#include <QByteArray>
#include <QString>

// What a test sees at a path: the file's bytes, "(directory)", or "(none)"
// when there is nothing it can read.
QByteArray contentOf(const QString& path);
