#pragma once
// Entry-by-entry copy between maps of one kind (CMap has no assignment).

#include <afxtempl.h>

namespace zara {

// Sets every entry of src in dst; entries of dst not in src stay.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CopyMapEntries(const CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>& src, CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>& dst)
{
    for (POSITION pos = src.GetStartPosition(); pos != nullptr;) {
        KEY key = KEY();
        VALUE value = VALUE();
        src.GetNextAssoc(pos, key, value);
        dst.SetAt(key, value);
    }
}

}  // namespace zara
