#include "LoadableModuleFile.h"

#include "FileAccess.h"

#include <QFile>

#include <cstring>
#include <elf.h>
#include <link.h>

namespace {

using FileHeader = ElfW(Ehdr);
using SegmentHeader = ElfW(Phdr);

constexpr unsigned char kNativeClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kNativeByteOrder = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

template <typename Header>
bool readAt(QFile& file, quint64 offset, Header& header)
{
    return file.seek(qint64(offset)) &&
           file.read(reinterpret_cast<char*>(&header), sizeof header) == qint64(sizeof header);
}

// Laid out as this machine's objects are: anything else the loader refuses
// by itself, but its headers could not be read here.
bool isNativeLayout(const FileHeader& header)
{
    return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 && header.e_ident[EI_CLASS] == kNativeClass &&
           header.e_ident[EI_DATA] == kNativeByteOrder && header.e_phentsize == sizeof(SegmentHeader);
}

// Whether [offset, offset + length) lies within the first 'size' bytes,
// however large the two numbers a file claims.
bool liesWithin(quint64 offset, quint64 length, quint64 size)
{
    return offset <= size && length <= size - offset;
}

} // namespace

bool isLoadableModuleFile(const QString& path)
{
    QFile file;
    FileHeader header{};
    if (!openRegularFile(file, path) || !readAt(file, 0, header) || !isNativeLayout(header))
        return false;
    const quint64 size = quint64(file.size());
    if (!liesWithin(header.e_phoff, quint64(header.e_phnum) * sizeof(SegmentHeader), size))
        return false;
    for (quint64 i = 0; i < header.e_phnum; ++i) {
        SegmentHeader segment{};
        if (!readAt(file, header.e_phoff + i * sizeof(SegmentHeader), segment))
            return false;
        if (segment.p_type == PT_LOAD && !liesWithin(segment.p_offset, segment.p_filesz, size))
            return false;
    }
    return true;
}
