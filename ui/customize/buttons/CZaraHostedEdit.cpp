/*
 * Turns pointer and context menu messages of an edit window into calls to virtual methods that the
 * concrete edit supplies.
 */
#include <afxwin.h>
#include <afxext.h>

#include "CZaraHostedEdit.h"

#include "ZaraHostedControls.h"

IMPLEMENT_DYNAMIC(CZaraHostedEdit, CZaraEdit)

BEGIN_MESSAGE_MAP(CZaraHostedEdit, CZaraEdit)
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, &CZaraHostedEdit::OnMouseLeave)
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

void CZaraHostedEdit::OnMouseMove(UINT nFlags, CPoint point)
{
    CZaraEdit::OnMouseMove(nFlags, point);
    SetButtonHot(TRUE);
    zara::hosted::TrackMouseLeave(this, m_bMouseTracked);
}

LRESULT CZaraHostedEdit::OnMouseLeave(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    m_bMouseTracked = FALSE;
    // With the focus in the edit the button stays hot; cooling it is then left to the derived
    // class's focus handling.
    if (!HasFocus())
        SetButtonHot(FALSE);
    return 0;
}

void CZaraHostedEdit::OnContextMenu(CWnd* /*pWnd*/, CPoint point)
{
    if (!zara::hosted::ShowContextMenu(this, GetButtonContextMenuId(), point))
        Default();
}
