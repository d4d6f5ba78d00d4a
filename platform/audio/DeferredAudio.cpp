/*
 * Stands in for the effect sounds and the song player until their modules are in. Each class
 * registers a callback with the module in its constructor and takes it back in its destructor.
 * Before the callback has delivered an object, requests are noted in the waiting fields; the
 * callback stores the object and replays them, and later calls go straight to it. One mutex per
 * class guards the pointer and the waiting fields.
 */
#include "audio/DeferredAudio.h"

#include "audio/AudioModule.h"
#include "audio/AudioBackEnd.h"
#include "audio/SongOutput.h"

DeferredEffectSounds::DeferredEffectSounds(AudioModule& module) : module_(module)
{
    module_.whenLoaded([this](AudioBackEnd* backEnd) { loaded(backEnd); });
}

DeferredEffectSounds::~DeferredEffectSounds()
{
    module_.whenLoaded(nullptr);
}

void DeferredEffectSounds::play(const QString& path)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (sounds_ != nullptr) {
            sounds_->play(path);
            return;
        }
        // Only a load that was tried and gave nothing drops the sound. If the back end exists but
        // loaded() has not run here yet, the path is still kept for it.
        if (module_.hasTried() && module_.loaded() == nullptr)
            return;
        waiting_ = path;
    }
    // Called with the mutex released, because loaded() takes the same one.
    module_.loadInBackground();
}

void DeferredEffectSounds::loaded(AudioBackEnd* backEnd)
{
    std::lock_guard<std::mutex> lock(mutex_);
    sounds_ = backEnd ? &backEnd->effectSounds() : nullptr;
    if (sounds_ != nullptr && !waiting_.isEmpty())
        sounds_->play(waiting_);
    waiting_.clear();
}

DeferredSongPlayer::DeferredSongPlayer(AudioModule& module) : module_(module)
{
    module_.whenSongPlayerLoaded([this](SongPlayer* player) { loaded(player); });
}

DeferredSongPlayer::~DeferredSongPlayer()
{
    module_.whenSongPlayerLoaded(nullptr);
}

void DeferredSongPlayer::prepare()
{
    module_.loadSongPlayerInBackground();
}

bool DeferredSongPlayer::open(const QString& path)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (player_ != nullptr)
            return player_->open(path);
        // No way to play, known already: the open fails at once.
        AudioBackEnd* const backEnd = module_.loaded();
        const bool noPlayer = module_.hasTriedSongPlayer() && module_.loadedSongPlayer() == nullptr;
        if (noPlayer || (module_.hasTried() && !(backEnd && backEnd->songOutput().hasDevice())))
            return false;
        // A second open before the player is in replaces the first and forgets its play(), so
        // play() must follow the open it is meant for.
        waitingOpen_ = true;
        waitingPath_ = path;
        waitingPlays_ = false;
        openFailed_ = false;
    }
    module_.loadSongPlayerInBackground();
    // True means only that the song is waiting; a later failure shows in openFailed().
    return true;
}

bool DeferredSongPlayer::openFailed() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return openFailed_ || (player_ != nullptr && player_->openFailed());
}

void DeferredSongPlayer::play()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (player_ != nullptr)
        player_->play();
    else
        waitingPlays_ = waitingOpen_;
}

void DeferredSongPlayer::stop()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (player_ != nullptr)
        player_->stop();
    waitingPlays_ = false;
}

void DeferredSongPlayer::seekToStart()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (player_ != nullptr)
        player_->seekToStart();
    // After open(), play(), seekToStart() with no player yet, the song is opened on arrival but
    // stays stopped.
    waitingPlays_ = false;
}

bool DeferredSongPlayer::isPlaying() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return player_ != nullptr ? player_->isPlaying() : waitingPlays_;
}

void DeferredSongPlayer::close()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (player_ != nullptr)
        player_->close();
    waitingOpen_ = false;
    waitingPlays_ = false;
    waitingPath_.clear();
    openFailed_ = false;
}

// The song opened meanwhile is opened and played as it was asked for.
void DeferredSongPlayer::loaded(SongPlayer* player)
{
    std::lock_guard<std::mutex> lock(mutex_);
    player_ = player;
    if (player_ != nullptr)
        player_->prepare();
    if (waitingOpen_) {
        // A null player counts as a failed open, and the short circuit keeps it from being called.
        openFailed_ = player_ == nullptr || !player_->open(waitingPath_);
        if (!openFailed_ && waitingPlays_)
            player_->play();
    }
    waitingOpen_ = false;
    waitingPlays_ = false;
    waitingPath_.clear();
}
