// The default look of the extended controls.

#include "CZaraVisualManager.h"

#include "CZaraGlobalData.h"

BOOL CZaraVisualManager::OnFillParentBackground(CWnd* /*pWnd*/, CDC* /*pDC*/, LPRECT /*rectClip*/)
{
    return FALSE;
}

void CZaraVisualManager::OnDrawProgressBarChunk(CDC* /*pDC*/, CZaraProgressCtrl* /*pProgress*/,
                                                CRect /*rect*/)
{
}

COLORREF CZaraVisualManager::GetProgressMarqueeColor(CZaraProgressCtrl* /*pProgress*/)
{
    return RGB(0, 128, 0);
}

COLORREF CZaraVisualManager::GetHeaderCtrlTextColor(CZaraHeaderCtrl* /*pCtrl*/, BOOL /*bIsPressed*/,
                                                    BOOL /*bIsHighlighted*/)
{
    return (COLORREF)-1;
}

BOOL CZaraVisualManager::OnFillHeaderCtrlBackground(CZaraHeaderCtrl* /*pCtrl*/, CDC* /*pDC*/, CRect /*rect*/)
{
    return FALSE;
}

void CZaraVisualManager::OnDrawHeaderCtrlBorder(CZaraHeaderCtrl* /*pCtrl*/, CDC* /*pDC*/, CRect& /*rect*/,
                                                BOOL /*bIsPressed*/, BOOL /*bIsHighlighted*/)
{
}

void CZaraVisualManager::OnDrawHeaderCtrlSortArrow(CZaraHeaderCtrl* /*pCtrl*/, CDC* /*pDC*/, CRect& /*rect*/,
                                                   BOOL /*bIsUp*/)
{
}

COLORREF CZaraVisualManager::GetListBoxCaptionTextColor(CZaraListBox* /*pListBox*/, int /*nIndex*/)
{
    return 0;
}

BOOL CZaraVisualManager::IsListBoxOwnerDraw(CWnd* /*pListBox*/)
{
    return TRUE;
}

int CZaraVisualManager::GetListBoxItemHeight(CZaraListBox* /*pListBox*/)
{
    return -1;
}

COLORREF CZaraVisualManager::OnFillListBoxItem(CDC* /*pDC*/, CZaraListBox* /*pListBox*/, int /*nItem*/,
                                               CRect /*rect*/, BOOL /*bIsHighlihted*/, BOOL /*bIsSelected*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::OnFillListBoxSelectedItem(CDC* /*pDC*/, CWnd* /*pListBox*/, int /*nItem*/,
                                                       CRect /*rect*/, BOOL /*bFocused*/,
                                                       BOOL /*bIsSelected*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::OnFillEditListCaption(CDC* /*pDC*/, CZaraEditListBox* /*pEditList*/,
                                                   CRect /*rect*/)
{
    return (COLORREF)-1;
}

BOOL CZaraVisualManager::IsComboBoxOwnerDraw(CDC* /*pDC*/, CZaraComboBox* /*pComboBox*/)
{
    return FALSE;
}

HBRUSH CZaraVisualManager::GetListCtrlBackgroundBrush(CZaraListCtrl* /*pListCtrl*/)
{
    return nullptr;
}

COLORREF CZaraVisualManager::GetListCtrlTextColor(CZaraListCtrl* /*pListCtrl*/)
{
    return g_globalData.m_clrWindowText;
}

COLORREF CZaraVisualManager::GetListCtrlShadedColor(CZaraListCtrl* /*pListCtrl*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetPropertyListColor(CWnd* /*pList*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetPropertyListBackgroundColor(CWnd* /*pList*/)
{
    return ClrDefault;
}

COLORREF CZaraVisualManager::GetPropertyListTextColor(CWnd* /*pList*/)
{
    return (COLORREF)-1;
}

void CZaraVisualManager::GetCalendarColors(CWnd* /*pCalendar*/, ZaraCalendarColors& /*colors*/) {}

void CZaraVisualManager::GetPinSize(BOOL /*bIsPinned*/, CSize& /*size*/) {}

void CZaraVisualManager::OnDrawPin(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bIsPinned*/, BOOL /*bIsDark*/,
                                   BOOL /*bIsHighlighted*/, BOOL /*bIsPressed*/, BOOL /*bOnDark*/)
{
}

BOOL CZaraVisualManager::OnFillCalculatorButton(CDC* /*pDC*/, CRect /*rect*/,
                                                CZaraCalculator* /*pCalculator*/, ButtonState /*state*/)
{
    return FALSE;
}

BOOL CZaraVisualManager::OnDrawCalculatorDisplay(CDC* /*pDC*/, CRect /*rect*/, const CString& /*strText*/,
                                                 BOOL /*bIsMem*/, CZaraCalculator* /*pCalculator*/)
{
    return FALSE;
}

COLORREF CZaraVisualManager::GetCalculatorButtonTextColor(BOOL /*bIsUserCommand*/, UINT /*nCmd*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetCalculatorDisplayTextColor()
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetEditTextColor(CWnd* /*pEdit*/)
{
    return g_globalData.m_clrWindowText;
}

COLORREF CZaraVisualManager::GetEditCtrlSelectionBackColor(CWnd* /*pEdit*/, BOOL /*bIsFocused*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetEditCtrlSelectionTextColor(CWnd* /*pEdit*/, BOOL /*bIsFocused*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetEditCtrlBackColor(CWnd* /*pEdit*/)
{
    return (COLORREF)-1;
}

HBRUSH CZaraVisualManager::GetEditCtrlBackBrush(CWnd* /*pEdit*/)
{
    return ::GetSysColorBrush(COLOR_WINDOW);
}

COLORREF CZaraVisualManager::GetEditCtrlTextColor(CWnd* /*pEdit*/)
{
    return ::GetSysColor(COLOR_WINDOWTEXT);
}

COLORREF CZaraVisualManager::GetEditCtrlLineNumbersBackColor(CWnd* /*pEdit*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetEditCtrlLineNumbersTextColor(CWnd* /*pEdit*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetEditCtrlOutlineColor(CWnd* /*pEdit*/)
{
    return RGB(128, 128, 128);
}

BOOL CZaraVisualManager::IsEditCtrlOutlineThemed(CWnd* /*pEdit*/)
{
    return TRUE;
}

void CZaraVisualManager::OnFillEditCtrlSideBar(CDC* pDC, CRect rect)
{
    CBrush br(g_globalData.m_clrBarLight);
    pDC->FillRect(rect, &br);
}

void CZaraVisualManager::OnDrawProgressThemed(CDC* /*pDC*/, CZaraProgressCtrl* /*pProgress*/,
                                              CRect /*rectBar*/, CRect /*rectChunk*/)
{
}

void CZaraVisualManager::OnDrawGroup(CDC* /*pDC*/, CZaraGroup* /*pGroup*/, CRect /*rect*/,
                                     const CString& /*strName*/)
{
}

BOOL CZaraVisualManager::IsOwnerDrawListBoxStyle(CWnd* /*pWnd*/)
{
    return FALSE;
}

void CZaraVisualManager::OnFillListBoxBackground(CDC* /*pDC*/, CWnd* /*pWnd*/, CRect /*rect*/, BOOL /*bHorz*/)
{
}

void CZaraVisualManager::OnDrawSliderChannel(CDC* /*pDC*/, CZaraSliderCtrl* /*pSlider*/, BOOL /*bVert*/,
                                             CRect /*rect*/, BOOL /*bDrawOnGlass*/)
{
}

void CZaraVisualManager::OnDrawSliderThumb(CDC* /*pDC*/, CZaraSliderCtrl* /*pSlider*/, CRect /*rect*/,
                                           BOOL /*bIsHighlighted*/, BOOL /*bIsPressed*/, BOOL /*bIsDisabled*/,
                                           BOOL /*bVert*/, BOOL /*bLeftTop*/, BOOL /*bRightBottom*/,
                                           BOOL /*bDrawOnGlass*/)
{
}

void CZaraVisualManager::OnDrawSliderTic(CDC* /*pDC*/, CZaraSliderCtrl* /*pSlider*/, CRect /*rect*/,
                                         BOOL /*bVert*/, BOOL /*bLeftTop*/, BOOL /*bLarge*/)
{
}

void CZaraVisualManager::OnDrawSliderThumbArrow(CDC* /*pDC*/, CZaraSliderCtrl* /*pSlider*/, CRect /*rect*/,
                                                BOOL /*bLeftTop*/, BOOL /*bIsPressed*/, BOOL /*bVert*/,
                                                BOOL /*bDrawOnGlass*/)
{
}
