// Any bytes as the saved-stage file.
#include "SavedStageRecord.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kHighestStage = 9;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    const std::optional<int> stage = decodeSavedStage(bytes, kHighestStage);
    // A stage the board cannot deal must never come out.
    if (stage && (*stage < 1 || *stage > kHighestStage))
        std::abort();
    if (stage && size < 4)
        std::abort();
    return 0;
}
