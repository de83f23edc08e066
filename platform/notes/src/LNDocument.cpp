/*
 * Narrows a note to a document: another note class leaves the target null and raises an error,
 * while a null note is accepted.
 */
#include "LNDocument.h"

#include "Access.h"
#include "Errors.h"

using namespace lnimpl;

LNDocument::LNDocument() {}

LNDocument& LNDocument::operator=(const LNNote& note) {
    NoteBody* b = Access::Body(note);
    if (b && b->Class() != format::kClassDocument) {
        Access::SetBody(*this, nullptr);
        Raise(LNERR_INVALID_ARGUMENT);
        return *this;
    }
    Access::SetBody(*this, b);
    return *this;
}
