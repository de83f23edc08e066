// One database file as the library knows it: the index of its notes, its folders
// and views, and their members. Shared by every handle to the same path.
#ifndef LCPPN_DATABASECORE_H
#define LCPPN_DATABASECORE_H

#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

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
    LNSTATUS ReadNote(LNNOTEID id, std::string* payload);
    // Writes a note; a new one (*id 0) gets its id here.
    LNSTATUS WriteNote(LNNOTEID* id, uint16_t noteClass, const std::string& payload);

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
    // At process exit: writes out what every database still queues, skipping any
    // whose lock a vanished thread may hold.
    static void FlushAllAtExit();

    // Trims blanks around every "\" level; FALSE for an empty name or level.
    static bool NormalizeFolderName(const std::wstring& name, std::wstring* normalized);

private:
    struct Slot {
        uint64_t offset = 0;    // record of the latest version
        uint16_t noteClass = 0;
        int32_t formKey = -1;   // documents: their "Form", for view selections
        // Documents: the folders holding them, for refusing a second add; most
        // documents are in one folder, which needs no allocation.
        LNNOTEID folder = 0;
        std::vector<LNNOTEID> moreFolders;
        bool InFolder(LNNOTEID f) const;
        void AddFolder(LNNOTEID f);
    };
    struct Design {
        std::wstring name;
        std::wstring key;       // upper case, for lookups
        std::vector<int32_t> formKeys;   // views: empty selects every document
        std::vector<std::string> forms;
        std::vector<LNNOTEID> members;   // folders, in the order of adding
    };

    explicit DatabaseCore(const std::wstring& path);
    LNSTATUS Index(LNNOTEID id, uint16_t noteClass, const char* payload, size_t size, uint64_t offset);
    LNSTATUS IndexFolderAdd(LNNOTEID folder, LNNOTEID document);
    int32_t FormKey(const std::string& form);
    bool Selects(const Design& d, const Slot& s) const;

    std::recursive_mutex mutex_;
    std::wstring path_;
    DatabaseFile file_;
    bool loaded_;
    std::vector<Slot> slots_;   // by note id; [0] unused
    std::map<LNNOTEID, Design> design_;
    std::unordered_map<std::string, int32_t> formKeys_;
    size_t documentCount_;
    // Reused by the indexing of every saved note.
    std::vector<payload::ItemView> itemScratch_;
    std::string formScratch_;
};

}  // namespace lnimpl

#endif
