// One entry of a folder or view: the document it stands for.
#ifndef LCPPN_LNVFENTRY_H
#define LCPPN_LNVFENTRY_H

#include "LNDocument.h"

namespace lnimpl { class DatabaseCore; class Access; }

class LNCPP_API LNVFEntry {
public:
    LNVFEntry();
    LNVFEntry(const LNVFEntry& other);
    LNVFEntry& operator=(const LNVFEntry& other);
    ~LNVFEntry();

    LNBOOL IsNull() const;                 // TRUE for an empty entry
    LNNOTEID GetNoteID() const;
    LNINT GetPosition() const;             // 1-based position in the folder, 0 when empty
    LNSTATUS GetDocument(LNDocument* document) const;   // the document, not yet open

private:
    void Set(lnimpl::DatabaseCore* core, LNNOTEID id, LNINT position);
    lnimpl::DatabaseCore* core_;
    LNNOTEID id_;
    LNINT position_;
    friend class lnimpl::Access;
};

#endif
