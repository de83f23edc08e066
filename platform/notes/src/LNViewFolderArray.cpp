/*
 * Indexes a shared list of note ids and hands out view folders, or a null one with an error for a
 * bad index.
 */
#include "LNViewFolderArray.h"

#include "Access.h"
#include "Errors.h"

using namespace lnimpl;

LNViewFolder LNViewFolderArray::operator[](LNINT index) const {
    LN_ENTER_OR("LNViewFolderArray::operator[]", LNViewFolder());
    LNViewFolder f;
    if (!list_ || index < 0 || size_t(index) >= list_->ids.size()) {
        RaiseText("LNViewFolderArray: index out of range");
        return f;
    }
    // This skips the class check in LNViewFolder's assignment, so the list must hold only folders
    // and views.
    Access::SetBody(f, Access::NewNote(list_->core.get(), list_->ids[size_t(index)]));
    return f;
}
