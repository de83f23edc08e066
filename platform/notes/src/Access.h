// The library's way into its public handles: builds them around shared bodies.
#ifndef LCPPN_ACCESS_H
#define LCPPN_ACCESS_H

#include "DatabaseHandle.h"
#include "ItemBody.h"
#include "LNDatabase.h"
#include "LNItem.h"
#include "LNNote.h"
#include "LNNoteArray.h"
#include "LNVFEntry.h"
#include "NoteBody.h"
#include "NoteList.h"

namespace lnimpl {

class Access {
public:
    static NoteBody* Body(const LNNote& n) { return n.body_; }
    static void SetBody(LNNote& n, NoteBody* b) { Ref<NoteBody> r(b); n.Reset(r.Detach()); }
    // Hands the reference b holds to the note.
    static void SetBody(LNNote& n, Ref<NoteBody>&& b) { n.Reset(b.Detach()); }
    static ItemBody* Body(const LNItem& i) { return i.body_; }
    static void SetBody(LNItem& i, ItemBody* b) { Ref<ItemBody> r(b); i.Reset(r.Detach()); }
    static DatabaseHandle* Handle(const LNDatabase& d) { return d.handle_; }
    static void SetHandle(LNDatabase& d, DatabaseHandle* h) {
        Ref<DatabaseHandle> r(h);
        lnimpl::Release(d.handle_);
        d.handle_ = r.Detach();
    }
    static NoteList* List(const LNNoteArray& a) { return a.list_; }
    static void SetList(LNNoteArray& a, NoteList* l) {
        Ref<NoteList> r(l);
        lnimpl::Release(a.list_);
        a.list_ = r.Detach();
    }
    static void SetEntry(LNVFEntry& e, DatabaseCore* core, LNNOTEID id, LNINT position) { e.Set(core, id, position); }
    static DatabaseCore* EntryCore(const LNVFEntry& e) { return e.core_; }
    // A new body for note id of core (its class is looked up when first needed).
    static Ref<NoteBody> NewNote(DatabaseCore* core, LNNOTEID id) {
        return Ref<NoteBody>::Fresh(new NoteBody(core, id, 0));
    }
};

}  // namespace lnimpl

#endif
