/*
 * Holds one note in two forms, its stored bytes and its parsed items, and keeps them in step. Open
 * takes the bytes from the database, and Items parses them on first use. After an item changes,
 * MarkDirty makes the next StoredForm rebuild the bytes from the items alone, so these must have
 * been parsed by then. Save writes the bytes, and Close drops both forms but keeps the id, so that
 * a saved note can be opened again.
 */
#include "NoteBody.h"

#include "BlockCache.h"
#include "Bytes.h"
#include "FileFormat.h"
#include "NotePayload.h"
#include "Utf.h"

namespace lnimpl {

namespace {

// Never destroyed: nothing of the library runs while the process ends.
BlockCache& BodyCache() {
    static BlockCache* cache = new BlockCache(sizeof(NoteBody));
    return *cache;
}

}  // namespace

// The same size test in both operators returns memory to where it came from; an object of another
// size, such as a larger derived class, uses the heap.
void* NoteBody::operator new(size_t size) {
    return size == BodyCache().BlockSize() ? BodyCache().Take() : ::operator new(size);
}

void NoteBody::operator delete(void* p, size_t size) {
    if (size == BodyCache().BlockSize()) BodyCache().Give(p);
    else ::operator delete(p);
}

NoteBody::NoteBody(DatabaseCore* core, LNNOTEID id, uint16_t noteClass)
    : cursor(0), positioned(false), core_(core), id_(id), class_(noteClass), open_(false), dirty_(false),
      itemsParsed_(false), storedStale_(false), crcKnown_(false), storedCrc_(0) {}

NoteBody::~NoteBody() { DropItems(); }

uint16_t NoteBody::Class() const {
    uint16_t c = class_.load(std::memory_order_relaxed);
    // Zero means not looked up yet. A lookup that gives zero is not remembered, so the next call
    // asks again.
    if (c == 0 && id_ != 0 && core_) {
        c = core_->ClassOf(id_);
        class_.store(c, std::memory_order_relaxed);
    }
    return c;
}

void NoteBody::DropItems() {
    // Items are counted and can outlive this body, so their way back to it is cut before they are
    // let go.
    for (auto& it : items_) it->owner = nullptr;
    items_.clear();
    itemsParsed_ = false;
}

void NoteBody::StartNew(Ref<NoteBytes> storedForm, uint32_t crc, bool crcKnown) {
    DropItems();
    if (!storedForm) {
        stored_ = Ref<NoteBytes>::Fresh(NoteBytes::Create(payload::kNoteHeadSize));
        payload::PutNoteHead(stored_->Data(), Class(), 0);
        // No check value exists for a head just built, whatever the caller passed.
        crcKnown = false;
    } else {
        stored_.Swap(storedForm);
    }
    crcKnown_ = crcKnown;
    storedCrc_ = crc;
    open_ = true;
    dirty_ = true;
    storedStale_ = false;
}

LNSTATUS NoteBody::Open() {
    if (open_) return LNNOERROR;
    if (!core_) return LNERR_NULL_OBJECT;
    if (id_ == 0) {   // closed before its first save: its contents are gone
        StartNew(Ref<NoteBytes>());
        return LNNOERROR;
    }
    Ref<NoteBytes> p;
    uint32_t crc = 0;
    // Read into a local first: a failed read leaves the body as it was.
    LNSTATUS s = core_->ReadNote(id_, &p, &crc);
    if (s != LNNOERROR) return s;
    DropItems();
    stored_.Swap(p);
    // The bytes begin with the class (the index holds the two equal).
    if (class_.load(std::memory_order_relaxed) == 0 && stored_->Size() >= 2)
        class_.store(bytes::Get16(stored_->Data()), std::memory_order_relaxed);
    storedCrc_ = crc;
    crcKnown_ = true;
    open_ = true;
    dirty_ = false;
    storedStale_ = false;
    return LNNOERROR;
}

void NoteBody::Close() {
    DropItems();
    stored_ = Ref<NoteBytes>();
    crcKnown_ = false;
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

const Ref<NoteBytes>& NoteBody::StoredForm() {
    if (storedStale_) {
        // The bytes go into a new buffer, since other notes may share the old one. One item with a
        // 4-byte name and a 12-byte value needs 8 + 10 + 4 + 12 = 34 bytes.
        size_t size = payload::kNoteHeadSize;
        for (const auto& it : items_) size += payload::kItemHeadSize + it->name.size() + it->value.size();
        Ref<NoteBytes> p = Ref<NoteBytes>::Fresh(NoteBytes::Create(size));
        char* out = payload::PutNoteHead(p->Data(), Class(), uint32_t(items_.size()));
        for (const auto& it : items_)
            out = payload::PutItem(out, it->name.data(), it->name.size(), it->type, it->flags, it->value.data(),
                                   it->value.size());
        stored_.Swap(p);
        storedStale_ = false;
        crcKnown_ = false;
    }
    return stored_;
}

bool NoteBody::StoredCrc(uint32_t* crc) {
    if (storedStale_ || !crcKnown_) return false;
    *crc = storedCrc_;
    return true;
}

LNSTATUS NoteBody::Save() {
    if (!core_) return LNERR_NULL_OBJECT;
    if (!open_) return LNERR_NOTE_NOT_OPEN;
    if (id_ != 0 && !dirty_) return LNNOERROR;   // nothing changed: nothing written
    const Ref<NoteBytes>& p = StoredForm();
    if (p->Size() > format::kMaxPayload) return LNERR_TOO_LARGE;
    // A local copy, so that a failed write leaves id_ alone; dirty_ then stays set too, and the
    // next Save tries again.
    LNNOTEID id = id_;
    uint32_t crc = 0;
    bool crcKnown = StoredCrc(&crc);
    LNSTATUS s = core_->WriteNote(&id, Class(), p->Data(), p->Size(), crc, crcKnown);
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
        if (!payload::Parse(stored_->Data(), stored_->Size(), &cls, &views)) return LNERR_DAMAGED;
        items_.clear();
        items_.reserve(views.size());
        for (const payload::ItemView& v : views) {
            // Name and value are copied out, as the views point into stored_, which a later
            // rebuild replaces.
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

// Searches only items_, so Items must have succeeded first; of several equal names the first is
// found.
int NoteBody::FindItem(const std::string& name) {
    for (size_t i = 0; i < items_.size(); ++i)
        if (utf::EqualsAsciiNoCase(items_[i]->name.data(), items_[i]->name.size(), name.data(), name.size()))
            return int(i);
    return -1;
}

}  // namespace lnimpl
