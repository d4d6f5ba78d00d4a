// The costs of one deal, one animation tick and the blits inside a tick.
#include "FakeServices.h"
#include "GameController.h"
#include "GameWindow.h"
#include "MaskedDrawing.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

constexpr int kPlayfieldWidth = 350;
constexpr int kPlayfieldHeight = 468;

// A shown main window whose program folder holds the built media.
struct BenchWindow {
    BenchWindow()
    {
        QDir source(QStringLiteral(ZUMONAPPA_DATA_DIR));
        QDir(folder.path()).mkdir(QStringLiteral("data"));
        for (const QString& name : source.entryList(QDir::Files))
            QFile::copy(source.filePath(name), folder.filePath(QStringLiteral("data/") + name));
        const QString program = folder.filePath(QStringLiteral("zumonappa"));
        form = std::make_unique<GameWindow>(fakes.services([program] { return program; }));
        form->startAndLoopTimer()->stop();
        QCoreApplication::processEvents();  // on screen, so a tick's repaint really paints
        form->tickStartAndLoopTimer();
        form->tickStartAndLoopTimer();
        QCoreApplication::sendPostedEvents();  // the start sequence deals the first board
    }

    QTemporaryDir folder;
    FakeServices fakes;
    std::unique_ptr<GameWindow> form;
};

// Start over from the menu: the deal and the one sync of every button.
void BM_Deal(benchmark::State& state)
{
    BenchWindow bench;
    for (auto _ : state)
        bench.form->game().startOver();
}
BENCHMARK(BM_Deal)->Unit(benchmark::kMicrosecond);

// A tick of the falling missile with its repaint; a new missile is launched,
// off the clock, before each impact.
void BM_AnimationTick(benchmark::State& state)
{
    constexpr int kTicksBeforeTheImpact = 40;
    BenchWindow bench;
    GameController& game = bench.form->game();
    const auto launch = [&] {
        game.dealStage(1);
        for (int i = 0; i < Board::kButtonCount; ++i) {
            if (game.board().isHit(i))
                game.press(i);
        }
    };
    launch();
    int ticks = 0;
    for (auto _ : state) {
        if (ticks++ == kTicksBeforeTheImpact) {
            state.PauseTiming();
            launch();
            ticks = 1;
            state.ResumeTiming();
        }
        game.animationTick();
    }
}
BENCHMARK(BM_AnimationTick)->Unit(benchmark::kMicrosecond);

QImage playfield()
{
    QImage image(kPlayfieldWidth, kPlayfieldHeight, QImage::Format_RGB32);
    image.fill(qRgb(90, 140, 200));
    return image;
}

// Three full-playfield copies and the mask and sprite passes of one tick,
// without the repaint.
void BM_TickBlits(benchmark::State& state)
{
    const QImage clean = playfield();
    QImage back = playfield();
    QImage screen = playfield();
    QImage sprite(58, 100, QImage::Format_RGB32);
    QImage mask(58, 100, QImage::Format_RGB32);
    sprite.fill(Qt::white);
    mask.fill(Qt::black);
    for (auto _ : state) {
        copyPixels(back, {0, 0}, clean, clean.size());
        drawThroughMask(back, {144, 40}, sprite.size(), sprite, mask);
        copyPixels(screen, {0, 0}, back, back.size());
        copyPixels(back, {0, 0}, screen, screen.size());
        benchmark::DoNotOptimize(screen.constBits());
    }
}
BENCHMARK(BM_TickBlits)->Unit(benchmark::kMicrosecond);

// The same bytes moved by memcpy: three playfields and two sprite blocks.
void BM_TickMemcpy(benchmark::State& state)
{
    const size_t playfieldBytes = size_t(kPlayfieldWidth) * kPlayfieldHeight * 4;
    const size_t spriteBytes = size_t(58) * 100 * 4;
    std::vector<char> a(playfieldBytes), b(playfieldBytes), c(playfieldBytes);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), playfieldBytes);
        std::memcpy(b.data(), c.data(), spriteBytes);
        std::memcpy(b.data() + spriteBytes, c.data(), spriteBytes);
        std::memcpy(c.data(), b.data(), playfieldBytes);
        std::memcpy(b.data(), c.data(), playfieldBytes);
        benchmark::DoNotOptimize(c.data());
    }
}
BENCHMARK(BM_TickMemcpy)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
