// Which files the module loader is handed: the module as built, and none of
// the odd files that would fault inside the loader or make it wait.
#include "LoadableModuleFile.h"
#include "OddFiles.h"
#include "ReturnsWithin.h"
#include "TestMedia.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <elf.h>
#include <link.h>
#include <optional>

using namespace std::chrono_literals;

namespace {

constexpr auto kCheckBound = 2s;

// Reads the file afresh on each call, so a case can cut or edit its own copy without touching
// another's. A file that cannot be opened gives an empty array.
QByteArray builtModule()
{
    QFile module(QStringLiteral(ZUMONAPPA_AUDIO_MODULE_PATH));
    return module.open(QIODevice::ReadOnly) ? module.readAll() : QByteArray();
}

// The module with its last loadable segment claiming to end 'beyondEnd'
// bytes past the end of the file, or to start at 'offset' when one is given.
QByteArray withLastSegment(qint64 beyondEnd, std::optional<quint64> offset = std::nullopt)
{
    QByteArray object = builtModule();
    ElfW(Ehdr) header;
    std::memcpy(&header, object.constData(), sizeof header);
    ElfW(Phdr)* last = nullptr;
    for (int i = 0; i < header.e_phnum; ++i) {
        // The non-const data() makes this point into 'object' itself, so the writes below change
        // the bytes that are returned. The array must not be resized while 'last' is in use.
        auto* segment = reinterpret_cast<ElfW(Phdr)*>(object.data() + header.e_phoff + i * sizeof(ElfW(Phdr)));
        if (segment->p_type == PT_LOAD)
            last = segment;
    }
    // EXPECT rather than ASSERT, since ASSERT returns without a value and this function has one to
    // return; hence the separate test for null below.
    EXPECT_NE(last, nullptr) << "the built module has no loadable segment";
    if (!last)
        return object;
    // The offset has to be settled first, because the size on the next line is worked out from it.
    last->p_offset = offset.value_or(last->p_offset);
    // In a file of 1000 bytes with the segment at 600, a 'beyondEnd' of 0 gives a size of 400,
    // ending exactly at 1000, and 1 gives 401, ending at 1001. The arithmetic is unsigned and
    // wraps: an offset of 2^64 - 9 gives a size of 1009, and the two add up to 1000 again. A check
    // that merely adds offset and size would therefore accept that segment, which is why the
    // wrapping case exists.
    last->p_filesz = quint64(object.size()) - last->p_offset + quint64(beyondEnd);
    return object;
}

// The ELF identification bytes open the file, so the EI_ indices passed as 'at' are also file
// offsets.
QByteArray withByte(qsizetype at, char value)
{
    QByteArray object = builtModule();
    object[at] = value;
    return object;
}

struct ModuleFileCase {
    const char* name;
    // A plain function pointer, which the lambdas in the table convert to only as long as they
    // capture nothing.
    QByteArray (*bytes)();  // made when the case runs: the module is megabytes
    bool loadable;
};

class LoadableModuleFile : public testing::TestWithParam<ModuleFileCase> {};

TEST_P(LoadableModuleFile, IsLoadableOnlyWhenEverySegmentLiesWithinTheFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("zumonappa-audio.so");
    ASSERT_TRUE(writeBytes(path, GetParam().bytes()));
    EXPECT_EQ(isLoadableModuleFile(path), GetParam().loadable);
}

INSTANTIATE_TEST_SUITE_P(Table, LoadableModuleFile, testing::Values(
    ModuleFileCase{"asBuilt", builtModule, true},
    ModuleFileCase{"lastSegmentEndingWithTheFile", [] { return withLastSegment(0); }, true},
    ModuleFileCase{"lastSegmentOneBytePastTheEnd", [] { return withLastSegment(1); }, false},
    ModuleFileCase{"segmentOffsetWrappingAround", [] { return withLastSegment(0, ~quint64(0) - 8); }, false},
    ModuleFileCase{"cutWithinItsSegments", [] { return builtModule().left(16 * 1024); }, false},
    ModuleFileCase{"cutWithinTheSegmentTable", [] { return builtModule().left(sizeof(ElfW(Ehdr)) + 8); }, false},
    ModuleFileCase{"cutWithinTheHeader", [] { return builtModule().left(32); }, false},
    ModuleFileCase{"empty", [] { return QByteArray(); }, false},
    ModuleFileCase{"notAnObject", [] { return QByteArray(4096, 'x'); }, false},
    ModuleFileCase{"anotherWordSize", [] { return withByte(EI_CLASS, ELFCLASS32); }, false},
    ModuleFileCase{"anotherByteOrder", [] { return withByte(EI_DATA, ELFDATA2MSB); }, false}),
    [](const testing::TestParamInfo<ModuleFileCase>& info) { return info.param.name; });

TEST(LoadableModuleFileKind, OnlyARegularFileOrALinkToOneIsLoadable)
{
    QTemporaryDir folder;
    const QString module = folder.filePath("module.so");
    ASSERT_TRUE(writeBytes(module, builtModule()));
    const QString link = folder.filePath("link.so");
    ASSERT_TRUE(QFile::link(module, link));
    const QString directory = folder.filePath("directory.so");
    ASSERT_TRUE(QDir().mkdir(directory));
    const QString fifo = folder.filePath("fifo.so");
    const UnwrittenFifo unwritten(fifo);
    ASSERT_TRUE(unwritten.created());

    EXPECT_TRUE(isLoadableModuleFile(link));
    EXPECT_FALSE(isLoadableModuleFile(directory));
    EXPECT_FALSE(isLoadableModuleFile(folder.filePath("missing.so")));
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here, so
    // the check runs under a time bound instead of hanging the whole test run.
    returnsWithin(kCheckBound, "the check of a FIFO", [&] { EXPECT_FALSE(isLoadableModuleFile(fifo)); });
    EXPECT_FALSE(unwritten.releasedAReader());
}

}  // namespace
