// The state of one note shared by all copies of its handle: where it lives,
// whether it is open, its items, and a folder's navigation position.
#ifndef LCPPN_NOTEBODY_H
#define LCPPN_NOTEBODY_H

#include <atomic>
#include <string>
#include <vector>

#include "DatabaseCore.h"
#include "ItemBody.h"
#include "NoteBytes.h"
#include "Ref.h"

namespace lnimpl {

class NoteBody : public RefCounted {
public:
    // noteClass 0: an existing note whose class is looked up when needed.
    NoteBody(DatabaseCore* core, LNNOTEID id, uint16_t noteClass);
    ~NoteBody();
    // Bodies come and go with every note opened: their memory is kept for reuse.
    static void* operator new(size_t size);
    static void operator delete(void* p, size_t size);

    DatabaseCore* Core() const { return core_.get(); }
    LNNOTEID Id() const { return id_; }
    // Known from the note's bytes once it is open; looked up otherwise.
    uint16_t Class() const;
    bool IsOpen() const { return open_; }

    LNSTATUS Open();
    LNSTATUS Save();
    void Close();
    void MarkDirty();   // an item changed
    // A new note: open, with the given stored form (or none). crcKnown: crc is
    // the check value of storedForm (it came from a checked read).
    void StartNew(Ref<NoteBytes> storedForm, uint32_t crc = 0, bool crcKnown = false);

    // Items, parsed from the stored form on first use. The note must be open.
    LNSTATUS Items(std::vector<Ref<ItemBody> >** items);
    int FindItem(const std::string& utf8Name);
    // The stored form of the note as it is now (shared, never changed).
    const Ref<NoteBytes>& StoredForm();
    // The check value of StoredForm(), when known without computing it.
    bool StoredCrc(uint32_t* crc);

    // Folder and view navigation.
    std::vector<LNNOTEID> snapshot;
    size_t cursor;          // 1-based; 0 before the first entry
    bool positioned;

private:
    void DropItems();
    Ref<DatabaseCore> core_;
    LNNOTEID id_;
    mutable std::atomic<uint16_t> class_;   // 0: not known yet
    bool open_;
    bool dirty_;
    bool itemsParsed_;
    bool storedStale_;   // items changed since stored_ was built
    bool crcKnown_;      // storedCrc_ is the check value of stored_
    uint32_t storedCrc_;
    Ref<NoteBytes> stored_;
    std::vector<Ref<ItemBody> > items_;
};

}  // namespace lnimpl

#endif
