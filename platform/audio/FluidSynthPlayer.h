#pragma once

#include "audio/AudioBackEnd.h"
#include "audio/SongPlayer.h"
#include "audio/SoundFontReads.h"

#include <fluidsynth/types.h>

#include <QByteArray>
#include <QString>
#include <memory>
#include <mutex>
#include <vector>

class SerialWorker;
class SoundFontSynth;

// Plays MIDI songs with FluidSynth's player, rendered into the one output
// beside the effect sounds.
//
// The slow work runs on the loader, never on the calling thread: the
// SoundFont is looked up and loaded there once a song is expected (prepare())
// or opened, and a song's file is checked, read and parsed there, so open()
// touches no file. The exit stops a load under way rather than waiting; what
// the loader's jobs touch lives as long as they do, so one stuck on a stalled
// disk holds nothing up. A song still loading counts as stopped, or as
// playing once asked to play, and starts when it is in. A file that turns
// out to be no song fails the open after all; a song whose events are
// unreadable stays silent. Every start from the beginning sounds the first
// notes. The output, and a loader given, must outlive this.
class FluidSynthPlayer : public SongPlayer, private SongSource {
public:
    // Loads on the given loader, after the jobs already posted there, or on
    // one of its own.
    explicit FluidSynthPlayer(SongOutput& output, SerialWorker* loader = nullptr);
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
    // A note event of the song's first tick, which FluidSynth sends only the
    // first time it plays a song: held back and sent by every start from the
    // beginning.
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
    // Shared with the loader's jobs and with the output's render.
    struct State {
        State();
        ~State();
        fluid_synth_t* synth() const;
        bool isCurrent(unsigned generation) const { return generation == this->generation; }
        void failOpen();
        void startPlayer();
        void stopPlayer(bool toStart);

        // What the SoundFont's loads may read; cancelled at the exit.
        SoundFontReads reads;
        mutable std::mutex mutex;
        std::unique_ptr<SoundFontSynth> font;  // once the SoundFont is in
        bool fontWanted = false;
        bool fontMissing = false;  // or no output to play it on
        // The loader works with the synth outside the lock, parsing or
        // deleting a song, while no song is loaded; render() writes silence
        // meanwhile.
        bool synthLent = false;
        PlayerPtr player;
        std::vector<Note> firstNotes;
        bool atStart = true;  // the next play starts from the beginning
        // Counts opens and closes: a load for an earlier open is dropped.
        unsigned generation = 0;
        bool loading = false;
        bool openFailed = false;
        bool playing = false;
        // Set from a play request until the next rendered block: until then
        // the player still shows the position it had before.
        bool startPending = false;
        // Frames rendered since the last voice ended while stopped.
        int tailFrames = 0;
    };
    using SharedState = std::shared_ptr<State>;

    // On the loader.
    static void findAndLoadSoundFont(const SharedState& state);
    static void loadSong(const SharedState& state, const QString& path, unsigned generation);
    static LoadedSong loadedSong(fluid_synth_t* synth, const QByteArray& bytes);
    static int holdBackNotes(void* firstTick, fluid_midi_event_t* event);
    static void dispose(const SharedState& state, fluid_player_t* player);

    bool render(float* stereo, int frames) override;

    SongOutput& output_;
    std::unique_ptr<SerialWorker> ownLoader_;
    SerialWorker& loader_;
    SharedState state_;
};
