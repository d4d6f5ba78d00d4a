#include "audio/AudioModule.h"

#include "PathBytes.h"
#include "audio/SongPlayer.h"

#include <QCoreApplication>
#include <QEvent>

#include <dlfcn.h>
#include <mutex>
#include <thread>

struct AudioModule::Loads {
    QByteArray path;
    QByteArray synthPath;
    mutable std::mutex mutex;
    bool running = false;  // a loading thread is at work
    bool outputWanted = false;
    bool songPlayerWanted = false;
    bool outputTried = false;
    bool songPlayerTried = false;
    bool abandoned = false;  // the module is gone: keep what comes in to the end
    std::unique_ptr<AudioBackEnd> backEnd;
    std::unique_ptr<SongPlayer> songPlayer;  // goes before the back end it plays on
    QString error;
    // Calls made outside 'mutex', so that they may ask for more.
    std::mutex callMutex;
    std::function<void(AudioBackEnd*)> whenLoaded;
    std::function<void(SongPlayer*)> whenSongPlayerLoaded;
};

namespace {

// The module's entry point, or null with the reason in 'error'.
void* openModule(const QByteArray& path, const char* symbol, QString& error)
{
    void* library = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    void* entry = library ? dlsym(library, symbol) : nullptr;
    if (entry == nullptr)
        error = QString::fromLocal8Bit(dlerror());
    return entry;
}

}  // namespace

AudioModule::AudioModule(const QString& path, const QString& synthPath) : loads_(std::make_shared<Loads>())
{
    loads_->path = bytesOfPath(path);
    loads_->synthPath = bytesOfPath(synthPath);
}

// A load still under way keeps what it loads: a module on a disk that does
// not answer never holds up the exit.
AudioModule::~AudioModule()
{
    std::unique_lock<std::mutex> lock(loads_->mutex);
    loads_->abandoned = true;
    if (loads_->running)
        return;
    std::unique_ptr<SongPlayer> songPlayer = std::move(loads_->songPlayer);
    std::unique_ptr<AudioBackEnd> backEnd = std::move(loads_->backEnd);
    lock.unlock();
    songPlayer.reset();
}

void AudioModule::loadInBackground()
{
    startLoading(false);
}

void AudioModule::loadSongPlayerInBackground()
{
    startLoading(true);
}

void AudioModule::loadInBackgroundWhenWanted()
{
    bool songWanted = false;
    {
        std::lock_guard<std::mutex> lock(loads_->mutex);
        songWanted = loads_->songPlayerWanted;
    }
    if (songWanted || QCoreApplication::instance() == nullptr) {
        loadInBackground();
        return;
    }
    firstInput_ = std::make_unique<FirstInput>(*this);
    QCoreApplication::instance()->installEventFilter(firstInput_.get());
}

bool AudioModule::FirstInput::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::TouchBegin:
        QCoreApplication::instance()->removeEventFilter(this);
        module_.loadInBackground();
        break;
    default:
        break;
    }
    return false;
}

AudioBackEnd* AudioModule::loaded() const
{
    std::lock_guard<std::mutex> lock(loads_->mutex);
    return loads_->backEnd.get();
}

SongPlayer* AudioModule::loadedSongPlayer() const
{
    std::lock_guard<std::mutex> lock(loads_->mutex);
    return loads_->songPlayer.get();
}

bool AudioModule::hasTried() const
{
    std::lock_guard<std::mutex> lock(loads_->mutex);
    return loads_->outputTried;
}

bool AudioModule::hasTriedSongPlayer() const
{
    std::lock_guard<std::mutex> lock(loads_->mutex);
    return loads_->songPlayerTried;
}

QString AudioModule::errorString() const
{
    std::lock_guard<std::mutex> lock(loads_->mutex);
    return loads_->error;
}

void AudioModule::whenLoaded(std::function<void(AudioBackEnd*)> call)
{
    std::lock_guard<std::mutex> lock(loads_->callMutex);
    loads_->whenLoaded = std::move(call);
}

void AudioModule::whenSongPlayerLoaded(std::function<void(SongPlayer*)> call)
{
    std::lock_guard<std::mutex> lock(loads_->callMutex);
    loads_->whenSongPlayerLoaded = std::move(call);
}

void AudioModule::startLoading(bool songPlayer)
{
    std::lock_guard<std::mutex> lock(loads_->mutex);
    const bool wantsMore = (!loads_->outputWanted) || (songPlayer && !loads_->songPlayerWanted);
    loads_->outputWanted = true;
    loads_->songPlayerWanted = loads_->songPlayerWanted || songPlayer;
    if (!wantsMore || loads_->running)
        return;
    loads_->running = true;
    std::thread([loads = loads_] { loadHere(loads); }).detach();
}

// Loads whatever is wanted and not yet tried: the sound module first, as the
// song player plays on its output.
void AudioModule::loadHere(const std::shared_ptr<Loads>& loads)
{
    std::unique_lock<std::mutex> lock(loads->mutex);
    for (;;) {
        if (!loads->outputTried) {
            lock.unlock();
            QString error;
            const auto create = reinterpret_cast<CreateAudioBackEnd>(openModule(loads->path, kCreateAudioBackEndSymbol, error));
            std::unique_ptr<AudioBackEnd> backEnd(create ? create() : nullptr);
            lock.lock();
            loads->backEnd = std::move(backEnd);
            loads->outputTried = true;
            loads->error = error;
            AudioBackEnd* const in = loads->backEnd.get();
            lock.unlock();
            {
                std::lock_guard<std::mutex> calling(loads->callMutex);
                if (loads->whenLoaded)
                    loads->whenLoaded(in);
            }
            lock.lock();
        } else if (loads->songPlayerWanted && !loads->songPlayerTried) {
            AudioBackEnd* const backEnd = loads->backEnd.get();
            lock.unlock();
            QString error;
            const auto create = backEnd ? reinterpret_cast<CreateSongPlayer>(openModule(loads->synthPath, kCreateSongPlayerSymbol, error)) : nullptr;
            std::unique_ptr<SongPlayer> songPlayer(create ? create(backEnd->songOutput()) : nullptr);
            lock.lock();
            loads->songPlayer = std::move(songPlayer);
            loads->songPlayerTried = true;
            if (!error.isEmpty())
                loads->error = error;
            SongPlayer* const in = loads->songPlayer.get();
            lock.unlock();
            {
                std::lock_guard<std::mutex> calling(loads->callMutex);
                if (loads->whenSongPlayerLoaded)
                    loads->whenSongPlayerLoaded(in);
            }
            lock.lock();
        } else {
            loads->running = false;
            return;
        }
        if (loads->abandoned) {
            // What came in stays to the end of the process; the module that
            // would have destroyed it is gone.
            loads->songPlayer.release();
            loads->backEnd.release();
            return;
        }
    }
}
