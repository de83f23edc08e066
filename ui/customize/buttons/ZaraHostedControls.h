#pragma once
// What the buttons that host an edit or a combo share: the edit's context
// menu, its leave tracking, the edit colours and the copy a button takes
// from its namesakes when it joins the customisation sheet.

#include <afxwin.h>

class CZaraToolbarButton;

namespace zara {
namespace hosted {

// Shows the first sub-menu of the menu resource at the screen point with
// the edit's parent as owner; FALSE when there is no id, menu or sub-menu
// (the edit's default processing then runs).
BOOL ShowContextMenu(CWnd* pEdit, UINT nMenuId, CPoint point);
// Starts leave tracking of the window once; bTracked says it runs.
void TrackMouseLeave(CWnd* pWnd, BOOL& bTracked);
// The look's toolbar edit colours set on the DC; the brush to paint with.
HBRUSH EditCtlColor(CZaraToolbarButton* pButton, CDC* pDC);
// Copies the first other button with the command id on any toolbar.
void CopyFromNamesake(CZaraToolbarButton* pButton);

// The largest width or list height a stored record may give: window
// coordinates beyond it are past any screen, and a bar's layout sums them.
const int kMaxStoredExtent = 0x7FFF;
// Whether a stored (or pasted, or dropped) record's width, window style and
// list height can be laid out on a bar and created as the bar's child.
BOOL IsUsableStoredLayout(int nWidth, DWORD dwStyle, int nListHeight = 0);

}  // namespace hosted
}  // namespace zara
