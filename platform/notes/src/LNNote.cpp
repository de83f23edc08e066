/*
 * A reference-counted handle on a note body, giving access to the note's items by name or by
 * position. The item methods first ask the body for its item list, which can fail, and then search
 * or index that list. Found items are handed out through Access::SetBody. Creating and deleting
 * change the list and mark the body dirty, while Save is a separate call that the user has to
 * make.
 */
#include "LNNote.h"

#include "Access.h"
#include "Errors.h"
#include "Utf.h"

using namespace lnimpl;

namespace {
// Item names are looked up and stored as UTF-8, so each name passes through here first.
std::string NameOf(const LNString& name) { return utf::ToUtf8(name.GetTextW(), size_t(name.GetLength())); }
}

LNNote::LNNote() : body_(nullptr) {}
LNNote::LNNote(NoteBody* adopted) : body_(adopted) {}
LNNote::LNNote(const LNNote& other) : body_(other.body_) { lnimpl::AddRef(body_); }

LNNote& LNNote::operator=(const LNNote& other) {
    // Counting the new body first keeps self-assignment from releasing the last reference.
    lnimpl::AddRef(other.body_);
    Reset(other.body_);
    return *this;
}

LNNote::~LNNote() { lnimpl::Release(body_); }

void LNNote::Reset(NoteBody* adopted) {
    NoteBody* old = body_;
    body_ = adopted;
    lnimpl::Release(old);
}

LNBOOL LNNote::IsNull() const {
    lnimpl::EnterCall("LNNote::IsNull");
    return body_ == nullptr;
}

LNBOOL LNNote::IsOpen() const {
    lnimpl::EnterCall("LNNote::IsOpen");
    return body_ && body_->IsOpen();
}
// A null note answers 0 here without raising an error. LNViewFolder::FolderAddDocument treats that
// same id as a note not yet saved.
LNNOTEID LNNote::GetNoteID() const { return body_ ? body_->Id() : 0; }

LNSTATUS LNNote::Open(LNINT flags) {
    LN_ENTER("LNNote::Open");
    if (!body_) return Raise(LNERR_NULL_OBJECT);
    // The default is the one flag value accepted, and others are refused before the body is
    // touched.
    if (flags != LNNOTEOPEN_DEFAULT) return Raise(LNERR_INVALID_ARGUMENT);
    return Raise(body_->Open());
}

LNSTATUS LNNote::Save(LNINT flags) {
    LN_ENTER("LNNote::Save");
    if (!body_) return Raise(LNERR_NULL_OBJECT);
    if (flags != LNNOTESAVE_DEFAULT) return Raise(LNERR_INVALID_ARGUMENT);
    return Raise(body_->Save());
}

LNSTATUS LNNote::Close() {
    LN_ENTER("LNNote::Close");
    if (!body_) return Raise(LNERR_NULL_OBJECT);
    body_->Close();
    return LNNOERROR;
}

LNBOOL LNNote::HasItem(const LNString& name) const {
    LN_ENTER_OR("LNNote::HasItem", 0);
    if (!body_) {
        Raise(LNERR_NULL_OBJECT);
        return 0;
    }
    std::vector<Ref<ItemBody> >* items = nullptr;
    // The list itself is not used here. The call is made for its status, so that a failure to get
    // the items is raised instead of passing as a plain "no such item".
    LNSTATUS s = body_->Items(&items);
    if (s != LNNOERROR) {
        Raise(s);
        return 0;
    }
    return body_->FindItem(NameOf(name)) >= 0 ? 1 : 0;
}

LNSTATUS LNNote::GetItem(const LNString& name, LNItem* item) const {
    LN_ENTER("LNNote::GetItem");
    if (!item) return Raise(LNERR_INVALID_ARGUMENT);
    // The output is cleared up front, so a caller who ignores the status finds a null item and not
    // the result of an earlier call.
    Access::SetBody(*item, nullptr);
    if (!body_) return Raise(LNERR_NULL_OBJECT);
    std::vector<Ref<ItemBody> >* items = nullptr;
    LNSTATUS s = body_->Items(&items);
    if (s != LNNOERROR) return Raise(s);
    int i = body_->FindItem(NameOf(name));
    if (i < 0) return Raise(LNERR_ITEM_NOT_FOUND);
    Access::SetBody(*item, (*items)[size_t(i)].get());
    return LNNOERROR;
}

LNINT LNNote::GetItemCount() const {
    LN_ENTER_OR("LNNote::GetItemCount", 0);
    if (!body_) {
        Raise(LNERR_NULL_OBJECT);
        return 0;
    }
    std::vector<Ref<ItemBody> >* items = nullptr;
    LNSTATUS s = body_->Items(&items);
    if (s != LNNOERROR) {
        Raise(s);
        return 0;
    }
    return LNINT(items->size());
}

LNSTATUS LNNote::GetItemAt(LNINT index, LNItem* item) const {
    LN_ENTER("LNNote::GetItemAt");
    if (!item) return Raise(LNERR_INVALID_ARGUMENT);
    Access::SetBody(*item, nullptr);
    if (!body_) return Raise(LNERR_NULL_OBJECT);
    std::vector<Ref<ItemBody> >* items = nullptr;
    LNSTATUS s = body_->Items(&items);
    if (s != LNNOERROR) return Raise(s);
    // Positions start at 0, so with three items 2 is the last valid index and 3 is refused. The
    // sign is tested first because a negative index would turn into a huge size_t.
    if (index < 0 || size_t(index) >= items->size()) return Raise(LNERR_INDEX_OUT_OF_RANGE);
    Access::SetBody(*item, (*items)[size_t(index)].get());
    return LNNOERROR;
}

LNSTATUS LNNote::CreateItem(const LNString& name, const LNItem& value, LNItem* created) {
    LN_ENTER("LNNote::CreateItem");
    if (created) Access::SetBody(*created, nullptr);
    if (!body_) return Raise(LNERR_NULL_OBJECT);
    ItemBody* v = Access::Body(value);
    if (!v) return Raise(LNERR_NULL_OBJECT);
    std::string n = NameOf(name);
    // The limit counts UTF-8 bytes, not characters: 30000 characters of three bytes each make
    // 90000 bytes and are refused, as is an empty name.
    if (n.empty() || n.size() > 0xFFFF) return Raise(LNERR_INVALID_ARGUMENT);
    std::vector<Ref<ItemBody> >* items = nullptr;
    LNSTATUS s = body_->Items(&items);
    if (s != LNNOERROR) return Raise(s);
    // The note gets a new body built from the value's type, bytes and flags. The caller's item is
    // not put in the list itself, so it keeps its own name and owner.
    Ref<ItemBody> item(new ItemBody(n, v->type, v->value));
    item->flags = v->flags;
    item->owner = body_;
    // An existing item of this name is replaced in its slot, which keeps the positions of the
    // others; otherwise the new one goes to the end. The replaced body loses its owner because
    // item handles may still hold it after the note has let it go.
    int i = body_->FindItem(n);
    if (i >= 0) {
        (*items)[size_t(i)]->owner = nullptr;
        (*items)[size_t(i)] = item;
    } else {
        items->push_back(item);
    }
    body_->MarkDirty();
    if (created) Access::SetBody(*created, item.get());
    return LNNOERROR;
}

LNSTATUS LNNote::DeleteItem(const LNString& name) {
    LN_ENTER("LNNote::DeleteItem");
    if (!body_) return Raise(LNERR_NULL_OBJECT);
    std::vector<Ref<ItemBody> >* items = nullptr;
    LNSTATUS s = body_->Items(&items);
    if (s != LNNOERROR) return Raise(s);
    int i = body_->FindItem(NameOf(name));
    // The owner link is cut before the erase, since the erase drops the list's reference and could
    // destroy the body.
    if (i < 0) return Raise(LNERR_ITEM_NOT_FOUND);
    (*items)[size_t(i)]->owner = nullptr;
    items->erase(items->begin() + i);
    body_->MarkDirty();
    return LNNOERROR;
}
