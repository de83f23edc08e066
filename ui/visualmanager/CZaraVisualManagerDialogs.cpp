// The default look of dialogs, popup windows and the frames' active state.

#include "CZaraVisualManager.h"

#include "CZaraGlobalData.h"

void CZaraVisualManager::OnFillDialogBackground(CDC* /*pDC*/, CZaraPropertySheet* /*pSheet*/, CRect /*rect*/,
                                                int& /*nLineMode*/)
{
}

HBRUSH CZaraVisualManager::GetPropertySheetListBrush(CZaraPropertySheet* /*pSheet*/)
{
    return nullptr;
}

COLORREF CZaraVisualManager::GetAutoHideButtonTextColor(CZaraAutoHideButton* /*pButton*/)
{
    return (COLORREF)-1;
}

BOOL CZaraVisualManager::OnFillPopupWindowBackground(CDC* /*pDC*/, CRect /*rect*/)
{
    return FALSE;
}

void CZaraVisualManager::OnDrawPopupWindowBorder(CDC* /*pDC*/, CRect /*rect*/) {}

COLORREF CZaraVisualManager::GetPopupWindowBorderColor()
{
    return g_globalData.m_clrBarDkShadow;
}

void CZaraVisualManager::OnDrawPopupWindowRoundedBorder(CDC* /*pDC*/, CRect /*rect*/,
                                                        CZaraPopupWindow* /*pPopupWnd*/,
                                                        int /*nCornerRadius*/)
{
}

COLORREF CZaraVisualManager::OnDrawPopupWindowCaption(CDC* /*pDC*/, CRect /*rectCaption*/,
                                                      CZaraPopupWindow* /*pPopupWnd*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetPopupWindowCaptionTextColor(CZaraPopupWindow* /*pPopupWnd*/, BOOL /*bActive*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetPopupWindowTextColor(CZaraPopupWindow* /*pPopupWnd*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetPopupWindowLinkColor(CZaraPopupWindow* /*pPopupWnd*/, BOOL /*bIsHover*/)
{
    return (COLORREF)-1;
}

BOOL CZaraVisualManager::OnErasePopupWindowButton(CDC* /*pDC*/, CRect /*rect*/,
                                                  CZaraPopupWndButton* /*pButton*/)
{
    return FALSE;
}

void CZaraVisualManager::OnDrawPopupWindowButtonBorder(CDC* /*pDC*/, CRect /*rect*/,
                                                       CZaraPopupWndButton* /*pButton*/)
{
}

BOOL CZaraVisualManager::GetPopupWindowButtonTextColor(CZaraPopupWndButton* /*pButton*/)
{
    return FALSE;
}

CBrush* CZaraVisualManager::GetGridCaptionBrush(CWnd* /*pWnd*/)
{
    return nullptr;
}

COLORREF CZaraVisualManager::GetGridPreviewTextColor(CZaraGridCtrl* /*pCtrl*/)
{
    return (COLORREF)-1;
}

BOOL CZaraVisualManager::OnSetWindowRegion(CWnd* /*pWnd*/, CSize /*sizeWindow*/)
{
    return FALSE;
}

BOOL CZaraVisualManager::OnUpdateNcActiveState(CWnd* /*pWnd*/, BOOL /*bActive*/)
{
    return FALSE;
}

void CZaraVisualManager::RemoveFrameActiveState(CWnd* /*pWnd*/) {}

BOOL CZaraVisualManager::OnFillDialogBar(CDC* /*pDC*/, CWnd* /*pDlgBar*/, CRect /*rect*/)
{
    return FALSE;
}

CBrush* CZaraVisualManager::GetDialogBackgroundBrush(CWnd* /*pDlg*/)
{
    return nullptr;
}

COLORREF CZaraVisualManager::GetDialogTextColor(CWnd* /*pDlg*/)
{
    return (COLORREF)-1;
}

void CZaraVisualManager::OnDrawDialogSizeBox(CDC* /*pDC*/, CWnd* /*pDlg*/, CRect /*rect*/) {}

BOOL CZaraVisualManager::OnFillBackstageBackground(CDC* /*pDC*/, CObject* /*pWndOrElement*/, CRect /*rect*/)
{
    return FALSE;
}

void CZaraVisualManager::OnFillPropertySheetBackground(CDC* /*pDC*/, CZaraPropertySheet* /*pSheet*/,
                                                       CRect /*rect*/)
{
}

CBrush* CZaraVisualManager::GetPropertySheetBackgroundBrush(CZaraPropertySheet* /*pSheet*/,
                                                            COLORREF* /*pclrLine*/)
{
    return nullptr;
}

COLORREF CZaraVisualManager::GetMessageBoxTextColor(CWnd* /*pDlg*/)
{
    return (COLORREF)-1;
}

void CZaraVisualManager::OnFillDialogButtonsArea(CDC* /*pDC*/, CWnd* /*pDlg*/, CRect /*rect*/) {}

CFont* CZaraVisualManager::GetNcCaptionTextFont()
{
    return nullptr;
}

COLORREF CZaraVisualManager::GetNcCaptionTextColor(BOOL /*bActive*/, BOOL /*bTitle*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetRibbonTextColor(CObject* /*pObject*/)
{
    return (COLORREF)-1;
}

void CZaraVisualManager::OnDrawDialogInfoTip(CDC* /*pDC*/, CRect /*rect*/, CWnd* /*pWnd*/) {}

UINT CZaraVisualManager::GetPropertySheetPrevButtonImage(BOOL /*bAlternate*/)
{
    return 0;
}

UINT CZaraVisualManager::GetPropertySheetNextButtonImage(BOOL /*bAlternate*/)
{
    return 0;
}

int CZaraVisualManager::GetDialogMenuImageIndex(BOOL /*bHighlighted*/, BOOL /*bPressed*/, BOOL /*bThemed*/,
                                                BOOL /*bDisabled*/)
{
    return 0;
}

BOOL CZaraVisualManager::IsPushButtonThemed()
{
    return TRUE;
}

BOOL CZaraVisualManager::IsFrameNcActiveStateTracked(CWnd* /*pWnd*/)
{
    return FALSE;
}

void CZaraVisualManager::SetFrameNcActiveState(CWnd* /*pWnd*/, BOOL /*bActive*/) {}
