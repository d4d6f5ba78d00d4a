#pragma once

#include <QString>

// True when 'path' names a regular file laid out as a shared object of this
// machine's kind whose every loadable segment lies within the file. The
// dynamic loader trusts the file it is given: it maps the segments without
// holding them to the file's size, so a truncated object faults (SIGBUS) at
// the first touch past its end, and it opens a FIFO and waits on it for good.
// The open here never waits, and the file is read no further than its header
// and segment table.
bool isLoadableModuleFile(const QString& path);
