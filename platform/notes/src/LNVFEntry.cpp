/*
 * One row of a view or folder walk: a note id and its position, with a counted reference that
 * keeps the database core alive. LNViewFolder::Goto fills it, and GetDocument turns the id into a
 * note on request.
 */
#include "LNVFEntry.h"

#include "Access.h"
#include "Errors.h"

using namespace lnimpl;

LNVFEntry::LNVFEntry() : core_(nullptr), id_(0), position_(0) {}

LNVFEntry::LNVFEntry(const LNVFEntry& other) : core_(other.core_), id_(other.id_), position_(other.position_) {
    lnimpl::AddRef(core_);
}

LNVFEntry& LNVFEntry::operator=(const LNVFEntry& other) {
    // Self-assignment is harmless, because Set leaves the reference alone when the core is the
    // same.
    Set(other.core_, other.id_, other.position_);
    return *this;
}

LNVFEntry::~LNVFEntry() { lnimpl::Release(core_); }

void LNVFEntry::Set(DatabaseCore* core, LNNOTEID id, LNINT position) {
    if (core != core_) {   // a walk sets the same database entry after entry
        lnimpl::AddRef(core);
        lnimpl::Release(core_);
        core_ = core;
    }
    // Without a core the id and position are forced to 0, so a null entry carries no leftovers
    // from an earlier row.
    id_ = core ? id : 0;
    position_ = core ? position : 0;
}

LNBOOL LNVFEntry::IsNull() const { return core_ == nullptr; }
LNNOTEID LNVFEntry::GetNoteID() const { return id_; }
LNINT LNVFEntry::GetPosition() const { return position_; }

LNSTATUS LNVFEntry::GetDocument(LNDocument* document) const {
    LN_ENTER("LNVFEntry::GetDocument");
    if (!document) return Raise(LNERR_INVALID_ARGUMENT);
    // Cleared first, so a null entry also leaves the caller with a null document.
    Access::SetBody(*document, nullptr);
    if (!core_) return Raise(LNERR_NULL_OBJECT);
    Access::SetBody(*document, Access::NewNote(core_, id_));
    return LNNOERROR;
}
