#include "audio/FluidSynthPlayer.h"

#include "audio/MidiFileCheck.h"
#include "audio/SerialWorker.h"
#include "audio/SoundFontLocator.h"
#include "audio/SoundFontSynth.h"
#include "FileAccess.h"

#include <fluidsynth.h>

#include <algorithm>
#include <array>

namespace {

// Long enough for the reverb to die away after the last voice; after that a
// stopped song is not rendered at all.
constexpr int kTailFrames = SongOutput::kSampleRate;
// One block of the synthesiser: enough for the player to read its song.
constexpr int kProbeFrames = 64;
// MIDI's note messages, as FluidSynth's events give their type.
constexpr int kNoteOff = 0x80;
constexpr int kNoteOn = 0x90;

// The whole file, or nothing when it is no song the player can load: not a
// regular file, larger than the largest song, or not laid out as a song.
QByteArray readSong(const QString& path)
{
    const QByteArray song = readWholeFile(path, kLargestSongBytes);
    return hasPlayableMidiLayout(song) ? song : QByteArray();
}

}  // namespace

void FluidSynthPlayer::PlayerDeleter::operator()(fluid_player_t* player) const
{
    delete_fluid_player(player);
}

FluidSynthPlayer::State::State() : reads(SoundFontSynth::kMostSampleBytes) {}

FluidSynthPlayer::State::~State() = default;

FluidSynthPlayer::FluidSynthPlayer(SongOutput& output, SerialWorker* loader)
    : output_(output),
      ownLoader_(loader ? nullptr : std::make_unique<SerialWorker>()),
      loader_(loader ? *loader : *ownLoader_),
      state_(std::make_shared<State>())
{
}

// A SoundFont still loading gives up at its next read; a job stuck in a read
// keeps the state it works on, and the loader lets it finish on its own.
FluidSynthPlayer::~FluidSynthPlayer()
{
    state_->reads.cancel();
    close();
    output_.setSong(nullptr);
}

// The song's file is checked, read and parsed on the loader alone: on a
// stalled disk, only the song waits.
bool FluidSynthPlayer::open(const QString& path)
{
    close();
    prepare();
    unsigned generation = 0;
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        if (state_->fontMissing)
            return false;
        generation = ++state_->generation;
        state_->loading = true;
        state_->playing = false;
        state_->startPending = false;
    }
    loader_.post([state = state_, path, generation] { loadSong(state, path, generation); });
    return true;
}

bool FluidSynthPlayer::openFailed() const
{
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->openFailed;
}

void FluidSynthPlayer::play()
{
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        if (!state_->loading && !state_->player)
            return;
        if (state_->player)
            state_->startPlayer();
        state_->playing = true;
        state_->tailFrames = 0;
    }
    output_.wake();
}

void FluidSynthPlayer::stop()
{
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->stopPlayer(false);
}

void FluidSynthPlayer::seekToStart()
{
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->stopPlayer(true);
}

// The player's own status stays "playing" through the release tail, seconds
// after the last event; the song's end is its tick passing the last one.
bool FluidSynthPlayer::isPlaying() const
{
    std::lock_guard<std::mutex> lock(state_->mutex);
    if (state_->loading)
        return state_->playing;
    fluid_player_t* const player = state_->player.get();
    if (!player || !state_->playing)
        return false;
    return state_->startPending || fluid_player_get_current_tick(player) < fluid_player_get_total_ticks(player);
}

// Silent at once; the player itself is deleted on the loader, which may take
// a while for a large song.
void FluidSynthPlayer::close()
{
    PlayerPtr closed;
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        ++state_->generation;
        state_->loading = false;
        state_->openFailed = false;
        state_->playing = false;
        state_->startPending = false;
        if (state_->player) {
            fluid_player_stop(state_->player.get());
            fluid_synth_all_sounds_off(state_->synth(), -1);
            closed = std::move(state_->player);
        }
        state_->firstNotes.clear();
        state_->tailFrames = kTailFrames;
    }
    if (closed)
        loader_.post([state = state_, player = closed.release()] { dispose(state, player); });
}

// The font is looked up on the loader too: a stat on a stalled disk holds up
// the song alone.
void FluidSynthPlayer::prepare()
{
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        if (state_->fontWanted)
            return;
        state_->fontWanted = true;
        state_->fontMissing = !output_.hasDevice();
        if (state_->fontMissing)
            return;
    }
    output_.setSong(this);
    loader_.post([state = state_] { findAndLoadSoundFont(state); });
}

void FluidSynthPlayer::findAndLoadSoundFont(const SharedState& state)
{
    const QString path = findSoundFont();
    std::unique_ptr<SoundFontSynth> font =
        path.isEmpty() ? nullptr : SoundFontSynth::load(path, state->reads);
    std::lock_guard<std::mutex> lock(state->mutex);
    state->fontMissing = !font;
    state->font = std::move(font);
}

// Called with the lock held, for the song being opened.
void FluidSynthPlayer::State::failOpen()
{
    openFailed = true;
    loading = false;
    playing = false;
}

void FluidSynthPlayer::loadSong(const SharedState& state, const QString& path, unsigned generation)
{
    SoundFontSynth* font = nullptr;
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        if (!state->isCurrent(generation))
            return;
        // A font that would not load leaves no way to play: as with no
        // SoundFont, the open has failed.
        if (!state->font) {
            state->failOpen();
            return;
        }
        font = state->font.get();
    }
    const QByteArray bytes = readSong(path);
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        if (!state->isCurrent(generation))
            return;
        if (bytes.isEmpty()) {
            state->failOpen();
            return;
        }
        state->synthLent = true;
    }
    // A song whose samples would not fit is refused, as with no SoundFont.
    LoadedSong song = font->pinPresetsOf(bytes) ? loadedSong(font->synth(), bytes) : LoadedSong{};

    std::unique_lock<std::mutex> lock(state->mutex);
    if (song.player && state->isCurrent(generation)) {
        state->player = std::move(song.player);
        state->firstNotes = std::move(song.firstNotes);
        state->atStart = true;
        state->synthLent = false;
        state->loading = false;
        // A play asked for while loading starts now; the output is awake for it.
        if (state->playing) {
            state->startPlayer();
            state->tailFrames = 0;
        }
        return;
    }
    if (state->isCurrent(generation)) {
        state->loading = false;
        state->playing = false;
    }
    lock.unlock();
    dispose(state, song.player.release());
}

// FluidSynth parses a song only when it starts playing it, inside the
// synthesiser's rendering, where it also sends the events of the song's first
// tick; it will not send those notes again from the start. So the loader renders
// one block with the song playing: the parse happens here, the first tick's
// channel settings reach the synthesiser, and its notes are held back for
// every start from the beginning to send. The player stays stopped at its start.
FluidSynthPlayer::LoadedSong FluidSynthPlayer::loadedSong(fluid_synth_t* synth, const QByteArray& bytes)
{
    LoadedSong song{PlayerPtr(new_fluid_player(synth)), {}};
    fluid_player_t* const player = song.player.get();
    if (!player || fluid_player_add_mem(player, bytes.constData(), static_cast<size_t>(bytes.size())) != FLUID_OK)
        return {};
    FirstTick firstTick{synth, &song.firstNotes};
    fluid_synth_system_reset(synth);
    fluid_player_set_playback_callback(player, &FluidSynthPlayer::holdBackNotes, &firstTick);
    if (fluid_player_play(player) != FLUID_OK)
        return {};
    std::array<short, SongOutput::kChannels * kProbeFrames> scratch{};
    const auto renderBlock = [&] { fluid_synth_write_s16(synth, kProbeFrames, scratch.data(), 0, 2, scratch.data(), 1, 2); };
    renderBlock();
    const bool parsed = fluid_player_get_status(player) == FLUID_PLAYER_PLAYING && fluid_player_get_total_ticks(player) > 0;
    // The stop takes effect in the next block, where the player forgets the
    // channels it started notes on; otherwise the first play would silence
    // them, the held-back notes with them.
    fluid_player_stop(player);
    renderBlock();
    fluid_player_set_playback_callback(player, &fluid_synth_handle_midi_event, synth);
    return parsed ? std::move(song) : LoadedSong{};
}

int FluidSynthPlayer::holdBackNotes(void* firstTick, fluid_midi_event_t* event)
{
    const auto& tick = *static_cast<FirstTick*>(firstTick);
    const int type = fluid_midi_event_get_type(event);
    if (type != kNoteOn && type != kNoteOff)
        return fluid_synth_handle_midi_event(tick.synth, event);
    tick.notes->push_back({type, fluid_midi_event_get_channel(event), fluid_midi_event_get_key(event),
                          fluid_midi_event_get_velocity(event)});
    return FLUID_OK;
}

// With the lock held. The player keeps its position when stopped.
void FluidSynthPlayer::State::stopPlayer(bool toStart)
{
    playing = false;
    startPending = false;
    if (!player)
        return;
    fluid_player_stop(player.get());
    if (toStart)
        fluid_player_seek(player.get(), 0);
    fluid_synth_all_notes_off(synth(), -1);
    atStart = atStart || toStart;
}

// With the lock held.
void FluidSynthPlayer::State::startPlayer()
{
    if (atStart) {
        for (const Note& note : firstNotes) {
            if (note.type == kNoteOn)
                fluid_synth_noteon(synth(), note.channel, note.key, note.velocity);
            else
                fluid_synth_noteoff(synth(), note.channel, note.key);
        }
        atStart = false;
    }
    fluid_player_play(player.get());
    startPending = true;
}

// Also for a song that failed to load (no player, or one never handed over).
void FluidSynthPlayer::dispose(const SharedState& state, fluid_player_t* player)
{
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->synthLent = true;
    }
    if (player != nullptr)
        delete_fluid_player(player);
    // Its samples go with it: a song opened since pins its own when it loads,
    // after this on the same loader.
    std::lock_guard<std::mutex> lock(state->mutex);
    state->font->unpinPresets();
    state->synthLent = false;
}

fluid_synth_t* FluidSynthPlayer::State::synth() const
{
    return font ? font->synth() : nullptr;
}

bool FluidSynthPlayer::render(float* stereo, int frames)
{
    State& state = *state_;
    std::lock_guard<std::mutex> lock(state.mutex);
    const bool canRender = state.font && !state.synthLent;
    const bool sounding = state.playing || (canRender && fluid_synth_get_active_voice_count(state.synth()) > 0);
    state.tailFrames = sounding ? 0 : std::min(state.tailFrames + frames, kTailFrames);
    if (!canRender || state.tailFrames >= kTailFrames) {
        std::fill_n(stereo, SongOutput::kChannels * frames, 0.0f);
        return state.playing;
    }
    fluid_synth_write_float(state.synth(), frames, stereo, 0, 2, stereo, 1, 2);
    if (state.playing)
        state.startPending = false;
    return true;
}
