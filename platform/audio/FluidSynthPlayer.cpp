#include "audio/FluidSynthPlayer.h"

#include "audio/AudioOutput.h"
#include "audio/MidiFileCheck.h"
#include "audio/SerialWorker.h"
#include "audio/SoundFontLocator.h"
#include "audio/SoundFontSynth.h"
#include "FileAccess.h"

#include <fluidsynth.h>

#include <algorithm>
#include <array>

namespace {

// FluidSynth's own default gain. A dense, loud General MIDI song comes out
// near -14 dBFS RMS, as loud as the effect sounds, its peaks just under full
// scale; five times this clipped on every beat. More gain would only have
// the limiter squeeze loud songs flat.
constexpr double kGain = 0.2;
// The rare song denser still is held under -1 dBFS instead of clipping; the
// limiter lets go over half a second, too slowly to pump with the beat.
constexpr float kCeiling = 0.891f;
constexpr float kReleaseSeconds = 0.5f;
// Long enough for the reverb to die away after the last voice; after that a
// stopped song is not rendered at all.
constexpr int kTailFrames = AudioOutput::kSampleRate;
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

FluidSynthPlayer::FluidSynthPlayer(AudioOutput& output)
    : FluidSynthPlayer(output, std::make_unique<SerialWorker>(), nullptr)
{
}

FluidSynthPlayer::FluidSynthPlayer(AudioOutput& output, SerialWorker& loader)
    : FluidSynthPlayer(output, nullptr, &loader)
{
}

FluidSynthPlayer::FluidSynthPlayer(AudioOutput& output, std::unique_ptr<SerialWorker> ownLoader, SerialWorker* loader)
    : output_(output),
      ownLoader_(std::move(ownLoader)),
      loader_(loader ? *loader : *ownLoader_),
      reads_(SoundFontSynth::kMostSampleBytes),
      limiter_(kCeiling, kReleaseSeconds, AudioOutput::kSampleRate),
      block_(static_cast<size_t>(AudioOutput::kChannels * AudioOutput::kBufferFrames))
{
}

FluidSynthPlayer::~FluidSynthPlayer()
{
    // A SoundFont still loading gives up at its next read, so the loader's
    // jobs for this player end at once before it goes.
    reads_.cancel();
    close();
    loader_.waitUntilIdle();
    if (hooked_)
        output_.setMusicHook(nullptr, nullptr);
}

void FluidSynthPlayer::prepare()
{
    startLoadingSoundFont();
}

// The song's file is checked, read and parsed on the loader alone: on a
// stalled disk, only the song waits.
bool FluidSynthPlayer::open(const QString& path)
{
    close();
    startLoadingSoundFont();
    unsigned generation = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (soundFont_ == SoundFont::Missing)
            return false;
        generation = ++generation_;
        loading_ = true;
        playing_ = false;
        startPending_ = false;
    }
    loader_.post([this, path, generation] { loadSong(path, generation); });
    return true;
}

bool FluidSynthPlayer::openFailed() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return openFailed_;
}

void FluidSynthPlayer::play()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!loading_ && !player_)
        return;
    if (player_)
        startPlayer();
    playing_ = true;
    tailFrames_ = 0;
    holdOutput();
}

void FluidSynthPlayer::stop()
{
    std::lock_guard<std::mutex> lock(mutex_);
    playing_ = false;
    startPending_ = false;
    if (!player_)
        return;
    // The player keeps its position when stopped.
    fluid_player_stop(player_.get());
    fluid_synth_all_notes_off(synth(), -1);
}

void FluidSynthPlayer::seekToStart()
{
    std::lock_guard<std::mutex> lock(mutex_);
    playing_ = false;
    startPending_ = false;
    if (!player_)
        return;
    fluid_player_stop(player_.get());
    fluid_player_seek(player_.get(), 0);
    fluid_synth_all_notes_off(synth(), -1);
}

// The player's own status stays "playing" through the release tail, seconds
// after the last event; the song's end is its tick passing the last one.
bool FluidSynthPlayer::isPlaying() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (loading_)
        return playing_;
    if (!player_ || !playing_)
        return false;
    return startPending_
        || fluid_player_get_current_tick(player_.get()) < fluid_player_get_total_ticks(player_.get());
}

// Silent at once; the player itself is deleted on the loader, which may take
// a while for a large song.
void FluidSynthPlayer::close()
{
    PlayerPtr closed;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++generation_;
        loading_ = false;
        openFailed_ = false;
        playing_ = false;
        startPending_ = false;
        if (player_) {
            fluid_player_stop(player_.get());
            fluid_synth_all_sounds_off(synth(), -1);
            closed = std::move(player_);
        }
        firstNotes_.clear();
        tailFrames_ = kTailFrames;
        releaseOutput();
    }
    if (closed)
        loader_.post([this, player = closed.release()] { dispose(player); });
}

// The module's loading thread may prepare while the window opens a song: the
// second waits until the first has posted the load, which the song's load
// then follows.
void FluidSynthPlayer::startLoadingSoundFont()
{
    const std::lock_guard<std::mutex> starting(startMutex_);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (soundFont_ != SoundFont::NotWanted)
            return;
        soundFont_ = SoundFont::Missing;
    }
    const QString soundFont = findSoundFont();
    if (!output_.hasDevice() || soundFont.isEmpty())
        return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        soundFont_ = SoundFont::Loading;
    }
    output_.setMusicHook(&FluidSynthPlayer::renderHook, this);
    hooked_ = true;
    loader_.post([this, soundFont, sampleRate = output_.sampleRate()] { loadSoundFont(soundFont, sampleRate); });
}

void FluidSynthPlayer::loadSoundFont(const QString& path, int sampleRate)
{
    std::unique_ptr<SoundFontSynth> font = SoundFontSynth::load(path, {sampleRate, kGain}, reads_);
    std::lock_guard<std::mutex> lock(mutex_);
    if (!font) {
        soundFont_ = SoundFont::Missing;
        return;
    }
    font_ = std::move(font);
    soundFont_ = SoundFont::Loaded;
}

// Called with the lock held, for the song being opened.
void FluidSynthPlayer::failOpen()
{
    openFailed_ = true;
    loading_ = false;
    playing_ = false;
}

void FluidSynthPlayer::loadSong(const QString& path, unsigned generation)
{
    SoundFontSynth* font = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!isCurrent(generation))
            return;
        // A font that would not load leaves no way to play: as with no
        // SoundFont, the open has failed.
        if (soundFont_ != SoundFont::Loaded) {
            failOpen();
            return;
        }
        font = font_.get();
    }
    const QByteArray bytes = readSong(path);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!isCurrent(generation))
            return;
        if (bytes.isEmpty()) {
            failOpen();
            return;
        }
        synthLent_ = true;
    }
    // A song whose samples would not fit is refused, as with no SoundFont.
    LoadedSong song = font->pinPresetsOf(bytes) ? loadedSong(font->synth(), bytes) : LoadedSong{};

    std::unique_lock<std::mutex> lock(mutex_);
    if (song.player && isCurrent(generation)) {
        player_ = std::move(song.player);
        firstNotes_ = std::move(song.firstNotes);
        synthLent_ = false;
        loading_ = false;
        // A play asked for while loading starts now.
        if (playing_) {
            startPlayer();
            tailFrames_ = 0;
        }
        return;
    }
    if (isCurrent(generation)) {
        loading_ = false;
        playing_ = false;
    }
    lock.unlock();
    song.player.reset();
    font->unpinPresets();
    lock.lock();
    synthLent_ = false;
}

// FluidSynth parses a song only when it starts playing it, inside the
// synthesiser's rendering, where it also sends the events of the song's first
// tick; it will not send those again from the start. So the loader renders
// one block with the song playing: the parse happens here, the first tick's
// channel settings reach the synthesiser, and its notes are held back for the
// first play to send. The player stays stopped at its start.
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
    std::array<short, AudioOutput::kChannels * kProbeFrames> scratch{};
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

void FluidSynthPlayer::startPlayer()
{
    for (const Note& note : firstNotes_) {
        if (note.type == kNoteOn)
            fluid_synth_noteon(synth(), note.channel, note.key, note.velocity);
        else
            fluid_synth_noteoff(synth(), note.channel, note.key);
    }
    firstNotes_.clear();
    fluid_player_play(player_.get());
    startPending_ = true;
}

void FluidSynthPlayer::dispose(fluid_player_t* player)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        synthLent_ = true;
    }
    delete_fluid_player(player);
    // Its samples go with it, unless a song opened since has pinned them again.
    std::lock_guard<std::mutex> lock(mutex_);
    if (!loading_ && !player_)
        font_->unpinPresets();
    synthLent_ = false;
}

fluid_synth_t* FluidSynthPlayer::synth() const
{
    return font_ ? font_->synth() : nullptr;
}

void FluidSynthPlayer::holdOutput()
{
    if (holdingOutput_)
        return;
    holdingOutput_ = true;
    output_.keepAwake();
}

void FluidSynthPlayer::releaseOutput()
{
    if (!holdingOutput_)
        return;
    holdingOutput_ = false;
    output_.letRest();
}

void FluidSynthPlayer::renderHook(void* self, unsigned char* stream, int bytes)
{
    const int frames = bytes / static_cast<int>(AudioOutput::kChannels * sizeof(short));
    static_cast<FluidSynthPlayer*>(self)->render(reinterpret_cast<short*>(stream), frames);
}

void FluidSynthPlayer::render(short* frames, int count)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const bool canRender = font_ && !synthLent_;
    const bool sounding = playing_ || (canRender && fluid_synth_get_active_voice_count(synth()) > 0);
    tailFrames_ = sounding ? 0 : std::min(tailFrames_ + count, kTailFrames);
    if (tailFrames_ >= kTailFrames)
        releaseOutput();
    if (!canRender || tailFrames_ >= kTailFrames) {
        std::fill_n(frames, AudioOutput::kChannels * count, short{0});
        return;
    }
    const int blockFrames = static_cast<int>(block_.size()) / AudioOutput::kChannels;
    for (int done = 0; done < count; done += blockFrames) {
        const int now = std::min(blockFrames, count - done);
        fluid_synth_write_float(synth(), now, block_.data(), 0, 2, block_.data(), 1, 2);
        limiter_.process(block_.data(), frames + AudioOutput::kChannels * done, now);
    }
    if (playing_)
        startPending_ = false;
}
