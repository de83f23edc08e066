// One database file as the library knows it: the index of its notes, its folders
// and views, and their members. Shared by every handle to the same path.
#ifndef LCPPN_DATABASECORE_H
#define LCPPN_DATABASECORE_H

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "CoreMutex.h"
#include "DatabaseFile.h"
#include "LNGlobal.h"
#include "NotePayload.h"
#include "Ref.h"
#include "RefCounted.h"

namespace lnimpl {

class DatabaseCore : public RefCounted {
public:
    // The core for a full path: the one already in use, or a new one after a check
    // of the file. fresh: always a new one (the file was just created).
    static LNSTATUS Attach(const std::wstring& fullPath, Ref<DatabaseCore>* core, bool fresh = false);
    ~DatabaseCore();

    const std::wstring& Path() const { return path_; }
    // Reads the index on first use; LNWARN_RECOVERED when an unfinished write was left out.
    LNSTATUS Load();
    bool Loaded();

    bool IsNote(LNNOTEID id);
    uint16_t ClassOf(LNNOTEID id);
    // *crc: the check value of the payload, checked against the record.
    LNSTATUS ReadNote(LNNOTEID id, std::string* payload, uint32_t* crc = nullptr);
    LNSTATUS ReadNote(LNNOTEID id, Ref<NoteBytes>* payload, uint32_t* crc);
    // Note id is likely to be read soon, and note later after it (0: none).
    void PrefetchNote(LNNOTEID id, LNNOTEID later = 0);
    // Writes a note; a new one (*id 0) gets its id here. crcKnown: knownCrc is
    // the check value of payload (the bytes came from a checked read).
    LNSTATUS WriteNote(LNNOTEID* id, uint16_t noteClass, const char* payload, size_t size, uint32_t knownCrc = 0,
                       bool crcKnown = false);

    std::vector<LNNOTEID> DesignNotes(bool includeHidden);
    LNNOTEID FindDesign(const std::wstring& name);   // 0: none
    std::wstring DesignName(LNNOTEID id);
    std::vector<std::string> SelectionForms(LNNOTEID id);
    LNSTATUS CreateDesign(uint16_t noteClass, const std::wstring& name, const std::vector<std::string>& forms,
                          LNNOTEID* id);
    LNSTATUS AddToFolder(LNNOTEID folder, LNNOTEID document);
    std::vector<LNNOTEID> Entries(LNNOTEID designId);
    size_t EntryCount(LNNOTEID designId);
    std::vector<LNNOTEID> Documents();
    size_t DocumentCount();

    // The bytes of a new file holding this database's folders and views and,
    // unless designOnly, its documents and folder members.
    LNSTATUS BuildCopy(bool designOnly, std::string* contents);
    // The bytes of a new database with nothing in it.
    static std::string EmptyImage();
    LNSTATUS Flush(bool toDisk);
    // Writes out what every attached database queues (toDisk: and flushes it to
    // the disk); the first failure.
    static LNSTATUS FlushAll(bool toDisk);
    // The calling thread ends its use of the library: what it queued in every
    // attached database goes out, short of the units other threads are still
    // adding to (see DatabaseFile::EndThread); the first failure.
    static LNSTATUS EndThreadAll();
    // The library is unloaded while the process goes on: the same, skipping any
    // database whose lock is taken.
    static void FlushAllUnloading();

    // Trims blanks around every "\" level; FALSE for an empty name or level.
    static bool NormalizeFolderName(const std::wstring& name, std::wstring* normalized);

private:
    // 16 bytes per note: fresh memory is the dearest part of indexing a large
    // database, so the index stays small and never moves as it grows.
    struct Slot {
        uint64_t offsetAndClass = 0;   // record of the latest version (low 48 bits), class (high 16)
        int32_t formKey = -1;          // documents: their "Form", for view selections
        LNNOTEID folder = 0;           // documents: the first folder holding them (more: moreFolders_)
        uint64_t Offset() const { return offsetAndClass & kOffsetMask; }
        uint16_t Class() const { return uint16_t(offsetAndClass >> 48); }
        void Set(uint64_t offset, uint16_t noteClass) { offsetAndClass = offset | uint64_t(noteClass) << 48; }
        static const uint64_t kOffsetMask = (uint64_t(1) << 48) - 1;
    };
    // Slots by note id in fixed blocks: growing never copies or moves them.
    class SlotTable {
    public:
        size_t size() const { return size_; }
        Slot& operator[](size_t i) { return blocks_[i >> kShift][i & kMask]; }
        const Slot& operator[](size_t i) const { return blocks_[i >> kShift][i & kMask]; }
        void push_back(const Slot& s) {
            if ((size_ >> kShift) == blocks_.size()) blocks_.emplace_back(new Slot[size_t(1) << kShift]);
            (*this)[size_++] = s;
        }
        void clear() {
            blocks_.clear();
            size_ = 0;
        }

    private:
        static const unsigned kShift = 10;   // 16 KiB a block: small databases stay small
        static const size_t kMask = (size_t(1) << kShift) - 1;
        std::vector<std::unique_ptr<Slot[]> > blocks_;
        size_t size_ = 0;
    };
    struct Design {
        std::wstring name;
        std::wstring key;       // upper case, for lookups
        std::vector<int32_t> formKeys;   // views: empty selects every document
        std::vector<std::string> forms;
        std::vector<LNNOTEID> members;   // folders, in the order of adding
    };

    explicit DatabaseCore(const std::wstring& path);
    // A note record as the index takes it (its items are then in itemScratch_),
    // and taking it in.
    // checked: the payload's values were checked before (they come from a checked record).
    LNSTATUS CheckNote(LNNOTEID id, uint16_t noteClass, const char* payload, size_t size, uint64_t offset,
                       bool checked = false);
    void Index(LNNOTEID id, uint16_t noteClass, uint64_t offset);
    LNSTATUS IndexFolderAdd(LNNOTEID folder, LNNOTEID document);
    int32_t FormKey(const std::string& form);
    bool Selects(const Design& d, const Slot& s) const;
    Design& DesignOf(LNNOTEID id);   // made when missing
    // Design id is now known by key instead of *oldKey (nullptr: a new design).
    void MapDesignKey(LNNOTEID id, const std::wstring* oldKey, const std::wstring& key);
    bool InFolder(LNNOTEID document, LNNOTEID folder) const;
    void AddFolder(LNNOTEID document, LNNOTEID folder);

    CoreMutex mutex_;
    std::wstring path_;
    DatabaseFile file_;
    bool loaded_;
    SlotTable slots_;   // by note id; [0] unused
    // Documents in more than one folder: the folders after the first.
    std::unordered_map<LNNOTEID, std::vector<LNNOTEID> > moreFolders_;
    std::map<LNNOTEID, Design> design_;
    // Upper-case name -> the lowest id of the designs of that name.
    std::unordered_map<std::wstring, LNNOTEID> designByKey_;
    std::unordered_map<std::string, int32_t> formKeys_;
    size_t documentCount_;
    Design* lastDesign_;       // the entry of lastDesignId_ in design_ (its nodes never move)
    LNNOTEID lastDesignId_;
    // Reused by the indexing of every saved note.
    std::vector<payload::ItemView> itemScratch_;
    std::string formScratch_;
    std::string lastForm_;   // as given, and its key (-1: none yet)
    int32_t lastFormKey_;
};

}  // namespace lnimpl

#endif
