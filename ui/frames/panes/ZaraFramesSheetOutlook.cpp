// The frames' answers to the property sheet's outlook table: an outlook
// bar holding one CZaraPropSheetPane.

#include "CZaraOutlookBar.h"
#include "CZaraOutlookWnd.h"
#include "CZaraPropSheetPane.h"
#include "CZaraPropertySheet.h"
#include "ZaraSheetOutlookTable.h"

namespace {

const UINT kSheetOutlookBarId = 0xE800;
const UINT kSheetOutlookPaneId = 1;

// The bar with the one pane it shows; both die with it.
class CSheetOutlookBar : public CZaraOutlookBar {
public:
    CZaraPropSheetPane m_wndPane;
};

// The cast is unchecked, so pBar must be a bar that CreateSheetOutlook returned.
CSheetOutlookBar* SheetBar(CWnd* pBar)
{
    return static_cast<CSheetOutlookBar*>(pBar);
}

// Builds bar, then pane, then tab, and returns null if either window can't be created. The caller
// owns the bar and gives it back through DestroySheetOutlook.
CWnd* CreateSheetOutlook(CZaraPropertySheet* pSheet)
{
    auto* pBar = new CSheetOutlookBar;
    if (!pBar->Create(L"", pSheet, CRect(0, 0, 100, 100), kSheetOutlookBarId, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT,
                      0)) {
        delete pBar;
        return nullptr;
    }
    if (CZaraBaseTabWnd* pTabWnd = pBar->GetUnderlinedWindow()) {
        if (CZaraOutlookWnd* pOutlookWnd = DYNAMIC_DOWNCAST(CZaraOutlookWnd, pTabWnd))
            pOutlookWnd->m_bDrawBottomLine = FALSE;
        pTabWnd->HideSingleTab(TRUE);
    }
    CZaraPropSheetPane& pane = pBar->m_wndPane;
    pane.SetOwnImages(TRUE);
    if (!pane.Create(pBar, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_BORDER_BOTTOM | CBRS_GRIPPER | CBRS_HIDE_INPLACE,
                     kSheetOutlookPaneId, 0)) {
        // The bar's window exists by now, so it is destroyed before the object that handles its
        // messages.
        pBar->DestroyWindow();
        delete pBar;
        return nullptr;
    }
    pane.m_pParent = pSheet;
    pBar->AddTab(&pane, TRUE, TRUE, TRUE);
    pane.EnableTextLabels(TRUE);
    pane.SetOwner(pSheet);
    return pBar;
}

// Frees the bar even if its window has already gone; the pane is a member and goes with it.
void DestroySheetOutlook(CWnd* pBar)
{
    if (pBar->GetSafeHwnd() != nullptr)
        pBar->DestroyWindow();
    delete SheetBar(pBar);
}

BOOL AddSheetButton(CWnd* pBar, HICON hIcon, LPCTSTR lpszLabel, BOOL bAlphaBlend)
{
    return SheetBar(pBar)->m_wndPane.AddButton(hIcon, lpszLabel, 0, -1, bAlphaBlend);
}

void CheckSheetButton(CWnd* pBar, int nButton, BOOL bCheck)
{
    CZaraPropSheetPane& pane = SheetBar(pBar)->m_wndPane;
    // An index outside the pane's buttons, such as the -1 SheetButtonAt can return, is ignored.
    if (pane.GetSafeHwnd() == nullptr || nButton < 0 || nButton >= pane.GetCount())
        return;
    // Unchecking passes style 0, which clears the button's other style bits as well.
    pane.SetButtonStyle(nButton, bCheck ? TBBS_CHECKED : 0);
    if (bCheck)
        pane.EnsureButtonVisible(nButton);
}

void ResetSheetPane(CWnd* pBar)
{
    CZaraPropSheetPane& pane = SheetBar(pBar)->m_wndPane;
    if (pane.GetSafeHwnd() == nullptr)
        return;
    // Back to the top: step up until nothing moves.
    for (int nOffset = -1; pane.GetScrollOffset() != nOffset;) {
        // The loop stops once a step changes nothing: from offset 2 it goes to 1, then 0, and ends
        // when another step leaves 0.
        nOffset = pane.GetScrollOffset();
        pane.ScrollUp();
    }
    pane.RecalcButtonLocations();
    pane.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

CWnd* SheetPane(CWnd* pBar)
{
    return &SheetBar(pBar)->m_wndPane;
}

// Takes a point in the pane's coordinates and gives -1 while the pane has no window.
int SheetButtonAt(CWnd* pBar, CPoint ptPane)
{
    CZaraPropSheetPane& pane = SheetBar(pBar)->m_wndPane;
    return pane.GetSafeHwnd() != nullptr ? pane.HitTest(ptPane) : -1;
}

// The file-level object below runs this constructor during static initialisation, which registers
// the functions without any call from elsewhere.
struct SheetOutlookRegistration {
    SheetOutlookRegistration()
    {
        // Static because its address is handed out and must stay valid after the constructor
        // returns.
        static zara::SheetOutlookTable s_table;
        s_table.pfnCreate = &CreateSheetOutlook;
        s_table.pfnDestroy = &DestroySheetOutlook;
        s_table.pfnAddButton = &AddSheetButton;
        s_table.pfnCheckButton = &CheckSheetButton;
        s_table.pfnResetPane = &ResetSheetPane;
        s_table.pfnPane = &SheetPane;
        s_table.pfnButtonAt = &SheetButtonAt;
        zara::SetSheetOutlookTable(&s_table);
    }
} s_sheetOutlookRegistration;

}  // namespace
