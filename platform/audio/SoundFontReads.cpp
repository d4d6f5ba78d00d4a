#include "audio/SoundFontReads.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads go in pieces of this size, so a cancel stops even a single read of a
// huge sample chunk within a few milliseconds.
constexpr fluid_long_long_t kPieceBytes = 1024 * 1024;

thread_local SoundFontReads* servedHere = nullptr;

// FluidSynth tries its own loader after one that failed: it is handed names
// only this class opens, so a refused font is not then loaded unbounded.
constexpr char kNamePrefix[] = "counted-soundfont:";

struct OpenFile {
    std::FILE* file;
    SoundFontReads* reads;
};

}  // namespace

SoundFontReads::Scope::Scope(SoundFontReads& reads)
{
    servedHere = &reads;
}

SoundFontReads::Scope::~Scope()
{
    servedHere = nullptr;
}

fluid_sfloader_t* SoundFontReads::newLoader(fluid_settings_t* settings)
{
    fluid_sfloader_t* loader = new_fluid_defsfloader(settings);
    if (loader != nullptr)
        fluid_sfloader_set_callbacks(loader, &open, &read, &seek, &tell, &close);
    return loader;
}

bool SoundFontReads::take(qint64 bytes)
{
    const qint64 weighted = bytes * weight_;
    if (cancelled_ || counted_ + weighted > limit_)
        return false;
    counted_ += weighted;
    return true;
}

QByteArray SoundFontReads::loaderName(const QByteArray& path)
{
    return kNamePrefix + path;
}

void* SoundFontReads::open(const char* name)
{
    const size_t prefixLength = sizeof(kNamePrefix) - 1;
    if (servedHere == nullptr || servedHere->isCancelled() || std::strncmp(name, kNamePrefix, prefixLength) != 0)
        return nullptr;
    const char* path = name + prefixLength;
    // Only a regular file: a FIFO would block the open, a device never end.
    const int descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat status {};
    if (descriptor < 0)
        return nullptr;
    std::FILE* file = nullptr;
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || !(file = fdopen(descriptor, "rb"))) {
        ::close(descriptor);
        return nullptr;
    }
    return new OpenFile{file, servedHere};
}

// The whole read is counted before any of it is made: a sample beyond the
// limit is refused before its memory is touched.
int SoundFontReads::read(void* buffer, fluid_long_long_t count, void* handle)
{
    auto& open = *static_cast<OpenFile*>(handle);
    if (!open.reads->take(count))
        return FLUID_FAILED;
    auto* into = static_cast<char*>(buffer);
    for (fluid_long_long_t done = 0; done < count;) {
        const fluid_long_long_t piece = std::min(kPieceBytes, count - done);
        if (open.reads->isCancelled() || std::fread(into + done, 1, size_t(piece), open.file) != size_t(piece))
            return FLUID_FAILED;
        done += piece;
    }
    return FLUID_OK;
}

int SoundFontReads::seek(void* handle, fluid_long_long_t offset, int origin)
{
    auto& open = *static_cast<OpenFile*>(handle);
    return fseeko(open.file, off_t(offset), origin) == 0 ? FLUID_OK : FLUID_FAILED;
}

fluid_long_long_t SoundFontReads::tell(void* handle)
{
    return ftello(static_cast<OpenFile*>(handle)->file);
}

int SoundFontReads::close(void* handle)
{
    auto* open = static_cast<OpenFile*>(handle);
    const int closed = std::fclose(open->file);
    delete open;
    return closed == 0 ? FLUID_OK : FLUID_FAILED;
}
