#include "RecordFile.h"

#include "AppError.h"
#include "FileAccess.h"
#include "PathBytes.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kNameAttempts = 100;
constexpr int kDraftTagLength = 6;
constexpr char kDraftTagCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// What a save finds where the record goes.
struct Existing {
    bool exists = false;
    mode_t permissions = 0;  // of the record it replaces, which the new one keeps
};

// The folder a record lies in, held open for the whole save: every name is
// looked up in this same folder, even if its path changes meanwhile.
class RecordFolder {
public:
    explicit RecordFolder(const QByteArray& path) : descriptor_(open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}
    ~RecordFolder()
    {
        if (descriptor_ >= 0)
            close(descriptor_);
    }
    RecordFolder(const RecordFolder&) = delete;
    RecordFolder& operator=(const RecordFolder&) = delete;

    bool isOpen() const { return descriptor_ >= 0; }
    int descriptor() const { return descriptor_; }
    // The folder opened for what a name-only descriptor cannot do (listing,
    // syncing); -1 when it cannot be.
    int openForReading() const { return openat(descriptor_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

private:
    int descriptor_;
};

QByteArray folderPathOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return ".";
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray fileNameOf(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

bool isRegularFile(const struct stat& status)
{
    return S_ISREG(status.st_mode);
}

bool isSameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Whether 'name' in the folder still names the file open as 'descriptor'.
bool namesOpenFile(const RecordFolder& folder, const QByteArray& name, int descriptor)
{
    struct stat opened {};
    struct stat named {};
    return fstat(descriptor, &opened) == 0 &&
           fstatat(folder.descriptor(), name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           isSameFile(opened, named);
}

// Nothing yet, or a regular file this process may write; nothing otherwise.
// The name itself is looked at and opened, never followed: a link stays as
// it is, and so does its target. What counts is the opened file, as the name
// may have changed since the first look.
std::optional<Existing> replaceableRecord(const RecordFolder& folder, const QByteArray& name)
{
    struct stat status {};
    if (fstatat(folder.descriptor(), name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? std::optional<Existing>(Existing{}) : std::nullopt;
    if (!isRegularFile(status))
        return std::nullopt;
    const int descriptor =
        openat(folder.descriptor(), name.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    const bool regular = fstat(descriptor, &status) == 0 && isRegularFile(status);
    close(descriptor);
    if (!regular)
        return std::nullopt;
    // The permissions only: a set-user-ID or set-group-ID bit is never
    // handed on to a file the game wrote.
    return Existing{true, status.st_mode & 0777};
}

// A record's drafts are hidden beside it: "record.dat" has drafts named
// ".record.dat.draft-" and six letters or digits, and no other file has
// that form.
QByteArray draftPrefixOf(const QByteArray& record)
{
    return '.' + record + ".draft-";
}

bool isDraftTagCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool isDraftOf(const QByteArray& record, const QByteArray& name)
{
    const QByteArray prefix = draftPrefixOf(record);
    return name.size() == prefix.size() + kDraftTagLength && name.startsWith(prefix) &&
           std::all_of(name.begin() + prefix.size(), name.end(), isDraftTagCharacter);
}

QByteArray newDraftNameOf(const QByteArray& record)
{
    QByteArray name = draftPrefixOf(record);
    for (int i = 0; i < kDraftTagLength; ++i)
        name += kDraftTagCharacters[QRandomGenerator::global()->bounded(int(sizeof kDraftTagCharacters - 1))];
    return name;
}

// A save holds a lock on its draft from before the draft has a name until it
// has been renamed over the record. The lock ends with the process, so a
// draft nobody holds is one a killed save left behind. Where the file system
// keeps no locks, no draft counts as left behind.
bool lockDraft(int descriptor)
{
    return flock(descriptor, LOCK_EX | LOCK_NB) == 0;
}

// Only a regular file, never opened through a link nor opened at all when it
// is something else (a FIFO's writer would wake), held by no save and still
// under that name once locked.
void removeIfLeftBehind(const RecordFolder& folder, const QByteArray& name)
{
    struct stat status {};
    if (fstatat(folder.descriptor(), name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !isRegularFile(status))
        return;
    const int draft =
        openat(folder.descriptor(), name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (draft < 0)
        return;
    if (fstat(draft, &status) == 0 && isRegularFile(status) && lockDraft(draft) && namesOpenFile(folder, name, draft))
        unlinkat(folder.descriptor(), name.constData(), 0);
    close(draft);
}

// Drafts of this record that killed saves left behind.
void removeDraftsLeftBehind(const RecordFolder& folder, const QByteArray& record)
{
    const int listing = folder.openForReading();
    DIR* entries = listing >= 0 ? fdopendir(listing) : nullptr;
    if (entries == nullptr) {
        if (listing >= 0)
            close(listing);
        return;
    }
    while (const dirent* entry = readdir(entries)) {
        const QByteArray name(entry->d_name);
        if (isDraftOf(record, name))
            removeIfLeftBehind(folder, name);
    }
    closedir(entries);
}

// The new record's file while it is written: unnamed until it is whole where
// the file system allows, so that a save killed meanwhile leaves nothing
// behind; else under a draft name from the start. Never an existing file,
// never through a link.
struct Draft {
    int descriptor = -1;
    QByteArray name;  // empty while unnamed
};

std::optional<Draft> createUnnamedDraft(const RecordFolder& folder, mode_t mode)
{
    const int descriptor = openat(folder.descriptor(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (descriptor < 0)
        return std::nullopt;
    lockDraft(descriptor);  // nobody else can reach it yet
    return Draft{descriptor, {}};
}

// Another save clearing drafts may take a new one between its creation and
// its lock: such a draft is given up for another name.
Draft createNamedDraft(const RecordFolder& folder, const QByteArray& record, mode_t mode)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QByteArray name = newDraftNameOf(record);
        const int descriptor = openat(folder.descriptor(), name.constData(),
                                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (descriptor < 0 && errno == EEXIST)
            continue;
        if (descriptor < 0)
            return {};
        const bool taken = !lockDraft(descriptor) && errno == EWOULDBLOCK;
        if (!taken && namesOpenFile(folder, name, descriptor))
            return {descriptor, name};
        close(descriptor);
    }
    return {};
}

Draft createDraft(const RecordFolder& folder, const QByteArray& record, mode_t mode)
{
    if (std::optional<Draft> unnamed = createUnnamedDraft(folder, mode))
        return *unnamed;
    return createNamedDraft(folder, record, mode);
}

// Gives a whole unnamed draft a draft name beside the record: a rename needs
// a name to move, and no call puts an unnamed file in place of an existing one.
bool nameDraft(Draft& draft, const RecordFolder& folder, const QByteArray& record)
{
    if (!draft.name.isEmpty())
        return true;
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(draft.descriptor);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QByteArray name = newDraftNameOf(record);
        if (linkat(AT_FDCWD, self.constData(), folder.descriptor(), name.constData(), AT_SYMLINK_FOLLOW) == 0) {
            draft.name = name;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool writeAll(int descriptor, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(descriptor, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

// Every byte is on the disk before the draft is named and renamed: on a full
// disk the write may fail only at the sync, and a short file must never
// replace the record. The old record's permissions are kept where the file
// system keeps them; one that refuses to set them (vfat, some network and
// removable disks) still gets the record, with the mode it gave the draft.
bool completeDraft(Draft& draft, const RecordFolder& folder, const QByteArray& record, const QByteArray& bytes,
                   const Existing& existing)
{
    if (!writeAll(draft.descriptor, bytes) || fsync(draft.descriptor) != 0)
        return false;
    if (existing.exists)
        fchmod(draft.descriptor, existing.permissions);
    return nameDraft(draft, folder, record);
}

// Makes the rename that replaced a record last through a power cut. The
// record is already replaced, so a folder that cannot be synced is no failure.
void syncFolder(const RecordFolder& folder)
{
    const int descriptor = folder.openForReading();
    if (descriptor < 0)
        return;
    fsync(descriptor);
    close(descriptor);
}

} // namespace

QByteArray readRecordFile(const QString& path, qint64 maxBytes)
{
    QFile file;
    if (!openRegularFile(file, path))
        throw AppError(cannotOpenMessage(path));
    return readAtMost(file, maxBytes);
}

void replaceRecordFile(const QString& path, const QByteArray& bytes)
{
    const QByteArray pathBytes = bytesOfPath(path);
    const RecordFolder folder(folderPathOf(pathBytes));
    const QByteArray record = fileNameOf(pathBytes);
    const std::optional<Existing> existing = folder.isOpen() ? replaceableRecord(folder, record) : std::nullopt;
    if (!existing)
        throw AppError(cannotCreateMessage(path));
    removeDraftsLeftBehind(folder, record);
    // The draft is never more open than the record it replaces, nor than a
    // new file of the player's.
    Draft draft = createDraft(folder, record, existing->exists ? existing->permissions : 0666);
    if (draft.descriptor < 0)
        throw AppError(cannotCreateMessage(path));
    // The rename replaces the name itself, never what a link there points to.
    const bool replaced = completeDraft(draft, folder, record, bytes, *existing) &&
                          renameat(folder.descriptor(), draft.name.constData(), folder.descriptor(),
                                   record.constData()) == 0;
    if (!replaced && !draft.name.isEmpty())
        unlinkat(folder.descriptor(), draft.name.constData(), 0);
    // Closed only now: the lock keeps other saves off the draft until it is
    // the record. Its bytes are on the disk already.
    close(draft.descriptor);
    if (!replaced)
        throw AppError(cannotCreateMessage(path));
    syncFolder(folder);
}
