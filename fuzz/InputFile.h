#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

// Writes the fuzzer's input to a file of the given name in a folder of the
// process's own and returns its path: the input then goes through the same
// file-opening path as in the game, not only through the decoder.
QString writeInputFile(const uint8_t* data, size_t size, const QString& name);
