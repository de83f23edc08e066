/*
 * Implements the public database object as a thin layer over a counted DatabaseHandle, which its
 * copies share. A typical method passes the hook check, validates its output argument and empties
 * it, requires the handle to be open, then lets DatabaseCore do the work and wraps the result
 * through Access. Because the open flag lives in the handle, opening or closing one copy does so
 * for the others. Failures leave through Raise, so they are thrown or returned according to the
 * global setting.
 */
#include "LNDatabase.h"

#include <utility>

#include "Access.h"
#include "Errors.h"
#include "SessionState.h"
#include "Utf.h"

using namespace lnimpl;

namespace {

// Returns the status without raising it, so that each caller raises once, at its own exit.
LNSTATUS RequireOpen(DatabaseHandle* h) {
    if (!h) return LNERR_NULL_OBJECT;
    if (!h->open) return LNERR_DATABASE_NOT_OPEN;
    return LNNOERROR;
}

std::wstring Wide(const LNString& s) { return std::wstring(s.GetTextW(), size_t(s.GetLength())); }

}  // namespace

LNDatabase::LNDatabase() : handle_(nullptr) {}
LNDatabase::LNDatabase(const LNDatabase& other) : handle_(other.handle_) { lnimpl::AddRef(handle_); }

LNDatabase& LNDatabase::operator=(const LNDatabase& other) {
    // Taking the new reference first keeps self-assignment working: releasing first could destroy
    // the handle that is about to be stored.
    lnimpl::AddRef(other.handle_);
    lnimpl::Release(handle_);
    handle_ = other.handle_;
    return *this;
}

LNDatabase::~LNDatabase() { lnimpl::Release(handle_); }

LNBOOL LNDatabase::IsNull() const {
    lnimpl::EnterCall("LNDatabase::IsNull");
    return handle_ == nullptr;
}

LNBOOL LNDatabase::IsOpen() const {
    lnimpl::EnterCall("LNDatabase::IsOpen");
    return handle_ && handle_->open;
}

// Works on a closed database too; a null object gives an empty string.
LNString LNDatabase::GetFilePath() const {
    if (!handle_) return LNString();
    const std::wstring& p = handle_->core->Path();
    return LNString(p.c_str(), LNINT(p.size()));
}

LNSTATUS LNDatabase::Open() {
    LN_ENTER("LNDatabase::Open");
    if (!handle_) return Raise(LNERR_NULL_OBJECT);
    // Opening again is a success and skips both the thread check and the load.
    if (handle_->open) return LNNOERROR;
    if (!session::ThreadRegistered()) return Raise(LNERR_THREAD_NOT_INITIALIZED);
    LNSTATUS s = handle_->core->Load();
    // A warning from Load does not stop the open: the database becomes usable and the warning is
    // returned to the caller.
    if (s != LNNOERROR && !LNIsWarning(s)) return Raise(s);
    handle_->open = true;
    return s;
}

LNSTATUS LNDatabase::Close() {
    LN_ENTER("LNDatabase::Close");
    if (!handle_) return Raise(LNERR_NULL_OBJECT);
    if (!handle_->open) return LNNOERROR;
    // Cleared before the flush, so the database counts as closed even if writing fails. A second
    // Close then returns LNNOERROR without another flush.
    handle_->open = false;
    return Raise(handle_->core->Flush(true));
}

LNSTATUS LNDatabase::GetFolders(LNViewFolderArray* folders, LNBOOL includeHidden) {
    LN_ENTER("LNDatabase::GetFolders");
    if (!folders) return Raise(LNERR_INVALID_ARGUMENT);
    // Emptied before the checks that follow, so a failure there leaves an empty list and not the
    // result of an earlier call.
    Access::SetList(*folders, nullptr);
    LNSTATUS s = RequireOpen(handle_);
    if (s != LNNOERROR) return Raise(s);
    DatabaseCore* core = handle_->core.get();
    Access::SetList(*folders, new NoteList(core, core->DesignNotes(includeHidden != 0)));
    return LNNOERROR;
}

LNSTATUS LNDatabase::GetViewFolder(const LNString& name, LNViewFolder* viewFolder) {
    LN_ENTER("LNDatabase::GetViewFolder");
    if (!viewFolder) return Raise(LNERR_INVALID_ARGUMENT);
    Access::SetBody(*viewFolder, nullptr);
    LNSTATUS s = RequireOpen(handle_);
    if (s != LNNOERROR) return Raise(s);
    std::wstring normalized;
    // The lookup takes the normalized form of the name, so a name that cannot be normalized is
    // reported as invalid and not as missing.
    if (!DatabaseCore::NormalizeFolderName(Wide(name), &normalized)) return Raise(LNERR_INVALID_NAME);
    DatabaseCore* core = handle_->core.get();
    LNNOTEID id = core->FindDesign(normalized);
    // Id 0 stands for no match.
    if (id == 0) return Raise(LNERR_VIEWFOLDER_NOT_FOUND);
    Access::SetBody(*viewFolder, Access::NewNote(core, id));
    return LNNOERROR;
}

namespace {

// Shared by CreateFolder and CreateView. It returns plain statuses for them to raise, and sets out
// only on success; both callers have emptied it before.
LNSTATUS CreateDesign(DatabaseHandle* handle, uint16_t noteClass, const LNString& name,
                      const std::vector<std::string>& forms, LNViewFolder* out) {
    LNSTATUS s = RequireOpen(handle);
    if (s != LNNOERROR) return s;
    LNNOTEID id = 0;
    DatabaseCore* core = handle->core.get();
    s = core->CreateDesign(noteClass, Wide(name), forms, &id);
    if (s != LNNOERROR) return s;
    Access::SetBody(*out, Access::NewNote(core, id));
    return LNNOERROR;
}

}  // namespace

LNSTATUS LNDatabase::CreateFolder(const LNString& name, LNViewFolder* folder) {
    LN_ENTER("LNDatabase::CreateFolder");
    if (!folder) return Raise(LNERR_INVALID_ARGUMENT);
    Access::SetBody(*folder, nullptr);
    // A folder has no form list, so an empty one is passed.
    return Raise(CreateDesign(handle_, format::kClassFolder, name, std::vector<std::string>(), folder));
}

LNSTATUS LNDatabase::CreateView(const LNString& name, const LNText& forms, LNViewFolder* view) {
    LN_ENTER("LNDatabase::CreateView");
    if (!view) return Raise(LNERR_INVALID_ARGUMENT);
    Access::SetBody(*view, nullptr);
    std::vector<std::string> list;
    for (LNINT i = 0; i < forms.GetCount(); ++i) {
        LNString f = forms[i];
        list.push_back(utf::ToUtf8(f.GetTextW(), size_t(f.GetLength())));
    }
    return Raise(CreateDesign(handle_, format::kClassView, name, list, view));
}

LNSTATUS LNDatabase::CreateDocument(LNDocument* document) {
    LN_ENTER("LNDatabase::CreateDocument");
    if (!document) return Raise(LNERR_INVALID_ARGUMENT);
    Access::SetBody(*document, nullptr);
    LNSTATUS s = RequireOpen(handle_);
    if (s != LNNOERROR) return Raise(s);
    // The new note has id 0, which the copying overload below takes to mean that nothing is stored
    // under an id yet.
    Ref<NoteBody> b = Ref<NoteBody>::Fresh(new NoteBody(handle_->core.get(), 0, format::kClassDocument));
    b->StartNew(Ref<NoteBytes>());
    Access::SetBody(*document, std::move(b));
    return LNNOERROR;
}

// Makes a new document from the content of source, which may belong to another database. document
// must be a different object from source: it is emptied before source is examined, so passing the
// same one ends in LNERR_NULL_OBJECT.
LNSTATUS LNDatabase::CreateDocument(const LNDocument& source, LNDocument* document) {
    LN_ENTER("LNDatabase::CreateDocument");
    if (!document) return Raise(LNERR_INVALID_ARGUMENT);
    Access::SetBody(*document, nullptr);
    LNSTATUS s = RequireOpen(handle_);
    if (s != LNNOERROR) return Raise(s);
    NoteBody* src = Access::Body(source);
    if (!src) return Raise(LNERR_NULL_OBJECT);
    if (src->Class() != format::kClassDocument) return Raise(LNERR_INVALID_ARGUMENT);
    Ref<NoteBytes> stored;   // shared with the source until one of them changes
    uint32_t crc = 0;
    // A separate flag is needed because 0 is itself a possible check value.
    bool crcKnown = false;
    // An open source supplies its content from memory. Its check value may be unknown, and
    // StartNew is told so.
    if (src->IsOpen()) {
        stored = src->StoredForm();
        crcKnown = src->StoredCrc(&crc);
    } else {
        // An unopened source is read as stored.
        if (src->Id() == 0) return Raise(LNERR_NOTE_NOT_OPEN);
        // Read through the source's own core, since its id has meaning only in that database.
        s = src->Core()->ReadNote(src->Id(), &stored, &crc);
        if (s != LNNOERROR) return Raise(s);
        crcKnown = true;
    }
    // The copy belongs to this database and starts with id 0, not with the id of the source.
    Ref<NoteBody> b = Ref<NoteBody>::Fresh(new NoteBody(handle_->core.get(), 0, format::kClassDocument));
    b->StartNew(std::move(stored), crc, crcKnown);
    Access::SetBody(*document, std::move(b));
    return LNNOERROR;
}

LNSTATUS LNDatabase::GetAllDocuments(LNNoteArray* documents) {
    LN_ENTER("LNDatabase::GetAllDocuments");
    if (!documents) return Raise(LNERR_INVALID_ARGUMENT);
    Access::SetList(*documents, nullptr);
    LNSTATUS s = RequireOpen(handle_);
    if (s != LNNOERROR) return Raise(s);
    DatabaseCore* core = handle_->core.get();
    Access::SetList(*documents, new NoteList(core, core->Documents()));
    return LNNOERROR;
}

// With throwing off, 0 can mean an empty database, a closed one or a null object; IsOpen tells
// them apart.
LNINT LNDatabase::GetDocumentCount() {
    LN_ENTER_OR("LNDatabase::GetDocumentCount", 0);
    LNSTATUS s = RequireOpen(handle_);
    if (s != LNNOERROR) {
        // Throws when throwing is on; otherwise its result is dropped and 0 is returned.
        Raise(s);
        return 0;
    }
    return LNINT(handle_->core->DocumentCount());
}
