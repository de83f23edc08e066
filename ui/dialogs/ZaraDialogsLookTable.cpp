// What the looks read of the dialogs library: a desktop alert's caption
// and the state of its caption buttons; a property sheet's header band.

#include "CZaraDialog.h"
#include "CZaraPopupWindow.h"
#include "CZaraPropertySheet.h"
#include "ZaraLookDialogsTable.h"

namespace {

void GetPopupCaption(CZaraPopupWindow* pPopup, zara::LookPopupCaption& caption)
{
    // The caller's record keeps its previous values when there is no popup.
    if (pPopup == nullptr)
        return;
    // The names differ on the two sides: bCaption comes from the thin-caption flag and
    // bCaptionColored from the gripper flag.
    caption.nStyle = pPopup->m_nTailPosition;
    caption.nCaptionSize = pPopup->m_nTailSize;
    caption.bCaption = pPopup->m_bThinCaption;
    caption.bCaptionColored = pPopup->m_bShowGripper;
}

zara::LookDialogsTable MakeTable()
{
    zara::LookDialogsTable table;
    table.pfnGetPopupCaption = GetPopupCaption;
    // The button callbacks dereference their argument unchecked, so callers must pass a real
    // button.
    table.pfnIsPopupButtonPushed = [](CZaraPopupWndButton* p) -> BOOL { return p->IsPressed(); };
    table.pfnIsPopupButtonHot = [](CZaraPopupWndButton* p) -> BOOL { return p->IsHighlighted(); };
    table.pfnPopupButtonWnd = [](CZaraPopupWndButton* p) -> CWnd* { return p; };
    table.pfnIsDialogVisualManagerStyle = [](CWnd* pWnd) -> BOOL {
        // The downcast gives null for a null pointer or another class, and both then answer FALSE.
        const CZaraDialog* pDlg = DYNAMIC_DOWNCAST(CZaraDialog, pWnd);
        return pDlg != nullptr && pDlg->IsVisualManagerStyle();
    };
    table.pfnStyledPropertySheet = [](CWnd* pWnd, int& nHeaderHeight) -> CZaraPropertySheet* {
        CZaraPropertySheet* pSheet = DYNAMIC_DOWNCAST(CZaraPropertySheet, pWnd);
        if (pSheet == nullptr || !pSheet->IsVisualManagerStyle())
            return nullptr;
        // Written only when a sheet is returned; on null the caller's height is unchanged.
        nHeaderHeight = pSheet->GetHeaderHeight();
        return pSheet;
    };
    return table;
}

// Must stay above s_bRegistered: statics in one source file are initialised in order, and the
// table has to be filled before its address is handed out.
const zara::LookDialogsTable s_table = MakeTable();

const bool s_bRegistered = (zara::SetLookDialogsTable(&s_table), true);

}  // namespace
