#pragma once

#include "audio/PeakLimiter.h"
#include "audio/SongPlayer.h"
#include "audio/SoundFontReads.h"

#include <fluidsynth/types.h>

#include <QByteArray>
#include <QString>
#include <memory>
#include <mutex>
#include <vector>

class AudioOutput;
class SerialWorker;
class SoundFontSynth;

// Plays MIDI songs with FluidSynth's player, rendered into the mixer's music
// hook so songs and effect sounds share the one audio output.
//
// The slow work runs on the loader, never on the calling thread: the
// SoundFont loads there once a song is expected (prepare()) or opened, never
// before, and a song's file is checked, read and parsed there, so open()
// touches no file. The exit stops a load under way rather than waiting for
// it. A song still loading counts as stopped, or as playing once asked to
// play, and starts when it is in. A file that turns out to be no song fails
// the open after all; a song whose events turn out unreadable stays silent.
// The output, and a loader given,
// must outlive this.
class FluidSynthPlayer : public SongPlayer {
public:
    // With a loader of its own.
    explicit FluidSynthPlayer(AudioOutput& output);
    // Loads on the given loader, after the jobs already posted there.
    FluidSynthPlayer(AudioOutput& output, SerialWorker& loader);
    ~FluidSynthPlayer() override;
    FluidSynthPlayer(const FluidSynthPlayer&) = delete;
    FluidSynthPlayer& operator=(const FluidSynthPlayer&) = delete;

    void prepare() override;
    bool open(const QString& path) override;
    bool openFailed() const override;
    void play() override;
    void stop() override;
    void seekToStart() override;
    bool isPlaying() const override;
    void close() override;

private:
    struct PlayerDeleter { void operator()(fluid_player_t* player) const; };
    using PlayerPtr = std::unique_ptr<fluid_player_t, PlayerDeleter>;
    enum class SoundFont { NotWanted, Loading, Loaded, Missing };
    // A note event of the song's first tick, held back by the load.
    struct Note {
        int type;
        int channel;
        int key;
        int velocity;
    };
    struct LoadedSong {
        PlayerPtr player;
        std::vector<Note> firstNotes;
    };
    // Where the load's playback callback sends the first tick's events.
    struct FirstTick {
        fluid_synth_t* synth;
        std::vector<Note>* notes;
    };

    FluidSynthPlayer(AudioOutput& output, std::unique_ptr<SerialWorker> ownLoader, SerialWorker* loader);

    // Starts the SoundFont's load unless it has started; from the caller's thread.
    void startLoadingSoundFont();
    // On the loader.
    void loadSoundFont(const QString& path, int sampleRate);
    void failOpen();
    void loadSong(const QString& path, unsigned generation);
    static LoadedSong loadedSong(fluid_synth_t* synth, const QByteArray& bytes);
    static int holdBackNotes(void* firstTick, fluid_midi_event_t* event);
    void dispose(fluid_player_t* player);

    // With mutex_ held.
    fluid_synth_t* synth() const;
    bool isCurrent(unsigned generation) const { return generation == generation_; }
    void startPlayer();
    void holdOutput();
    void releaseOutput();

    void render(short* frames, int count);
    static void renderHook(void* self, unsigned char* stream, int bytes);

    AudioOutput& output_;
    std::unique_ptr<SerialWorker> ownLoader_;
    SerialWorker& loader_;
    std::mutex startMutex_;  // one start of the SoundFont's load at a time
    bool hooked_ = false;

    // What the SoundFont's loads may read; cancelled at the exit.
    SoundFontReads reads_;

    // Shared with the loader and with the audio thread's hook.
    mutable std::mutex mutex_;
    std::unique_ptr<SoundFontSynth> font_;  // once the SoundFont is in
    SoundFont soundFont_ = SoundFont::NotWanted;
    // The loader works with the synth outside the lock, parsing or deleting
    // a song, while no song is loaded; the hook renders silence meanwhile.
    bool synthLent_ = false;
    PlayerPtr player_;
    std::vector<Note> firstNotes_;  // until the first play sends them
    // Counts opens and closes: a load for an earlier open is dropped.
    unsigned generation_ = 0;
    bool loading_ = false;
    bool openFailed_ = false;
    bool playing_ = false;
    // Set from a play request until the next rendered block: until then the
    // player still shows the position it had before.
    bool startPending_ = false;
    // Frames rendered since the last voice ended while stopped.
    int tailFrames_ = 0;
    bool holdingOutput_ = false;
    PeakLimiter limiter_;
    std::vector<float> block_;  // the hook's synthesiser output
};
