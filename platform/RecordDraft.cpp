/*
 * Makes, names and clears the temporary files a record is written to. createDraft tries an unnamed
 * file first and falls back to a named one; nameDraft later links the unnamed one into the folder.
 * removeDraftsLeftBehind walks the folder and deletes matching files whose lock it can take. That
 * lock belongs to the draft's open descriptor, so closing it before the rename would let another
 * save's clearing delete the draft.
 */
#include "RecordDraft.h"

#include "RecordFolder.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

constexpr int kNameAttempts = 100;
// newDraftNameOf and isDraftOf must agree on this; drafts of another length are not recognised and
// stay in the folder.
constexpr int kTagLength = 6;
constexpr char kTagCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

QByteArray draftPrefixOf(const QByteArray& record)
{
    return '.' + record + ".draft-";
}

bool isTagCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool isDraftOf(const QByteArray& record, const QByteArray& name)
{
    const QByteArray prefix = draftPrefixOf(record);
    // The length is tested first, so all_of sees exactly the six characters after the prefix.
    return name.size() == prefix.size() + kTagLength && name.startsWith(prefix) &&
           std::all_of(name.begin() + prefix.size(), name.end(), isTagCharacter);
}

QByteArray newDraftNameOf(const QByteArray& record)
{
    QByteArray name = draftPrefixOf(record);
    // The array's closing NUL is left out: bounded(62) draws 0 to 61.
    for (int i = 0; i < kTagLength; ++i)
        name += kTagCharacters[QRandomGenerator::global()->bounded(int(sizeof kTagCharacters - 1))];
    return name;
}

bool lock(int draft)
{
    // Never waits: while another open of the file holds the lock, this fails at once with
    // EWOULDBLOCK.
    return flock(draft, LOCK_EX | LOCK_NB) == 0;
}

std::optional<RecordDraft> createUnnamed(const RecordFolder& folder, mode_t mode)
{
    // O_EXCL must stay out of these flags: with O_TMPFILE it would forbid the linkat in nameDraft.
    const int descriptor = openat(folder.descriptor(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (descriptor < 0)
        return std::nullopt;
    lock(descriptor);  // nobody else can reach it yet
    return RecordDraft{descriptor, {}};
}

// Another save clearing drafts may take a new one between its creation and
// its lock: such a draft is given up for another name.
std::optional<RecordDraft> createNamed(const RecordFolder& folder, const QByteArray& record, mode_t mode)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QByteArray name = newDraftNameOf(record);
        const int descriptor = openat(folder.descriptor(), name.constData(),
                                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (descriptor < 0 && errno == EEXIST)
            continue;
        if (descriptor < 0)
            return std::nullopt;
        // Only a lock held elsewhere counts as taken; where locking itself is not supported, the
        // draft is used unlocked.
        const bool taken = !lock(descriptor) && errno == EWOULDBLOCK;
        // The lock can also succeed after a clearing save has deleted the file and closed it, so
        // the name is checked once the lock is held.
        if (!taken && folder.names(name, descriptor))
            return RecordDraft{descriptor, name};
        close(descriptor);
    }
    return std::nullopt;
}

// Only a regular file, never opened through a link nor opened at all when it
// is something else (a FIFO's writer would wake), held by no save and still
// under that name once locked.
void removeIfLeftBehind(const RecordFolder& folder, const QByteArray& name)
{
    struct stat status {};
    if (!folder.look(name, status) || !isRegularFile(status))
        return;
    const int draft =
        openat(folder.descriptor(), name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (draft < 0)
        return;
    // The name is checked after locking: a save that has just finished has renamed its draft over
    // the record, and the lock is then free but the name gone.
    if (fstat(draft, &status) == 0 && isRegularFile(status) && lock(draft) && folder.names(name, draft))
        unlinkat(folder.descriptor(), name.constData(), 0);
    close(draft);
}

} // namespace

std::optional<RecordDraft> createDraft(const RecordFolder& folder, const QByteArray& record, mode_t mode)
{
    if (std::optional<RecordDraft> unnamed = createUnnamed(folder, mode))
        return unnamed;
    return createNamed(folder, record, mode);
}

bool nameDraft(RecordDraft& draft, const RecordFolder& folder, const QByteArray& record)
{
    if (!draft.name.isEmpty())
        return true;
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(draft.descriptor);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QByteArray name = newDraftNameOf(record);
        // Following the /proc link reaches the open file itself. linkat never replaces an existing
        // name, so a clash gives EEXIST and another tag is tried.
        if (linkat(AT_FDCWD, self.constData(), folder.descriptor(), name.constData(), AT_SYMLINK_FOLLOW) == 0) {
            draft.name = name;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

void removeDraftsLeftBehind(const RecordFolder& folder, const QByteArray& record)
{
    const int listing = folder.openForReading();
    // On success the stream owns the descriptor and closedir closes it; only when fdopendir fails
    // is it closed by hand.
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
