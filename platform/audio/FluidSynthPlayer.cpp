#include "audio/FluidSynthPlayer.h"

#include "audio/AudioOutput.h"
#include "audio/SoundFontLocator.h"
#include "FileAccess.h"

#include <QFile>
#include <SDL_mixer.h>
#include <fluidsynth.h>

#include <algorithm>
#include <array>

namespace {

constexpr double kGain = 1.0;
// Long enough for the reverb to die away after the last voice; after that a
// stopped song is not rendered at all.
constexpr int kTailFrames = AudioOutput::kSampleRate;
// One block of the synthesiser: enough for the player to load its file.
constexpr int kProbeFrames = 64;

void silenceFluidSynthLog()
{
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        fluid_set_log_function(level, nullptr, nullptr);
}

void writeStereo(fluid_synth_t* synth, short* frames, int count)
{
    fluid_synth_write_s16(synth, count, frames, 0, 2, frames, 1, 2);
}

}  // namespace

void FluidSynthPlayer::SettingsDeleter::operator()(fluid_settings_t* settings) const
{
    delete_fluid_settings(settings);
}

void FluidSynthPlayer::SynthDeleter::operator()(fluid_synth_t* synth) const
{
    delete_fluid_synth(synth);
}

void FluidSynthPlayer::PlayerDeleter::operator()(fluid_player_t* player) const
{
    delete_fluid_player(player);
}

FluidSynthPlayer::FluidSynthPlayer(AudioOutput& output) : output_(output) {}

FluidSynthPlayer::~FluidSynthPlayer()
{
    close();
}

bool FluidSynthPlayer::open(const QString& path)
{
    close();
    if (!output_.hasDevice() || !ensureSynth())
        return false;
    QFile file;
    if (!openRegularFile(file, path))
        return false;
    const QByteArray song = file.readAll();
    if (!isPlayable(song))
        return false;
    PlayerPtr player = newPlayer(song);
    if (!player)
        return false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        player_ = std::move(player);
        playing_ = false;
        startPending_ = false;
        tailFrames_ = 0;
    }
    Mix_HookMusic(&FluidSynthPlayer::renderHook, this);
    return true;
}

void FluidSynthPlayer::play()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!player_)
        return;
    fluid_player_play(player_.get());
    playing_ = true;
    startPending_ = true;
}

void FluidSynthPlayer::stop()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!player_)
        return;
    // The player keeps its position when stopped.
    fluid_player_stop(player_.get());
    fluid_synth_all_notes_off(synth_.get(), -1);
    playing_ = false;
    startPending_ = false;
}

void FluidSynthPlayer::seekToStart()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!player_)
        return;
    fluid_player_stop(player_.get());
    fluid_player_seek(player_.get(), 0);
    fluid_synth_all_notes_off(synth_.get(), -1);
    playing_ = false;
    startPending_ = false;
}

// The player's own status stays "playing" through the release tail, seconds
// after the last event; the song's end is its tick passing the last one.
bool FluidSynthPlayer::isPlaying() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!player_ || !playing_)
        return false;
    return startPending_
        || fluid_player_get_current_tick(player_.get()) < fluid_player_get_total_ticks(player_.get());
}

void FluidSynthPlayer::close()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!player_)
            return;
    }
    // Unhooking waits for a mix in progress, so the hook never sees a closed song.
    Mix_HookMusic(nullptr, nullptr);
    std::lock_guard<std::mutex> lock(mutex_);
    player_.reset();
    playing_ = false;
    startPending_ = false;
}

bool FluidSynthPlayer::ensureSynth()
{
    if (synth_)
        return true;
    const QString soundFont = findSoundFont();
    const int sampleRate = output_.sampleRate();
    if (soundFont.isEmpty() || sampleRate <= 0)
        return false;
    silenceFluidSynthLog();
    settings_.reset(new_fluid_settings());
    if (!settings_)
        return false;
    fluid_settings_setnum(settings_.get(), "synth.sample-rate", sampleRate);
    fluid_settings_setnum(settings_.get(), "synth.gain", kGain);
    // The player advances with the samples rendered, so it keeps the mix's time.
    fluid_settings_setstr(settings_.get(), "player.timing-source", "sample");
    synth_.reset(new_fluid_synth(settings_.get()));
    if (!synth_ || fluid_synth_sfload(synth_.get(), QFile::encodeName(soundFont).constData(), 1) == FLUID_FAILED) {
        synth_.reset();
        settings_.reset();
        return false;
    }
    return true;
}

FluidSynthPlayer::PlayerPtr FluidSynthPlayer::newPlayer(const QByteArray& song) const
{
    PlayerPtr player(new_fluid_player(synth_.get()));
    if (!player || fluid_player_add_mem(player.get(), song.constData(), static_cast<size_t>(song.size())) != FLUID_OK)
        return nullptr;
    return player;
}

// FluidSynth reads a song only when it starts playing it: start a throwaway
// player for one block to see whether the song loads and has events.
bool FluidSynthPlayer::isPlayable(const QByteArray& song) const
{
    PlayerPtr probe = newPlayer(song);
    if (!probe || fluid_player_play(probe.get()) != FLUID_OK)
        return false;
    std::array<short, 2 * kProbeFrames> scratch{};
    writeStereo(synth_.get(), scratch.data(), kProbeFrames);
    const bool loaded = fluid_player_get_status(probe.get()) == FLUID_PLAYER_PLAYING
        && fluid_player_get_total_ticks(probe.get()) > 0;
    fluid_player_stop(probe.get());
    probe.reset();
    // Forget what the probe sent: notes and controller settings.
    fluid_synth_system_reset(synth_.get());
    return loaded;
}

void FluidSynthPlayer::renderHook(void* self, unsigned char* stream, int bytes)
{
    const int frames = bytes / static_cast<int>(AudioOutput::kChannels * sizeof(short));
    static_cast<FluidSynthPlayer*>(self)->render(reinterpret_cast<short*>(stream), frames);
}

void FluidSynthPlayer::render(short* frames, int count)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const bool sounding = playing_ || fluid_synth_get_active_voice_count(synth_.get()) > 0;
    tailFrames_ = sounding ? 0 : std::min(tailFrames_ + count, kTailFrames);
    if (tailFrames_ >= kTailFrames) {
        std::fill_n(frames, AudioOutput::kChannels * count, short{0});
        return;
    }
    writeStereo(synth_.get(), frames, count);
    if (playing_)
        startPending_ = false;
}
