#pragma once

#include <QByteArray>

#include <optional>
#include <sys/types.h>

class RecordFolder;

// The new record's file while it is written: unnamed until it is whole where
// the file system allows, so that a save killed meanwhile leaves nothing
// behind; else under a draft name from the start. Never an existing file,
// never through a link.
//
// A record's drafts are hidden beside it: "record.dat" has drafts named
// ".record.dat.draft-" and six letters or digits, and no other file has that
// form. A save holds a lock on its draft from before the draft has a name
// until it is renamed over the record; the lock ends with the process, so a
// draft that nobody holds is one a killed save left behind.
struct RecordDraft {
    int descriptor = -1;
    QByteArray name;  // empty while unnamed
};

// Open for writing with 'mode' (less the umask), locked; nothing when it
// cannot be made.
std::optional<RecordDraft> createDraft(const RecordFolder& folder, const QByteArray& record, mode_t mode);

// Gives a whole unnamed draft its draft name beside the record: a rename
// needs a name to move, and no call puts an unnamed file in place of an
// existing one.
bool nameDraft(RecordDraft& draft, const RecordFolder& folder, const QByteArray& record);

// Removes the drafts of this record that killed saves left behind: regular
// files of exactly that form that no save holds. Where the file system keeps
// no locks, none counts as left behind.
void removeDraftsLeftBehind(const RecordFolder& folder, const QByteArray& record);
