// The costs of one deal, one animation tick and the blits inside a tick.
#include "BitBlt.h"
#include "BitmapButton.h"
#include "FakeServices.h"
#include "MainWindowProbe.h"
#include "PictureControl.h"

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
        form = std::make_unique<MainWindowProbe>(fakes.services(folder.filePath(QStringLiteral("zumonappa"))));
        form->songTimer()->stop();
        QCoreApplication::processEvents();  // on screen, so a tick's repaint really paints
        form->tickSongTimer();
        form->tickSongTimer();
        QCoreApplication::sendPostedEvents();  // the start sequence deals the first board
    }

    QTemporaryDir folder;
    FakeServices fakes;
    std::unique_ptr<MainWindowProbe> form;
};

void BM_Deal(benchmark::State& state)
{
    BenchWindow bench;
    for (auto _ : state)
        bench.form->dealBoard();
}
BENCHMARK(BM_Deal)->Unit(benchmark::kMicrosecond);

void BM_AnimationTick(benchmark::State& state)
{
    BenchWindow bench;
    const PictureControl* character = bench.form->character();
    const MissileCourse falling(character->top(), bench.form->missileSprite()->height(),
                                character->bounds().topLeft());
    for (auto _ : state) {
        bench.form->board().launchMissile(falling);  // the falling phase, never the impact
        bench.form->tickAnimation();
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
        BitBlt(back, 0, 0, kPlayfieldWidth, kPlayfieldHeight, clean, 0, 0, RasterOp::SrcCopy);
        BitBlt(back, 144, 40, 58, 100, mask, 0, 0, RasterOp::SrcErase);
        BitBlt(back, 144, 40, 58, 100, sprite, 0, 0, RasterOp::SrcInvert);
        BitBlt(screen, 0, 0, kPlayfieldWidth, kPlayfieldHeight, back, 0, 0, RasterOp::SrcCopy);
        BitBlt(back, 0, 0, kPlayfieldWidth, kPlayfieldHeight, screen, 0, 0, RasterOp::SrcCopy);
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
