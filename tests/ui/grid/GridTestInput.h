#pragma once
// What the tests hold down and where their cursor is, answered through the
// grid's input seam instead of the real input.

#include "ZaraGridInput.h"

#include <set>

namespace grid_test_input {

inline std::set<int> held;
inline CPoint cursor;

inline SHORT WINAPI HeldKeyState(int vKey) { return held.count(vKey) != 0 ? (SHORT)0x8000 : 0; }
inline BOOL WINAPI CursorAt(LPPOINT pt)
{
    *pt = cursor;
    return TRUE;
}
inline BOOL NotSwapped() { return FALSE; }

// Nothing held; the seam answers from above. The old source to restore.
inline zara_grid_input::Source Install()
{
    held.clear();
    return zara_grid_input::SetSource(zara_grid_input::Source{HeldKeyState, CursorAt, NotSwapped, nullptr});
}

// Installs the seam above for its lifetime and then puts the old source back.
class ScopedInput {
public:
    ScopedInput() : m_old(Install()) {}
    ~ScopedInput() { zara_grid_input::SetSource(m_old); }
    ScopedInput(const ScopedInput&) = delete;
    ScopedInput& operator=(const ScopedInput&) = delete;

private:
    zara_grid_input::Source m_old;
};

}  // namespace grid_test_input
