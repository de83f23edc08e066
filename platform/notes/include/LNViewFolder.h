// A folder (documents put in it explicitly, in the order they were added) or a
// view (a selection: every document, or those whose "Form" is in a list; in the
// order the documents were first saved). "\" in a name separates nesting levels.
#ifndef LCPPN_LNVIEWFOLDER_H
#define LCPPN_LNVIEWFOLDER_H

#include "LNNote.h"
#include "LNText.h"
#include "LNVFEntry.h"

class LNCPP_API LNViewFolder : public LNNote {
public:
    LNViewFolder();
    // Takes a note that is a folder or view; any other note leaves this null and
    // fails with LNERR_NOT_A_VIEWFOLDER.
    LNViewFolder& operator=(const LNNote& note);

    LNString GetName() const;              // needs no Open
    LNBOOL IsFolder() const;
    LNBOOL IsView() const;
    LNSTATUS GetSelectionForms(LNText* forms) const;   // empty for a view of every document

    // The folder must be open.
    LNINT GetEntryCount() const;
    // FIRST takes a snapshot of the entries and moves to the first; NEXT and PREV
    // move within it (NEXT before any FIRST gives the first). Past either end the
    // entry is made empty and LNWARN_NOT_FOUND returned: never thrown.
    LNSTATUS Goto(LNVFNAVIGATION where, LNVFEntry* entry);
    // Only on a folder, only a saved document of the same database; adding a member
    // again changes nothing. Written at once: needs no Save of the folder.
    LNSTATUS FolderAddDocument(const LNDocument& document);
};

#endif
