#pragma once

#include <fluidsynth/types.h>

#include <QByteArray>
#include <atomic>

// Bounds what FluidSynth reads of SoundFont files: every read goes through
// these callbacks, counted against a limit and stopped at once when
// cancelled, so neither a huge font nor an exit waits on a load. Reads are
// served only on a thread inside a Scope: a sample load anywhere else (the
// audio thread meeting a preset nobody pinned) is refused rather than
// stalling the mix.
class SoundFontReads {
public:
    // 'limit' bytes may be read in all; each stored byte counts 'weight'
    // times (compressed samples take several times their size once decoded).
    explicit SoundFontReads(qint64 limit) : limit_(limit) {}
    SoundFontReads(const SoundFontReads&) = delete;
    SoundFontReads& operator=(const SoundFontReads&) = delete;

    void setWeight(int weight) { weight_ = weight; }
    // Starts counting afresh from 'bytes' (what stays loaded).
    void setCounted(qint64 bytes) { counted_ = bytes; }
    qint64 counted() const { return counted_; }
    // Every read from now on fails; from any thread.
    void cancel() { cancelled_ = true; }
    bool isCancelled() const { return cancelled_; }

    // Serves FluidSynth's reads on this thread while it lives.
    class Scope {
    public:
        explicit Scope(SoundFontReads& reads);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    // A SoundFont loader of the given settings reading through this class,
    // and the name to load a font file by through it.
    static fluid_sfloader_t* newLoader(fluid_settings_t* settings);
    static QByteArray loaderName(const QByteArray& path);

private:
    bool take(qint64 bytes);

    static void* open(const char* name);
    static int read(void* buffer, fluid_long_long_t count, void* handle);
    static int seek(void* handle, fluid_long_long_t offset, int origin);
    static fluid_long_long_t tell(void* handle);
    static int close(void* handle);

    const qint64 limit_;
    std::atomic<int> weight_{1};
    std::atomic<qint64> counted_{0};
    std::atomic<bool> cancelled_{false};
};
