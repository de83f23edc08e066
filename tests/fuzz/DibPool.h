#pragma once
// DIB sections kept for reuse, for the targets whose readers make and drop
// hundreds of bitmaps per input. Under Wine every DIB section is a mapping
// of its own: making one and deleting it cost two mapping changes and a
// fault on each page first written, most of such a target's time.
//
// The program's own calls of CreateDIBSection and DeleteObject are routed
// here through its import table. A deleted 24- or 32-bit DIB section that
// no device context holds is kept, its pixels filled with a mark; a new one
// with exactly the same header gets it back with its pixels zeroed, as a new
// one has them. A kept bitmap whose mark changed was written after its
// delete: the process aborts, failing the input that did it. (Its pixels
// are not made unreadable: changing a page's protection costs as much as a
// new mapping.) Every other bitmap and object goes to the system unchanged.

#include <string>

namespace fuzz {

// FALSE, with the reason, when the imports cannot be routed or a reused
// bitmap does not look exactly as a new one; the system's calls are then
// used.
bool UseDibPool(std::string& why);
// Back to the system's calls; the kept bitmaps are deleted.
void DropDibPool();
// Bytes of the deleted bitmaps kept for reuse (at most 16 MB, all of it
// counted in the process's committed memory); -1 when the pool is not in use.
long long DibPoolKeptBytes();

}  // namespace fuzz
