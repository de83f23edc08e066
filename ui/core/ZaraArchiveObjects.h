#pragma once
// Objects read from an archive by a reader that takes sole ownership of
// each one (rows and cells of the grid's clipboard data, Gantt items,
// appointments). The archive format lets a later tag refer back to an
// object read before; a reader that owns what it reads must not take such
// a reference: the object has an owner already, or its reader deleted it
// after use and the reference would lead to freed memory.

#include <afx.h>

namespace zara {

// A new object of pClass (or a class derived from it), loaded from the
// archive, or NULL for a stored null object. A reference back to an earlier
// object throws CArchiveException::badIndex, as do the archive's own
// checks; an object whose loading throws is deleted.
CObject* ReadOwnedObject(CArchive& ar, const CRuntimeClass* pClass);

}  // namespace zara
