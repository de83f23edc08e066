// The default look of the basic controls.

#include "CZaraVisualManager.h"

COLORREF CZaraVisualManager::GetToolbarDisabledTextColor()
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::OnFillComboBoxItem(CDC* /*pDC*/, CZaraComboBox* /*pComboBox*/, int /*nIndex*/,
                                                CRect /*rect*/, BOOL /*bIsHighlihted*/, BOOL /*bIsSelected*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetSpinButtonColor(CWnd* /*pOwner*/, BOOL /*bHighlighted*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetSpinButtonTextColor(CWnd* /*pOwner*/, BOOL /*bHighlighted*/)
{
    return (COLORREF)-1;
}

void CZaraVisualManager::OnDrawDateTimeDropButton(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bDisabled*/,
                                                  BOOL /*bPressed*/, BOOL /*bHighlighted*/, CWnd* /*pWnd*/)
{
}

CSize CZaraVisualManager::GetCheckRadioDefaultSize()
{
    return CSize(0, 0);
}

void CZaraVisualManager::OnDrawCheckBox(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bHighlighted*/,
                                        BOOL /*bChecked*/, BOOL /*bEnabled*/)
{
}

void CZaraVisualManager::OnDrawCheckBoxEx(CDC* /*pDC*/, CRect /*rect*/, int /*nState*/, BOOL /*bHighlighted*/,
                                          BOOL /*bPressed*/, BOOL /*bEnabled*/)
{
}

void CZaraVisualManager::OnDrawRadioButton(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bOn*/, BOOL /*bHighlighted*/,
                                           BOOL /*bPressed*/, BOOL /*bEnabled*/)
{
}

CSize CZaraVisualManager::GetCommandLinkImageSize()
{
    return CSize(0, 0);
}

void CZaraVisualManager::OnDrawThemedControlBorder(CDC* /*pDC*/, CRect /*rect*/, CWnd* /*pWndCtrl*/,
                                                   BOOL /*bDrawOnGlass*/)
{
}

void CZaraVisualManager::OnDrawThemedControlNcBorder(CWnd* /*pWndCtrl*/) {}

BOOL CZaraVisualManager::OnDrawBrowseButton(CDC* /*pDC*/, CRect /*rect*/, CZaraEdit* /*pEdit*/,
                                            ButtonState /*state*/, COLORREF& /*clrText*/)
{
    return FALSE;
}

void CZaraVisualManager::OnDrawEditClearButton(CDC* /*pDC*/, CWnd* /*pButton*/, CRect /*rect*/) {}

CBrush* CZaraVisualManager::GetEditBackgroundBrush(CWnd* /*pEdit*/)
{
    return nullptr;
}

void CZaraVisualManager::OnDrawSpinButtons(CDC* /*pDC*/, CRect /*rectSpin*/, int /*nState*/,
                                           BOOL /*bOrientation*/, CZaraSpinButtonCtrl* /*pSpinCtrl*/)
{
}

BOOL CZaraVisualManager::DrawPushButtonWinXP(CDC* /*pDC*/, CRect /*rect*/, CZaraButton* /*pButton*/,
                                             UINT /*uiState*/)
{
    return FALSE;
}

BOOL CZaraVisualManager::DrawComboDropButtonWinXP(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bDisabled*/,
                                                  BOOL /*bIsDropped*/, BOOL /*bIsHighlighted*/)
{
    return FALSE;
}

BOOL CZaraVisualManager::DrawComboBorderWinXP(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bDisabled*/,
                                              BOOL /*bIsDropped*/, BOOL /*bIsHighlighted*/)
{
    return FALSE;
}

BOOL CZaraVisualManager::DrawIconOnGlass(CDC* /*pDC*/, HICON /*hIcon*/, CRect /*rect*/)
{
    return FALSE;
}

BOOL CZaraVisualManager::GetToolTipParams(CZaraToolTipParams& /*params*/, CWnd* /*pOwner*/)
{
    return FALSE;
}

BOOL CZaraVisualManager::OnFillToolTip(CDC* /*pDC*/, CToolTipCtrl* /*pToolTip*/, CRect /*rect*/,
                                       COLORREF& /*clrText*/, COLORREF& /*clrLine*/)
{
    return FALSE;
}

CSize CZaraVisualManager::GetToolTipThemedMargins(CToolTipCtrl* /*pToolTip*/)
{
    return CSize(0, 0);
}

BOOL CZaraVisualManager::IsOwnerDrawScrollBar()
{
    return FALSE;
}

void CZaraVisualManager::OnScrollBarDrawThumb(CDC* /*pDC*/, CZaraScrollBar* /*pScrollBar*/, CRect /*rect*/,
                                              BOOL /*bHorz*/, BOOL /*bHighlighted*/, BOOL /*bPressed*/,
                                              BOOL /*bDisabled*/)
{
}

void CZaraVisualManager::OnScrollBarDrawButton(CDC* /*pDC*/, CZaraScrollBar* /*pScrollBar*/, CRect /*rect*/,
                                               BOOL /*bHorz*/, BOOL /*bHighlighted*/, BOOL /*bPressed*/,
                                               BOOL /*bFirst*/, BOOL /*bDisabled*/)
{
}

void CZaraVisualManager::OnScrollBarFillBackground(CDC* /*pDC*/, CZaraScrollBar* /*pScrollBar*/,
                                                   CRect /*rect*/, BOOL /*bHorz*/, BOOL /*bHighlighted*/,
                                                   BOOL /*bPressed*/, BOOL /*bFirst*/, BOOL /*bDisabled*/)
{
}

BOOL CZaraVisualManager::OnDrawPushButton(CDC* /*pDC*/, CRect /*rect*/, CZaraButton* /*pButton*/,
                                          COLORREF& /*clrText*/)
{
    return FALSE;
}

BOOL CZaraVisualManager::IsDefaultPushButtonBorder(CZaraButton* /*pButton*/)
{
    return TRUE;
}

COLORREF CZaraVisualManager::GetURLLinkColor(CWnd* /*pLinkButton*/, BOOL /*bHover*/)
{
    return (COLORREF)-1;
}
