#include "audio/AudioModule.h"

#include "LoadableModuleFile.h"
#include "PathBytes.h"

#include <QCoreApplication>
#include <QEvent>

#include <dlfcn.h>
#include <mutex>
#include <optional>
#include <thread>

// Every call into what the modules made is made under 'mutex'.
struct AudioModule::Loads {
    QByteArray path;
    QByteArray synthPath;
    mutable std::mutex mutex;
    bool running = false;    // a loading thread is at work
    bool abandoned = false;  // the module is gone: the loading thread cleans up
    bool songPlayerWanted = false;
    bool outputTried = false;
    bool songPlayerTried = false;
    std::unique_ptr<AudioBackEnd> backEnd;
    std::unique_ptr<SongPlayer> songPlayer;  // goes before the back end it plays on
    QString error;
    QString waitingSound;
    // The song opened before the player came in; kept once the player is
    // tried only when its open failed.
    std::optional<QString> waitingSong;
    bool waitingPlays = false;

    bool loadStarted() const { return running || outputTried; }
    bool allTried() const { return outputTried && (songPlayerTried || !songPlayerWanted); }

    static void loadHere(Loads& loads);

    // Outside the lock; the player before the output it plays on.
    void destroyWhatCameIn(std::unique_lock<std::mutex>& lock)
    {
        std::unique_ptr<SongPlayer> player = std::move(songPlayer);
        std::unique_ptr<AudioBackEnd> output = std::move(backEnd);
        lock.unlock();
        player.reset();
    }
};

namespace {

// The module's entry point, or null with the reason in 'error'. A file that
// is not a regular file holding all its loadable parts (cut short, a FIFO)
// counts as no module: the loader would fault or wait on it.
void* openModule(const QByteArray& path, const char* symbol, QString& error)
{
    if (!isLoadableModuleFile(pathFromBytes(path))) {
        error = QStringLiteral("no whole module file at ") + pathFromBytes(path);
        return nullptr;
    }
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

// A load still under way cleans up after itself: a module on a disk that
// does not answer never holds up the exit.
AudioModule::~AudioModule()
{
    std::unique_lock<std::mutex> lock(loads_->mutex);
    loads_->abandoned = true;
    if (!loads_->running)
        loads_->destroyWhatCameIn(lock);
}

void AudioModule::loadInBackground()
{
    std::lock_guard<std::mutex> lock(loads_->mutex);
    startLoading();
}

void AudioModule::loadInBackgroundWhenWanted()
{
    {
        std::lock_guard<std::mutex> lock(loads_->mutex);
        if (!loads_->songPlayerWanted && QCoreApplication::instance() != nullptr) {
            firstInput_ = std::make_unique<FirstInput>(*this);
            QCoreApplication::instance()->installEventFilter(firstInput_.get());
            return;
        }
    }
    loadInBackground();
}

bool AudioModule::FirstInput::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    // A key that is a shortcut (the digits) never comes as a KeyPress.
    case QEvent::ShortcutOverride:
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

QString AudioModule::errorString() const
{
    std::lock_guard<std::mutex> lock(loads_->mutex);
    return loads_->error;
}

void AudioModule::play(const QString& path)
{
    std::lock_guard<std::mutex> lock(loads_->mutex);
    if (!loads_->outputTried) {
        loads_->waitingSound = path;
        startLoading();
    } else if (loads_->backEnd) {
        loads_->backEnd->effectSounds().play(path);
    }
}

// Expected at start, a song has the modules loaded once the window is up
// (loadInBackgroundWhenWanted()), not before.
void AudioModule::prepare()
{
    std::lock_guard<std::mutex> lock(loads_->mutex);
    loads_->songPlayerWanted = true;
    if (loads_->loadStarted())
        startLoading();
}

bool AudioModule::open(const QString& path)
{
    std::lock_guard<std::mutex> lock(loads_->mutex);
    loads_->waitingSong.reset();
    loads_->waitingPlays = false;
    if (loads_->songPlayer)
        return loads_->songPlayer->open(path);
    // No way to play a song, known already.
    AudioBackEnd* const backEnd = loads_->backEnd.get();
    if (loads_->songPlayerTried || (loads_->outputTried && !(backEnd && backEnd->songOutput().hasDevice())))
        return false;
    loads_->waitingSong = path;
    loads_->songPlayerWanted = true;
    startLoading();
    return true;
}

bool AudioModule::openFailed() const
{
    std::lock_guard<std::mutex> lock(loads_->mutex);
    return (loads_->waitingSong && loads_->songPlayerTried) || (loads_->songPlayer && loads_->songPlayer->openFailed());
}

// A song still waiting for the player only remembers whether it plays.
void AudioModule::tellSong(void (SongPlayer::*command)(), bool plays)
{
    std::lock_guard<std::mutex> lock(loads_->mutex);
    if (loads_->songPlayer)
        (loads_->songPlayer.get()->*command)();
    loads_->waitingPlays = plays && loads_->waitingSong;
}

bool AudioModule::isPlaying() const
{
    std::lock_guard<std::mutex> lock(loads_->mutex);
    return loads_->songPlayer ? loads_->songPlayer->isPlaying() : loads_->waitingPlays;
}

void AudioModule::close()
{
    tellSong(&SongPlayer::close, false);
    std::lock_guard<std::mutex> lock(loads_->mutex);
    loads_->waitingSong.reset();
}

// With the lock held.
void AudioModule::startLoading()
{
    if (loads_->running || loads_->allTried())
        return;
    loads_->running = true;
    std::thread([loads = loads_] { Loads::loadHere(*loads); }).detach();
}

// Loads whatever is wanted and not yet tried: the sound module first, as the
// song player plays on its output.
void AudioModule::Loads::loadHere(Loads& loads)
{
    std::unique_lock<std::mutex> lock(loads.mutex);
    while (!loads.abandoned && !loads.allTried()) {
        QString error;
        if (!loads.outputTried) {
            lock.unlock();
            const auto create = reinterpret_cast<CreateAudioBackEnd>(openModule(loads.path, kCreateAudioBackEndSymbol, error));
            std::unique_ptr<AudioBackEnd> backEnd(create ? create() : nullptr);
            lock.lock();
            loads.backEnd = std::move(backEnd);
            loads.outputTried = true;
            if (loads.backEnd && !loads.waitingSound.isEmpty())
                loads.backEnd->effectSounds().play(loads.waitingSound);
        } else {
            SongOutput* const output = loads.backEnd ? &loads.backEnd->songOutput() : nullptr;
            lock.unlock();
            const auto create = output ? reinterpret_cast<CreateSongPlayer>(openModule(loads.synthPath, kCreateSongPlayerSymbol, error)) : nullptr;
            std::unique_ptr<SongPlayer> songPlayer(create ? create(*output) : nullptr);
            lock.lock();
            loads.songPlayer = std::move(songPlayer);
            loads.songPlayerTried = true;
            if (loads.songPlayer)
                loads.songPlayer->prepare();
            // The song opened meanwhile is opened and played as it was asked for.
            if (loads.songPlayer && loads.waitingSong && loads.songPlayer->open(*loads.waitingSong)) {
                loads.waitingSong.reset();
                if (loads.waitingPlays)
                    loads.songPlayer->play();
            }
        }
        if (!error.isEmpty())
            loads.error = error;
    }
    loads.running = false;
    if (loads.abandoned)
        loads.destroyWhatCameIn(lock);
}
