/*
 * A shared, reference-counted list of note ids together with the database core they belong to.
 * Copying the array copies just the pointer to that list, and a note is made from its id when it
 * is indexed.
 */
#include "LNNoteArray.h"

#include "Access.h"
#include "Errors.h"

using namespace lnimpl;

LNNoteArray::LNNoteArray() : list_(nullptr) {}
LNNoteArray::LNNoteArray(const LNNoteArray& other) : list_(other.list_) { lnimpl::AddRef(list_); }

LNNoteArray& LNNoteArray::operator=(const LNNoteArray& other) {
    // Taking the new reference first keeps the list alive when an array is assigned to itself.
    lnimpl::AddRef(other.list_);
    lnimpl::Release(list_);
    list_ = other.list_;
    return *this;
}

LNNoteArray::~LNNoteArray() { lnimpl::Release(list_); }

LNINT LNNoteArray::GetCount() const {
    LN_ENTER_OR("LNNoteArray::GetCount", 0);
    return list_ ? LNINT(list_->ids.size()) : 0;
}

LNNote LNNoteArray::operator[](LNINT index) const {
    LN_ENTER_OR("LNNoteArray::operator[]", LNNote());
    LNNote n;
    if (!list_ || index < 0 || size_t(index) >= list_->ids.size()) {
        // A bad index raises an error and yields a null note.
        RaiseText("LNNoteArray: index out of range");
        return n;
    }
    Access::SetBody(n, Access::NewNote(list_->core.get(), list_->ids[size_t(index)]));
    return n;
}
