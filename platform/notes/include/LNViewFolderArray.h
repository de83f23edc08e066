// The folders and views of a database (LNDatabase::GetFolders).
#ifndef LCPPN_LNVIEWFOLDERARRAY_H
#define LCPPN_LNVIEWFOLDERARRAY_H

#include "LNNoteArray.h"
#include "LNViewFolder.h"

class LNCPP_API LNViewFolderArray : public LNNoteArray {
public:
    LNViewFolder operator[](LNINT index) const;   // out of range: throws a narrow text
};

#endif
