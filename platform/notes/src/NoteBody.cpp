#include "NoteBody.h"

#include "FileFormat.h"
#include "NotePayload.h"
#include "Utf.h"

namespace lnimpl {

NoteBody::NoteBody(DatabaseCore* core, LNNOTEID id, uint16_t noteClass)
    : cursor(0), positioned(false), core_(core), id_(id), class_(noteClass), open_(false), dirty_(false),
      itemsParsed_(false), storedStale_(false) {}

NoteBody::~NoteBody() { DropItems(); }

void NoteBody::DropItems() {
    for (auto& it : items_) it->owner = nullptr;
    items_.clear();
    itemsParsed_ = false;
}

void NoteBody::StartNew(std::string storedForm) {
    DropItems();
    if (storedForm.empty()) {
        stored_.clear();
        payload::BeginNote(stored_, class_, 0);
    } else {
        stored_.swap(storedForm);
    }
    open_ = true;
    dirty_ = true;
    storedStale_ = false;
}

LNSTATUS NoteBody::Open() {
    if (open_) return LNNOERROR;
    if (!core_) return LNERR_NULL_OBJECT;
    if (id_ == 0) {   // closed before its first save: its contents are gone
        StartNew(std::string());
        return LNNOERROR;
    }
    std::string p;
    LNSTATUS s = core_->ReadNote(id_, &p);
    if (s != LNNOERROR) return s;
    DropItems();
    stored_.swap(p);
    open_ = true;
    dirty_ = false;
    storedStale_ = false;
    return LNNOERROR;
}

void NoteBody::Close() {
    DropItems();
    stored_.clear();
    stored_.shrink_to_fit();
    open_ = false;
    dirty_ = false;
    storedStale_ = false;
    snapshot.clear();
    cursor = 0;
    positioned = false;
}

void NoteBody::MarkDirty() {
    dirty_ = true;
    storedStale_ = true;
}

const std::string& NoteBody::StoredForm() {
    if (storedStale_) {
        std::string p;
        payload::BeginNote(p, class_, uint32_t(items_.size()));
        for (const auto& it : items_)
            payload::AppendItem(p, it->name.data(), it->name.size(), it->type, it->flags, it->value.data(),
                                it->value.size());
        stored_.swap(p);
        storedStale_ = false;
    }
    return stored_;
}

LNSTATUS NoteBody::Save() {
    if (!core_) return LNERR_NULL_OBJECT;
    if (!open_) return LNERR_NOTE_NOT_OPEN;
    if (id_ != 0 && !dirty_) return LNNOERROR;   // nothing changed: nothing written
    const std::string& p = StoredForm();
    if (p.size() > format::kMaxPayload) return LNERR_TOO_LARGE;
    LNNOTEID id = id_;
    LNSTATUS s = core_->WriteNote(&id, class_, p);
    if (s != LNNOERROR) return s;
    id_ = id;
    dirty_ = false;
    return LNNOERROR;
}

LNSTATUS NoteBody::Items(std::vector<Ref<ItemBody> >** items) {
    if (!open_) return LNERR_NOTE_NOT_OPEN;
    if (!itemsParsed_) {
        uint16_t cls = 0;
        std::vector<payload::ItemView> views;
        if (!payload::Parse(stored_.data(), stored_.size(), &cls, &views)) return LNERR_DAMAGED;
        items_.clear();
        items_.reserve(views.size());
        for (const payload::ItemView& v : views) {
            Ref<ItemBody> item(new ItemBody(std::string(v.name, v.nameSize), v.type, std::string(v.value, v.valueSize)));
            item->flags = v.flags;
            item->owner = this;
            items_.push_back(item);
        }
        itemsParsed_ = true;
    }
    *items = &items_;
    return LNNOERROR;
}

int NoteBody::FindItem(const std::string& name) {
    for (size_t i = 0; i < items_.size(); ++i)
        if (utf::EqualsAsciiNoCase(items_[i]->name.data(), items_[i]->name.size(), name.data(), name.size()))
            return int(i);
    return -1;
}

}  // namespace lnimpl
