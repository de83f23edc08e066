/*
 * Treats a note of class folder or view as a list of documents that can be walked and, for
 * folders, added to. Goto keeps its cursor and a snapshot of the entries in the note body, so
 * handles sharing that body also share one walk. Counting, walking and adding need the note to be
 * open, while the name and selection forms do not.
 */
#include "LNViewFolder.h"

#include "Access.h"
#include "Errors.h"
#include "Utf.h"

using namespace lnimpl;

namespace {

bool IsDesign(uint16_t c) { return c == format::kClassFolder || c == format::kClassView; }

void Clear(LNVFEntry* entry) {
    if (entry) Access::SetEntry(*entry, nullptr, 0, 0);
}

}  // namespace

LNViewFolder::LNViewFolder() {}

LNViewFolder& LNViewFolder::operator=(const LNNote& note) {
    NoteBody* b = Access::Body(note);
    // A null note passes this test and simply makes the view folder null, without an error.
    if (b && !IsDesign(b->Class())) {
        Access::SetBody(*this, nullptr);
        Raise(LNERR_NOT_A_VIEWFOLDER);
        return *this;
    }
    Access::SetBody(*this, b);
    return *this;
}

LNString LNViewFolder::GetName() const {
    LN_ENTER_OR("LNViewFolder::GetName", LNString());
    if (!body_) {
        Raise(LNERR_NULL_OBJECT);
        return LNString();
    }
    std::wstring n = body_->Core()->DesignName(body_->Id());
    return LNString(n.c_str(), LNINT(n.size()));
}

// A null object answers false to both questions without raising an error.
LNBOOL LNViewFolder::IsFolder() const { return body_ && body_->Class() == format::kClassFolder; }
LNBOOL LNViewFolder::IsView() const { return body_ && body_->Class() == format::kClassView; }

LNSTATUS LNViewFolder::GetSelectionForms(LNText* forms) const {
    LN_ENTER("LNViewFolder::GetSelectionForms");
    if (!forms) return Raise(LNERR_INVALID_ARGUMENT);
    *forms = LNText();
    if (!body_) return Raise(LNERR_NULL_OBJECT);
    // The output was replaced by a new list above, so names from an earlier call are not mixed
    // with these.
    for (const std::string& f : body_->Core()->SelectionForms(body_->Id())) forms->Append(LNString(f.c_str()));
    return LNNOERROR;
}

LNINT LNViewFolder::GetEntryCount() const {
    LN_ENTER_OR("LNViewFolder::GetEntryCount", 0);
    if (!body_) {
        Raise(LNERR_NULL_OBJECT);
        return 0;
    }
    if (!body_->IsOpen()) {
        Raise(LNERR_NOTE_NOT_OPEN);
        return 0;
    }
    return LNINT(body_->Core()->EntryCount(body_->Id()));
}

// Moves the cursor and reports the entry it lands on. The cursor counts from 1; 0 stands before
// the first entry and size + 1 after the last.
LNSTATUS LNViewFolder::Goto(LNVFNAVIGATION where, LNVFEntry* entry) {
    LN_ENTER("LNViewFolder::Goto");
    if (!entry) return Raise(LNERR_INVALID_ARGUMENT);
    if (!body_) {
        Clear(entry);
        return Raise(LNERR_NULL_OBJECT);
    }
    if (!body_->IsOpen()) {
        Clear(entry);
        return Raise(LNERR_NOTE_NOT_OPEN);
    }
    NoteBody& b = *body_;
    // A loop may begin with NEXT: the first such call acts as FIRST and so takes the snapshot.
    if (where == LNVFNAVIGATE_NEXT && !b.positioned) where = LNVFNAVIGATE_FIRST;
    // Used by NEXT alone, which does not replace the snapshot, so this size stays right.
    const size_t past = b.snapshot.size() + 1;
    switch (where) {
        case LNVFNAVIGATE_FIRST:
        case LNVFNAVIGATE_LAST:
            // Only FIRST and LAST read the entries anew. NEXT and PREV stay on the snapshot, so
            // documents added during a walk do not shift it.
            b.snapshot = b.Core()->Entries(b.Id());
            b.positioned = true;
            b.cursor = where == LNVFNAVIGATE_FIRST ? 1 : b.snapshot.size();
            if (b.snapshot.empty()) b.cursor = 0;
            break;
        case LNVFNAVIGATE_NEXT:
            // With three entries the cursor goes from 3 to 4 and then stays at 4, however often
            // NEXT is repeated.
            b.cursor = b.cursor < b.snapshot.size() ? b.cursor + 1 : past;
            break;
        case LNVFNAVIGATE_PREV:
            // With three entries PREV goes from 4 back to 3, then 2, then 1, and from 1 to 0.
            // Stepping back from past the end thus gives the last entry again.
            b.cursor = (b.positioned && b.cursor > 1) ? (b.cursor > b.snapshot.size() ? b.snapshot.size() : b.cursor - 1) : 0;
            break;
        case LNVFNAVIGATE_CURRENT:
            break;
        default:
            // An unknown direction clears the entry but leaves the cursor where it was.
            Clear(entry);
            return Raise(LNERR_INVALID_ARGUMENT);
    }
    if (b.cursor < 1 || b.cursor > b.snapshot.size()) {
        // Running off either end is the normal way for a walk to stop, so the warning is returned
        // without Raise.
        Clear(entry);
        return LNWARN_NOT_FOUND;
    }
    // The cursor counts from 1 and the snapshot from 0, hence the minus one; the entry reports the
    // position counted from 1.
    Access::SetEntry(*entry, b.Core(), b.snapshot[b.cursor - 1], LNINT(b.cursor));
    // Walks read entry after entry: the next one is loaded while this one is used.
    if (b.cursor < b.snapshot.size())
        b.Core()->PrefetchNote(b.snapshot[b.cursor], b.cursor + 1 < b.snapshot.size() ? b.snapshot[b.cursor + 1] : 0);
    return LNNOERROR;
}

LNSTATUS LNViewFolder::FolderAddDocument(const LNDocument& document) {
    LN_ENTER("LNViewFolder::FolderAddDocument");
    if (!body_) return Raise(LNERR_NULL_OBJECT);
    if (!body_->IsOpen()) return Raise(LNERR_NOTE_NOT_OPEN);
    if (body_->Class() != format::kClassFolder) return Raise(LNERR_NOT_A_FOLDER);
    NoteBody* d = Access::Body(document);
    if (!d) return Raise(LNERR_NULL_OBJECT);
    // Folders hold bare note ids, which mean something only within one database, so both notes
    // must share the same core.
    if (d->Core() != body_->Core()) return Raise(LNERR_WRONG_DATABASE);
    // An id of 0 means the document has not been saved and there is nothing yet for the folder to
    // refer to.
    if (d->Id() == 0) return Raise(LNERR_NOTE_NOT_SAVED);
    if (d->Class() != format::kClassDocument) return Raise(LNERR_INVALID_ARGUMENT);
    return Raise(body_->Core()->AddToFolder(body_->Id(), d->Id()));
}
