#pragma once

#include <QString>
#include <vector>

// Writes mono 16-bit PCM. Samples are scaled so the loudest one sits at
// `peakDbfs` (below full scale, so nothing clips). Throws on an I/O failure.
void writeWav16(const std::vector<float>& samples, int sampleRate, double peakDbfs, const QString& path);
