// A note of a database: a document or a design note (folder, view). Copies share
// the note: opening, changing or closing through one copy is seen by all.
#ifndef LCPPN_LNNOTE_H
#define LCPPN_LNNOTE_H

#include "LNItem.h"

namespace lnimpl { class NoteBody; class Access; }

class LNCPP_API LNNote {
public:
    LNNote();
    LNNote(const LNNote& other);
    LNNote& operator=(const LNNote& other);
    ~LNNote();

    LNBOOL IsNull() const;
    LNBOOL IsOpen() const;
    LNNOTEID GetNoteID() const;                 // 0 until the first Save

    LNSTATUS Open(LNINT flags = LNNOTEOPEN_DEFAULT);   // reads the stored note; no-op when open
    // Writes the note when it is new or changed: one record appended to the file,
    // queued briefly with others (a failure of that write shows at the call that
    // writes the queue out, at the latest LNDatabase::Close).
    LNSTATUS Save(LNINT flags = LNNOTESAVE_DEFAULT);
    LNSTATUS Close();                                  // drops unsaved changes; no-op when closed

    // Item names compare without regard to ASCII letter case. The note must be open.
    LNBOOL HasItem(const LNString& name) const;
    LNSTATUS GetItem(const LNString& name, LNItem* item) const;
    LNINT GetItemCount() const;
    LNSTATUS GetItemAt(LNINT index, LNItem* item) const;
    // Stores a copy of value under name, replacing an item of that name.
    LNSTATUS CreateItem(const LNString& name, const LNItem& value, LNItem* created = 0);
    LNSTATUS DeleteItem(const LNString& name);

protected:
    explicit LNNote(lnimpl::NoteBody* adopted);
    void Reset(lnimpl::NoteBody* adopted);
    lnimpl::NoteBody* body_;
    friend class lnimpl::Access;
};

#endif
