// Any bytes as the saved-stage file, read through the game's record reader.
#include "InputFile.h"
#include "SavedStageFile.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kHighestStage = 9;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<int> stage =
        readSavedStage(writeInputFile(data, size, QStringLiteral("record.dat")), kHighestStage);
    // A stage the board cannot deal must never come out.
    if (stage && (*stage < 1 || *stage > kHighestStage))
        std::abort();
    if (stage && size < 4)
        std::abort();
    return 0;
}
