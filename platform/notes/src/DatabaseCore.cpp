/*
 * Turns the log of records in one file into an index in memory and keeps the two in step. Load
 * scans the file and takes in its notes and folder entries; later writes are checked first, then
 * appended, and only then indexed, so a failed append leaves the index as it was. A read goes from
 * the note id through its slot to the offset of the latest record. A registry by upper-case path,
 * under a lock of its own, lets handles to one path share a core. The lock of a core is recursive,
 * and methods here call one another while holding it.
 */
#include "DatabaseCore.h"

#include <string.h>
#include <windows.h>

#include "Bytes.h"
#include "Crc32.h"
#include "NotePayload.h"
#include "Utf.h"

namespace lnimpl {

namespace {

const char kTitleItem[] = "$Title";
const char kFormItem[] = "Form";
const char kSelectItem[] = "$SelectForms";

// Never destroyed: nothing of the library runs while the process ends.
std::mutex& RegistryMutex() {
    static std::mutex* m = new std::mutex;
    return *m;
}

// The map holds plain pointers that keep no core alive. An entry found here may be used only after
// its TryAddRef succeeded, or while the registry lock is held.
std::map<std::wstring, DatabaseCore*>& Registry() {
    static std::map<std::wstring, DatabaseCore*>* r = new std::map<std::wstring, DatabaseCore*>;
    return *r;
}

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// The first match wins. The result points into items and is good only until that vector changes.
const payload::ItemView* FindItem(const std::vector<payload::ItemView>& items, const char* name) {
    size_t n = strlen(name);
    for (const payload::ItemView& it : items)
        if (utf::EqualsAsciiNoCase(it.name, it.nameSize, name, n)) return &it;
    return nullptr;
}

void NewReplicaId(unsigned char* id) {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    uint64_t a = uint64_t(t.QuadPart) ^ (uint64_t(GetCurrentProcessId()) << 32);
    // The count differs on each call and the multiplier is odd, so two ids made by one process
    // within the same clock tick still differ in their second half.
    static volatile LONG counter = 0;
    uint64_t b = uint64_t(InterlockedIncrement(&counter)) * 0x9E3779B97F4A7C15ull ^ uint64_t(GetTickCount());
    bytes::Put64(reinterpret_cast<char*>(id), a);
    bytes::Put64(reinterpret_cast<char*>(id) + 8, b);
}

// FILETIME counts steps of 100 nanoseconds since 1601 in UTC, in two 32-bit halves that are joined
// here.
uint64_t NowTicks() {
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    return uint64_t(ft.dwHighDateTime) << 32 | ft.dwLowDateTime;
}

}  // namespace

DatabaseCore::DatabaseCore(const std::wstring& path)
    : path_(path), loaded_(false), documentCount_(0), lastDesign_(nullptr), lastDesignId_(0), lastFormKey_(-1) {
    // Slot 0 is a placeholder: a note id is then its own index, and slots_.size() is the next free
    // id.
    slots_.push_back(Slot());
}

DatabaseCore::~DatabaseCore() {
    {
        std::lock_guard<std::mutex> lock(RegistryMutex());
        auto it = Registry().find(utf::Upper(path_));
        // A fresh Attach may have put a newer core under this path, and that entry must stay.
        if (it != Registry().end() && it->second == this) Registry().erase(it);
    }
    // Closing happens after the registry lock is released, so it does not hold up work on other
    // databases.
    file_.Close();
}

LNSTATUS DatabaseCore::Attach(const std::wstring& fullPath, Ref<DatabaseCore>* core, bool fresh) {
    std::wstring key = utf::Upper(fullPath);
    if (!fresh) {
        std::lock_guard<std::mutex> lock(RegistryMutex());
        auto it = Registry().find(key);
        if (it != Registry().end() && it->second->TryAddRef()) {
            *core = Ref<DatabaseCore>::Adopt(it->second);
            return LNNOERROR;
        }
    }
    // The file is probed without the registry lock. Another thread may register the same path
    // meanwhile, which is why the lookup is repeated below.
    LNSTATUS s = DatabaseFile::Probe(fullPath);
    if (s != LNNOERROR) return s;
    std::lock_guard<std::mutex> lock(RegistryMutex());
    auto it = Registry().find(key);
    if (!fresh && it != Registry().end() && it->second->TryAddRef()) {
        *core = Ref<DatabaseCore>::Adopt(it->second);
        return LNNOERROR;
    }
    DatabaseCore* c = new DatabaseCore(fullPath);
    // This may replace the entry of a core that is going away, or of an older one when fresh is
    // set; its destructor sees a foreign pointer and leaves the entry alone. The reference is
    // taken before the lock is released, so no other thread finds a core without an owner.
    Registry()[key] = c;
    *core = Ref<DatabaseCore>(c);
    return LNNOERROR;
}

bool DatabaseCore::NormalizeFolderName(const std::wstring& name, std::wstring* normalized) {
    std::wstring out;
    size_t start = 0;
    while (true) {
        size_t end = name.find(L'\\', start);
        std::wstring level = name.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        size_t b = 0, e = level.size();
        while (b < e && IsBlank(level[b])) ++b;
        while (e > b && IsBlank(level[e - 1])) --e;
        // Also refuses a leading, trailing or doubled backslash. After a trailing one start equals
        // name.size(), which substr accepts and answers with an empty level.
        if (b == e) return false;
        // Control characters are refused inside a level, so a tab is trimmed at the ends but makes
        // the name invalid in the middle.
        for (size_t i = b; i < e; ++i)
            if (level[i] < 0x20) return false;
        if (!out.empty()) out += L'\\';
        out.append(level, b, e - b);
        if (end == std::wstring::npos) break;
        start = end + 1;
    }
    *normalized = out;
    return true;
}

bool DatabaseCore::Loaded() {
    std::lock_guard<CoreMutex> lock(mutex_);
    return loaded_;
}

LNSTATUS DatabaseCore::Load() {
    std::lock_guard<CoreMutex> lock(mutex_);
    // Only the call that reads the file can report LNWARN_RECOVERED; later ones find the index
    // loaded and return LNNOERROR.
    if (loaded_) return LNNOERROR;
    LNSTATUS s = file_.OpenForRead(path_);
    if (s != LNNOERROR) return s;
    // An earlier load that failed may have left part of an index, so everything starts over.
    // lastDesign_ has to go along with design_, whose nodes it points into.
    slots_.clear();
    slots_.push_back(Slot());
    moreFolders_.clear();
    design_.clear();
    designByKey_.clear();
    lastDesign_ = nullptr;
    formKeys_.clear();
    lastFormKey_ = -1;
    documentCount_ = 0;
    bool recovered = false;
    s = file_.Scan(
        [this](const format::RecordHeader& h, const char* p, uint64_t offset) -> LNSTATUS {
            if (h.type == format::kRecordNote) {
                // The payload begins with the class in two bytes, which must exist before Get16
                // reads them.
                if (h.payloadSize < 2) return LNERR_DAMAGED;
                LNSTATUS c = CheckNote(h.noteId, bytes::Get16(p), p, h.payloadSize, offset);
                // Index reads the items CheckNote has just left in itemScratch_, so nothing may
                // come between the two.
                if (c == LNNOERROR) Index(h.noteId, bytes::Get16(p), offset);
                return c;
            }
            if (h.type == format::kRecordFolderAdd) {
                // The folder id stands both in the record header and in the first four payload
                // bytes, and the two must agree.
                if (h.payloadSize != 8 || bytes::Get32(p) != h.noteId) return LNERR_DAMAGED;
                return IndexFolderAdd(h.noteId, bytes::Get32(p + 4));
            }
            return LNNOERROR;   // a record type of a later minor version
        },
        &recovered);
    if (s != LNNOERROR) {
        file_.Close();
        return s;
    }
    loaded_ = true;
    return recovered ? LNWARN_RECOVERED : LNNOERROR;
}

// Gives each form name a small number, counted from 0 in order of first use, so that views compare
// integers. Upper-casing covers ASCII letters only: "Memo" and "MEMO" share a key, while the bytes
// of other letters stay as they are.
int32_t DatabaseCore::FormKey(const std::string& form) {
    // Documents saved one after the other mostly share their form.
    if (lastFormKey_ >= 0 && form == lastForm_) return lastFormKey_;
    formScratch_.assign(form);
    for (char& c : formScratch_)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    const std::string& key = formScratch_;
    auto it = formKeys_.find(key);
    int32_t k = 0;
    if (it != formKeys_.end()) {
        k = it->second;
    } else {
        k = int32_t(formKeys_.size());
        formKeys_.emplace(key, k);
    }
    lastForm_ = form;
    lastFormKey_ = k;
    return k;
}

LNSTATUS DatabaseCore::CheckNote(LNNOTEID id, uint16_t noteClass, const char* p, size_t size, uint64_t offset,
                                 bool checked) {
    // With slots_.size() at 5, ids 1 to 4 are known notes, 5 is the next new one and 6 is refused.
    if (id == 0 || id > slots_.size()) return LNERR_DAMAGED;   // new ids come in order
    // A new version may not change the class: the document count, folder members and design_ all
    // rest on it.
    if (id < slots_.size() && slots_[id].Class() != noteClass) return LNERR_DAMAGED;
    // A slot keeps 48 bits of offset; a larger one would spill into the class bits above.
    if (offset > Slot::kOffsetMask) return LNERR_TOO_LARGE;
    if (checked && noteClass == format::kClassDocument) {
        // Bytes of a checked record (a copied document): the index needs only
        // their form, so the items are not listed.
        if (size < payload::kNoteHeadSize || bytes::Get16(p) != noteClass) return LNERR_DAMAGED;
        // The list is left either empty or with just the Form item, which is the one item Index
        // looks up for a document.
        itemScratch_.clear();
        payload::ItemView form;
        if (payload::FindItem(p, size, kFormItem, strlen(kFormItem), &form)) itemScratch_.push_back(form);
        return LNNOERROR;
    }
    uint16_t cls = 0;
    // Folders and views come here even when checked, because Index needs their title and selection
    // items.
    if (!payload::Parse(p, size, &cls, &itemScratch_, !checked) || cls != noteClass) return LNERR_DAMAGED;
    return LNNOERROR;
}

// Takes in a note that CheckNote has just accepted. For a known id this moves the slot to the new
// record; the older record stays in the file but is no longer reached.
void DatabaseCore::Index(LNNOTEID id, uint16_t noteClass, uint64_t offset) {
    const std::vector<payload::ItemView>& items = itemScratch_;
    bool isNew = id == slots_.size();
    if (isNew) slots_.push_back(Slot());
    Slot& slot = slots_[id];
    // Set leaves slot.folder alone, so a document saved again stays in its folders.
    slot.Set(offset, noteClass);
    if (noteClass == format::kClassDocument) {
        if (isNew) ++documentCount_;
        const payload::ItemView* form = FindItem(items, kFormItem);
        // Documents without a Form of text type share the key of the empty string.
        slot.formKey = (form && form->type == LNITEMTYPE_TEXT)
                           ? FormKey(payload::FirstText(form->value, form->valueSize))
                           : FormKey(std::string());
    } else if (noteClass == format::kClassFolder || noteClass == format::kClassView) {
        Design& d = DesignOf(id);
        const payload::ItemView* title = FindItem(items, kTitleItem);
        std::string name = (title && title->type == LNITEMTYPE_TEXT) ? payload::FirstText(title->value, title->valueSize)
                                                                     : std::string();
        // A copy, since d.key is overwritten before MapDesignKey needs the former name.
        const std::wstring oldKey = d.key;
        d.name = utf::ToWide(name);
        d.key = utf::Upper(d.name);
        MapDesignKey(id, isNew ? nullptr : &oldKey, d.key);
        // A view saved again must not keep its former selection. If no forms follow, the empty
        // list makes it select every document.
        d.forms.clear();
        d.formKeys.clear();
        const payload::ItemView* sel = FindItem(items, kSelectItem);
        if (noteClass == format::kClassView && sel && sel->type == LNITEMTYPE_TEXT) {
            d.forms = payload::AllTexts(sel->value, sel->valueSize);
            for (const std::string& f : d.forms) d.formKeys.push_back(FormKey(f));
        }
    }
}

// Both notes must already be indexed, so an entry has to come after its folder and its document in
// the file. A repeated entry is accepted and changes nothing.
LNSTATUS DatabaseCore::IndexFolderAdd(LNNOTEID folder, LNNOTEID document) {
    if (folder == 0 || folder >= slots_.size() || slots_[folder].Class() != format::kClassFolder) return LNERR_DAMAGED;
    if (document == 0 || document >= slots_.size() || slots_[document].Class() != format::kClassDocument)
        return LNERR_DAMAGED;
    if (!InFolder(document, folder)) {
        AddFolder(document, folder);
        DesignOf(folder).members.push_back(document);
    }
    return LNNOERROR;
}

// An unknown id gets an empty entry, which would then be listed as a design; callers first make
// sure that id is a folder or view.
DatabaseCore::Design& DatabaseCore::DesignOf(LNNOTEID id) {
    // Documents go into one folder after the other: the last one is kept at hand.
    if (id != lastDesignId_ || !lastDesign_) {
        lastDesign_ = &design_[id];
        lastDesignId_ = id;
    }
    return *lastDesign_;
}

bool DatabaseCore::InFolder(LNNOTEID document, LNNOTEID folder) const {
    if (slots_[document].folder == folder) return true;
    if (slots_[document].folder == 0) return false;
    auto it = moreFolders_.find(document);
    if (it == moreFolders_.end()) return false;
    for (LNNOTEID m : it->second)
        if (m == folder) return true;
    return false;
}

// Does not look for duplicates: callers ask InFolder first.
void DatabaseCore::AddFolder(LNNOTEID document, LNNOTEID folder) {
    Slot& s = slots_[document];
    if (s.folder == 0) s.folder = folder;
    else moreFolders_[document].push_back(folder);
}

bool DatabaseCore::IsNote(LNNOTEID id) {
    std::lock_guard<CoreMutex> lock(mutex_);
    // Before Load only the placeholder exists, so the answer is false for each id.
    return id != 0 && id < slots_.size();
}

uint16_t DatabaseCore::ClassOf(LNNOTEID id) {
    std::lock_guard<CoreMutex> lock(mutex_);
    return (id != 0 && id < slots_.size()) ? slots_[id].Class() : 0;
}

namespace {

template <class Payload>
LNSTATUS ReadNoteRecord(DatabaseFile& file, uint64_t offset, LNNOTEID id, Payload* payload, uint32_t* crc) {
    format::RecordHeader h;
    LNSTATUS s = file.ReadRecord(offset, &h, payload);
    if (s != LNNOERROR) return s;
    // The record must carry the id that was asked for; otherwise the offset led to some other
    // note.
    if (h.type != format::kRecordNote || h.noteId != id) return LNERR_DAMAGED;
    if (crc) *crc = h.payloadCrc;
    return LNNOERROR;
}

}  // namespace

LNSTATUS DatabaseCore::ReadNote(LNNOTEID id, std::string* payload, uint32_t* crc) {
    std::lock_guard<CoreMutex> lock(mutex_);
    if (!loaded_) return LNERR_DATABASE_NOT_OPEN;
    if (id == 0 || id >= slots_.size()) return LNERR_INVALID_ARGUMENT;
    return ReadNoteRecord(file_, slots_[id].Offset(), id, payload, crc);
}

LNSTATUS DatabaseCore::ReadNote(LNNOTEID id, Ref<NoteBytes>* payload, uint32_t* crc) {
    std::lock_guard<CoreMutex> lock(mutex_);
    if (!loaded_) return LNERR_DATABASE_NOT_OPEN;
    if (id == 0 || id >= slots_.size()) return LNERR_INVALID_ARGUMENT;
    return ReadNoteRecord(file_, slots_[id].Offset(), id, payload, crc);
}

void DatabaseCore::PrefetchNote(LNNOTEID id, LNNOTEID later) {
    std::lock_guard<CoreMutex> lock(mutex_);
    if (!loaded_) return;
    // The index entry of id was loaded at the call before (as later): the
    // record's place is known without waiting for memory.
    if (id != 0 && id < slots_.size()) file_.Prefetch(slots_[id].Offset());
    if (later != 0 && later < slots_.size()) __builtin_prefetch(&slots_[later]);
}

// Appends a new version of note *id, or a new note when *id is 0. *id is set only after the append
// succeeded, so on failure it keeps its value.
LNSTATUS DatabaseCore::WriteNote(LNNOTEID* id, uint16_t noteClass, const char* payload, size_t size,
                                 uint32_t knownCrc, bool crcKnown) {
    std::lock_guard<CoreMutex> lock(mutex_);
    if (!loaded_) return LNERR_DATABASE_NOT_OPEN;
    // Checked first because the size is narrowed to 32 bits for the record header below.
    if (size > format::kMaxPayload) return LNERR_TOO_LARGE;
    LNNOTEID target = *id ? *id : LNNOTEID(slots_.size());
    if (target > slots_.size()) return LNERR_INVALID_ARGUMENT;
    // Whatever the index would refuse is refused before the log holds it.
    // Bytes of a known check value came from a checked record: every record taken
    // into an index had its values checked.
    LNSTATUS s = CheckNote(target, noteClass, payload, size, file_.EndOffset(), crcKnown);
    // While loading, LNERR_DAMAGED speaks of the file; here the bytes came from the caller, so it
    // becomes an argument error.
    if (s != LNNOERROR) return s == LNERR_DAMAGED ? LNERR_INVALID_ARGUMENT : s;
    char head[format::kRecordHeaderSize];
    uint32_t crc = crcKnown ? knownCrc : crc32::Of(payload, size);
    format::PutRecordHeaderWithCrc(head, format::kRecordNote, target, uint32_t(size), crc);
    uint64_t offset = 0;
    s = file_.Append(head, sizeof head, payload, size, &offset);
    if (s != LNNOERROR) return s;
    // The lock has been held since CheckNote, so itemScratch_ still describes this payload.
    Index(target, noteClass, offset);
    *id = target;
    return LNNOERROR;
}

std::vector<LNNOTEID> DatabaseCore::DesignNotes(bool includeHidden) {
    std::lock_guard<CoreMutex> lock(mutex_);
    std::vector<LNNOTEID> out;
    for (const auto& d : design_)
        if (includeHidden || d.second.name.empty() || d.second.name[0] != L'(') out.push_back(d.first);
    return out;
}

LNNOTEID DatabaseCore::FindDesign(const std::wstring& name) {
    std::wstring normalized;
    if (!NormalizeFolderName(name, &normalized)) return 0;
    std::wstring key = utf::Upper(normalized);
    std::lock_guard<CoreMutex> lock(mutex_);
    auto it = designByKey_.find(key);
    return it == designByKey_.end() ? 0 : it->second;
}

// Keeps designByKey_ pointing at the lowest id of each name. If designs 3 and 7 are both "INBOX"
// and 3 is renamed, the name passes to 7; if 3 takes it up again, it goes back to 3.
void DatabaseCore::MapDesignKey(LNNOTEID id, const std::wstring* oldKey, const std::wstring& key) {
    if (oldKey && *oldKey == key) return;
    // A name given up: the next design of that name, if any, takes it (the
    // lowest id, as a walk of the designs in id order would find).
    auto old = oldKey ? designByKey_.find(*oldKey) : designByKey_.end();
    if (old != designByKey_.end() && old->second == id) {
        designByKey_.erase(old);
        // design_ is ordered by id, so the first match is the lowest and the walk can stop.
        for (const auto& d : design_)
            if (d.first != id && d.second.key == *oldKey) {
                designByKey_.emplace(*oldKey, d.first);
                break;
            }
    }
    auto it = designByKey_.find(key);
    if (it == designByKey_.end()) designByKey_.emplace(key, id);
    else if (id < it->second) it->second = id;
}

// An id that is no design gives an empty name, the same as a design without a title.
std::wstring DatabaseCore::DesignName(LNNOTEID id) {
    std::lock_guard<CoreMutex> lock(mutex_);
    auto it = design_.find(id);
    return it == design_.end() ? std::wstring() : it->second.name;
}

std::vector<std::string> DatabaseCore::SelectionForms(LNNOTEID id) {
    std::lock_guard<CoreMutex> lock(mutex_);
    auto it = design_.find(id);
    return it == design_.end() ? std::vector<std::string>() : it->second.forms;
}

LNSTATUS DatabaseCore::CreateDesign(uint16_t noteClass, const std::wstring& name, const std::vector<std::string>& forms,
                                    LNNOTEID* id) {
    std::wstring normalized;
    if (!NormalizeFolderName(name, &normalized)) return LNERR_INVALID_NAME;
    // The lock is held from the name lookup to the write, so two threads cannot both create the
    // same name. FindDesign and WriteNote take it again, which the recursive lock permits.
    std::lock_guard<CoreMutex> lock(mutex_);
    if (!loaded_) return LNERR_DATABASE_NOT_OPEN;
    if (FindDesign(normalized) != 0) return LNERR_FOLDER_EXISTS;
    std::string title = utf::ToUtf8(normalized);
    std::string titleValue;
    // A text value is a count, then a length and the UTF-8 bytes of each text. "Inbox" gives 1, 5
    // and the five letters, 13 bytes in all.
    bytes::Append32(titleValue, 1);
    bytes::Append32(titleValue, uint32_t(title.size()));
    titleValue += title;
    std::string p;
    // The item count given to BeginNote must match the items appended below. Forms passed for a
    // folder are dropped, and a view without forms gets no selection item.
    bool withForms = noteClass == format::kClassView && !forms.empty();
    payload::BeginNote(p, noteClass, withForms ? 2 : 1);
    payload::AppendItem(p, kTitleItem, strlen(kTitleItem), LNITEMTYPE_TEXT, 0, titleValue.data(), titleValue.size());
    if (withForms) {
        std::string v;
        bytes::Append32(v, uint32_t(forms.size()));
        for (const std::string& f : forms) {
            bytes::Append32(v, uint32_t(f.size()));
            v += f;
        }
        payload::AppendItem(p, kSelectItem, strlen(kSelectItem), LNITEMTYPE_TEXT, 0, v.data(), v.size());
    }
    *id = 0;
    // With *id at 0 the note gets the next free id; if the write fails, *id stays 0.
    return WriteNote(id, noteClass, p.data(), p.size());
}

LNSTATUS DatabaseCore::AddToFolder(LNNOTEID folder, LNNOTEID document) {
    std::lock_guard<CoreMutex> lock(mutex_);
    if (!loaded_) return LNERR_DATABASE_NOT_OPEN;
    if (folder == 0 || folder >= slots_.size()) return LNERR_INVALID_ARGUMENT;
    if (slots_[folder].Class() != format::kClassFolder) return LNERR_NOT_A_FOLDER;
    if (document == 0 || document >= slots_.size()) return LNERR_NOTE_NOT_SAVED;
    if (slots_[document].Class() != format::kClassDocument) return LNERR_INVALID_ARGUMENT;
    // Adding a member again succeeds without writing another record.
    if (InFolder(document, folder)) return LNNOERROR;
    char p[8];
    // The same layout IndexFolderAdd gets from Load: folder 3 and document 9 become 03 00 00 00 09
    // 00 00 00.
    bytes::Put32(p, folder);
    bytes::Put32(p + 4, document);
    char head[format::kRecordHeaderSize];
    format::PutRecordHeader(head, format::kRecordFolderAdd, folder, p, 8);
    uint64_t offset = 0;
    // The entry goes to the file with the document or folder saved before it.
    LNSTATUS s = file_.Append(head, sizeof head, p, 8, &offset, true);
    if (s != LNNOERROR) return s;
    // Memory follows only after the append, so a failed write leaves no member that the file
    // lacks.
    AddFolder(document, folder);
    DesignOf(folder).members.push_back(document);
    return LNNOERROR;
}

bool DatabaseCore::Selects(const Design& d, const Slot& s) const {
    if (s.Class() != format::kClassDocument) return false;
    if (d.formKeys.empty()) return true;
    for (int32_t k : d.formKeys)
        if (k == s.formKey) return true;
    return false;
}

// A folder returns its members in the order of adding. A view keeps no list: each call walks the
// slots and returns the matches in id order.
std::vector<LNNOTEID> DatabaseCore::Entries(LNNOTEID designId) {
    std::lock_guard<CoreMutex> lock(mutex_);
    std::vector<LNNOTEID> out;
    auto it = design_.find(designId);
    if (it == design_.end()) return out;
    if (slots_[designId].Class() == format::kClassFolder) return it->second.members;
    for (LNNOTEID id = 1; id < slots_.size(); ++id)
        if (Selects(it->second, slots_[id])) out.push_back(id);
    return out;
}

size_t DatabaseCore::EntryCount(LNNOTEID designId) {
    std::lock_guard<CoreMutex> lock(mutex_);
    auto it = design_.find(designId);
    if (it == design_.end()) return 0;
    if (slots_[designId].Class() == format::kClassFolder) return it->second.members.size();
    // A view without forms selects every document, and their number is already kept. The cases
    // here must match those in Entries, or count and list would differ.
    if (it->second.formKeys.empty()) return documentCount_;
    size_t n = 0;
    for (LNNOTEID id = 1; id < slots_.size(); ++id)
        if (Selects(it->second, slots_[id])) ++n;
    return n;
}

std::vector<LNNOTEID> DatabaseCore::Documents() {
    std::lock_guard<CoreMutex> lock(mutex_);
    std::vector<LNNOTEID> out;
    out.reserve(documentCount_);
    for (LNNOTEID id = 1; id < slots_.size(); ++id)
        if (slots_[id].Class() == format::kClassDocument) out.push_back(id);
    return out;
}

size_t DatabaseCore::DocumentCount() {
    std::lock_guard<CoreMutex> lock(mutex_);
    return documentCount_;
}

// Each image gets its own replica id and creation time, so a copy made by BuildCopy does not share
// those of its source.
std::string DatabaseCore::EmptyImage() {
    format::FileHeader h;
    h.major = format::kMajorVersion;
    h.minor = format::kMinorVersion;
    NewReplicaId(h.replicaId);
    h.created = NowTicks();
    return format::BuildFileHeader(h);
}

// Writes just the latest version of each note, leaving superseded records out. The lock is held
// throughout, so no write falls between two notes of the copy.
LNSTATUS DatabaseCore::BuildCopy(bool designOnly, std::string* contents) {
    std::lock_guard<CoreMutex> lock(mutex_);
    if (!loaded_) return LNERR_DATABASE_NOT_OPEN;
    std::string out = EmptyImage();
    std::string p;
    if (designOnly) {
        // The copy numbers its design notes from 1, in the original order.
        LNNOTEID next = 1;
        // Designs 2, 5 and 9 become 1, 2 and 3: loading demands new ids in unbroken order. Folder
        // members are left out, as their documents are not copied.
        for (const auto& d : design_) {
            LNSTATUS s = ReadNote(d.first, &p);
            if (s != LNNOERROR) return s;
            format::AppendRecord(out, format::kRecordNote, next++, p.data(), uint32_t(p.size()));
        }
    } else {
        // All notes go first with their ids unchanged, because loading refuses a folder entry
        // whose notes it has not met.
        for (LNNOTEID id = 1; id < slots_.size(); ++id) {
            LNSTATUS s = ReadNote(id, &p);
            if (s != LNNOERROR) return s;
            format::AppendRecord(out, format::kRecordNote, id, p.data(), uint32_t(p.size()));
        }
        for (const auto& d : design_) {
            for (LNNOTEID m : d.second.members) {
                char r[8];
                bytes::Put32(r, d.first);
                bytes::Put32(r + 4, m);
                format::AppendRecord(out, format::kRecordFolderAdd, d.first, r, 8);
            }
        }
    }
    // The result is handed over only when complete; on an error *contents keeps what it had.
    contents->swap(out);
    return LNNOERROR;
}

namespace {

// Counted references to every attached database, so that none goes away while
// it is written out and the registry is not locked during the writes.
std::vector<Ref<DatabaseCore> > AttachedCores() {
    std::vector<Ref<DatabaseCore> > cores;
    std::lock_guard<std::mutex> lock(RegistryMutex());
    cores.reserve(Registry().size());
    for (auto& entry : Registry())
        if (entry.second->TryAddRef()) cores.push_back(Ref<DatabaseCore>::Adopt(entry.second));
    return cores;
}

}  // namespace

LNSTATUS DatabaseCore::FlushAll(bool toDisk) {
    LNSTATUS first = LNNOERROR;
    // The references are dropped after the registry lock was released. This matters because
    // dropping the last one runs the destructor, which takes that same non-recursive lock.
    for (const Ref<DatabaseCore>& c : AttachedCores()) {
        LNSTATUS s = c->Flush(toDisk);
        // A failure does not stop the loop: the remaining databases are still written, and the
        // first error is the one returned.
        if (first == LNNOERROR) first = s;
    }
    return first;
}

LNSTATUS DatabaseCore::EndThreadAll() {
    LNSTATUS first = LNNOERROR;
    for (const Ref<DatabaseCore>& c : AttachedCores()) {
        // Just one core is locked at a time, and the registry lock is not held here.
        std::lock_guard<CoreMutex> lock(c->mutex_);
        LNSTATUS s = c->file_.EndThread();
        if (first == LNNOERROR) first = s;
    }
    return first;
}

void DatabaseCore::FlushAllUnloading() {
    // Neither lock is waited for, so this cannot hang on a lock that is never released. No
    // references are taken: holding the registry lock keeps a destructor from getting past its
    // first step, so the pointers stay good during the walk.
    std::unique_lock<std::mutex> lock(RegistryMutex(), std::try_to_lock);
    if (!lock.owns_lock()) return;
    for (auto& entry : Registry()) {
        DatabaseCore* c = entry.second;
        std::unique_lock<CoreMutex> coreLock(c->mutex_, std::try_to_lock);
        if (coreLock.owns_lock()) c->file_.Flush(false);
    }
}

LNSTATUS DatabaseCore::Flush(bool toDisk) {
    std::lock_guard<CoreMutex> lock(mutex_);
    return file_.Flush(toDisk);
}

}  // namespace lnimpl
