// Options of LNNotesSession::CreateDatabaseCopyOrReplica.
#ifndef LCPPN_LNCREATEDATABASEOPTIONS_H
#define LCPPN_LNCREATEDATABASEOPTIONS_H

#include "LNGlobal.h"

// Carries four independent switches into the copy call; no setter looks at the other flags or
// rejects a combination.
class LNCPP_API LNCreateDatabaseOptions {
public:
    LNCreateDatabaseOptions();

    void SetCopyACL(LNBOOL flag) { copyAcl_ = flag; }
    void SetCreateFTIndex(LNBOOL flag) { createFtIndex_ = flag; }
    void SetCopyDesignOnly(LNBOOL flag) { copyDesignOnly_ = flag; }
    void SetInheritDesign(LNBOOL flag) { inheritDesign_ = flag; }

    LNBOOL GetCopyACL() const { return copyAcl_; }
    LNBOOL GetCreateFTIndex() const { return createFtIndex_; }
    LNBOOL GetCopyDesignOnly() const { return copyDesignOnly_; }
    LNBOOL GetInheritDesign() const { return inheritDesign_; }

private:
    // Holds the int exactly as the setter got it, so 2 reads back as 2: test for zero or non-zero,
    // not against 1.
    LNBOOL copyAcl_;
    LNBOOL createFtIndex_;
    LNBOOL copyDesignOnly_;
    LNBOOL inheritDesign_;
};

#endif
