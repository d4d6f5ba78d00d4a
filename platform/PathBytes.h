#pragma once

#include <QByteArray>
#include <QString>

// A file path is the system's own bytes, which need not be valid UTF-8. These
// two carry any path through a QString and back unchanged: a byte that is
// not part of valid UTF-8 becomes the lone surrogate U+DC80..U+DCFF, which
// valid UTF-8 never decodes to.
QString pathFromBytes(const QByteArray& bytes);
QByteArray bytesOfPath(const QString& path);
