#pragma once
// What a client area's stored-arrangement load can leave behind, read off
// a frame as named fields in a fixed order, and the undoing of what no
// public operation undoes. The mdi target reuses one frame across inputs:
// a used frame brought back must read the same as a fresh one.

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

class CWnd;
class CZaraMainClientAreaWnd;

namespace fuzz {

using MdiFields = std::vector<std::pair<std::string, std::string>>;

// The client area's settings and modes, every tab window (tabbed mode's,
// the groups, the spare groups), the restored-document list, the window
// tree under the frame and the windows it owns, the focus and the active
// child. (Posted messages are the caller's: the mutation run has no
// message loop, a frame's own wait unhandled until it goes.)
MdiFields SnapshotMdi(CWnd& frame, CZaraMainClientAreaWnd& client);

// Empty when equal, else the first field that differs with both values.
std::string CompareMdi(const MdiFields& fresh, const MdiFields& reset);

// What a fresh client area has that a load overwrites for good.
struct MdiFreshValues {
    int nMinGroupSize = 0;
    int nNewGroupZone = 0;
    RECT rectTabs = {};  // the tabbed mode's tab window, in its parent's client area
    bool bClientEdge = false;
    int nTabsResizeMode = 0;     // the tab window's, which a load sets
    BOOL bTabsGroupFocused = FALSE;
    // The scroll bars it was made with: they stand, with no document to
    // scroll to, until a resize of the frame hides them.
    DWORD dwScrollBars = 0;
};
MdiFreshValues ReadMdiFreshValues(CZaraMainClientAreaWnd& client);

// What closing every document and switching tabs and groups off leaves:
// the group orientation, the restored-document list, the spare group
// windows, the group sizes, the tabbed mode's tab window (its place, its
// icons, colours, resize side and group focus), the scroll bars a resize
// took away.
void ResetMdiLeftovers(CZaraMainClientAreaWnd& client, const MdiFreshValues& fresh);

}  // namespace fuzz
