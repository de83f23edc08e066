// The state of one note shared by all copies of its handle: where it lives,
// whether it is open, its items, and a folder's navigation position.
#ifndef LCPPN_NOTEBODY_H
#define LCPPN_NOTEBODY_H

#include <string>
#include <vector>

#include "DatabaseCore.h"
#include "ItemBody.h"
#include "Ref.h"

namespace lnimpl {

class NoteBody : public RefCounted {
public:
    NoteBody(DatabaseCore* core, LNNOTEID id, uint16_t noteClass);
    ~NoteBody();

    DatabaseCore* Core() const { return core_.get(); }
    LNNOTEID Id() const { return id_; }
    uint16_t Class() const { return class_; }
    bool IsOpen() const { return open_; }

    LNSTATUS Open();
    LNSTATUS Save();
    void Close();
    void MarkDirty();   // an item changed
    // A new note: open, with the given stored form (or none).
    void StartNew(std::string storedForm);

    // Items, parsed from the stored form on first use. The note must be open.
    LNSTATUS Items(std::vector<Ref<ItemBody> >** items);
    int FindItem(const std::string& utf8Name);
    // The stored form of the note as it is now.
    const std::string& StoredForm();

    // Folder and view navigation.
    std::vector<LNNOTEID> snapshot;
    size_t cursor;          // 1-based; 0 before the first entry
    bool positioned;

private:
    void DropItems();
    Ref<DatabaseCore> core_;
    LNNOTEID id_;
    uint16_t class_;
    bool open_;
    bool dirty_;
    bool itemsParsed_;
    bool storedStale_;   // items changed since stored_ was built
    std::string stored_;
    std::vector<Ref<ItemBody> > items_;
};

}  // namespace lnimpl

#endif
