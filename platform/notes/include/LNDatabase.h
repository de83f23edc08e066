// A database file. Copies share the handle: closing one closes them all.
// A database that is only read is never written: its bytes and time stay as they were.
#ifndef LCPPN_LNDATABASE_H
#define LCPPN_LNDATABASE_H

#include "LNDocument.h"
#include "LNNoteArray.h"
#include "LNText.h"
#include "LNViewFolder.h"
#include "LNViewFolderArray.h"

namespace lnimpl { class DatabaseHandle; class Access; }

class LNCPP_API LNDatabase {
public:
    LNDatabase();
    LNDatabase(const LNDatabase& other);
    LNDatabase& operator=(const LNDatabase& other);
    ~LNDatabase();

    LNBOOL IsNull() const;
    LNBOOL IsOpen() const;
    LNSTATUS Open();          // reads the file's index; no-op when open
    LNSTATUS Close();         // writes what is pending; no-op when closed
    LNString GetFilePath() const;

    // Every folder and view (includeHidden TRUE), or only those whose name does not
    // begin with "(" (FALSE); in the order they were created.
    LNSTATUS GetFolders(LNViewFolderArray* folders, LNBOOL includeHidden = 1);
    // Name lookup ignores letter case and blanks around "\" levels.
    LNSTATUS GetViewFolder(const LNString& name, LNViewFolder* viewFolder);
    LNSTATUS CreateFolder(const LNString& name, LNViewFolder* folder);
    // forms: the "Form" values the view selects (any letter case); empty for all documents.
    LNSTATUS CreateView(const LNString& name, const LNText& forms, LNViewFolder* view);

    LNSTATUS CreateDocument(LNDocument* document);                              // new, open, unsaved
    LNSTATUS CreateDocument(const LNDocument& source, LNDocument* document);    // a copy of source's items
    LNSTATUS GetAllDocuments(LNNoteArray* documents);                           // in note id order
    LNINT GetDocumentCount();

private:
    lnimpl::DatabaseHandle* handle_;
    friend class lnimpl::Access;
};

#endif
