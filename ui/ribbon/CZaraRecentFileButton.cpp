// A recent file of the application menu: its size, its pin part drawn and
// toggled by the look and the workspace, and the file it opens.

#include "CZaraRecentFileButton.h"

#include "CZaraGlobalData.h"
#include "CZaraRibbonBar.h"
#include "CZaraVisualManager.h"
#include "CZaraWorkspace.h"
#include "ZaraRibbonResource.h"

IMPLEMENT_DYNCREATE(CZaraRecentFileButton, CZaraRibbonButton)

CZaraRecentFileButton::CZaraRecentFileButton() : m_bHasPin(FALSE), m_bIsPinned(FALSE), m_bLightPinGlyph(TRUE) {}

CZaraRecentFileButton::CZaraRecentFileButton(UINT nID, LPCTSTR lpszText, LPCTSTR lpszPath, BOOL bHasPin,
                                             BOOL bPinned)
    : CZaraRibbonButton(nID, lpszText), m_bHasPin(bHasPin), m_bIsPinned(bPinned), m_bLightPinGlyph(TRUE)
{
    m_strToolTip = lpszPath != nullptr ? lpszPath : L"";
    // The pin is the button's menu part: the two parts are tracked apart.
    m_bIsDefaultCommand = bHasPin;
}

CZaraRecentFileButton::~CZaraRecentFileButton() = default;

CString CZaraRecentFileButton::GetToolTipText() const
{
    // Over the pin the tip names what a click would do, so a pinned file offers to unpin;
    // elsewhere the base class answers.
    if (m_bHasPin && IsMenuAreaHighlighted()) {
        CString str;
        str.LoadString(m_bIsPinned ? IDS_ZARA_RIBBON_UNPIN : IDS_ZARA_RIBBON_PIN);
        return str;
    }
    return CZaraRibbonButton::GetToolTipText();
}

CSize CZaraRecentFileButton::GetRegularSize(CDC* pDC)
{
    CSize size = CZaraRibbonButton::GetRegularSize(pDC);
    // The width comes from the base class, while the height is fixed: 100 in the backstage view,
    // else the text height plus 7, so 13 gives 20.
    size.cy = m_bIsBackstageViewMode ? 100 : g_globalData.m_nTextHeight + 7;
    return size;
}

int CZaraRecentFileButton::GetDropDownImageWidth() const
{
    // The pinned glyph's size is used in both states, so the layout does not shift when the pin is
    // toggled.
    return CZaraVisualManager::GetInstance()->GetPinSize(TRUE).cx + 8;
}

CRect CZaraRecentFileButton::GetPinRect() const
{
    return m_bHasPin ? m_rectMenu : CRect(0, 0, 0, 0);
}

void CZaraRecentFileButton::CopyFrom(const CZaraBaseRibbonElement& src)
{
    CZaraRibbonButton::CopyFrom(src);
    // The cast gives null when the source is of another class, and the pin state then stays as it
    // was.
    if (auto* pSrc = DYNAMIC_DOWNCAST(CZaraRecentFileButton, const_cast<CZaraBaseRibbonElement*>(&src))) {
        m_bHasPin = pSrc->m_bHasPin;
        m_bIsPinned = pSrc->m_bIsPinned;
    }
}

void CZaraRecentFileButton::OnDraw(CDC* pDC)
{
    const CRect rectSaved = m_rect;
    // The base class draws inside a rectangle smaller by 1 on each side. The real one must be
    // restored, as layout and later drawing rely on it.
    m_rect.DeflateRect(1, 1);
    CZaraRibbonButton::OnDraw(pDC);
    m_rect = rectSaved;
}

int CZaraRecentFileButton::DoDrawText(CDC* pDC, const CString& strText, CRect rect, UINT uiDTFlags,
                                      COLORREF clrText)
{
    rect.DeflateRect(7, 0);
    // The text must not run under the pin. In a rectangle from 0 to 200 with a pin area of 24, it
    // spans 7 to 169.
    if (m_bHasPin)
        rect.right -= GetDropDownImageWidth();
    return CZaraRibbonButton::DoDrawText(pDC, strText, rect, uiDTFlags, clrText);
}

COLORREF CZaraRecentFileButton::OnFillBackground(CDC* pDC)
{
    if (!m_bHasPin)
        return CZaraRibbonButton::OnFillBackground(pDC);
    return CZaraVisualManager::GetInstance()->OnFillRibbonRecentFileButton(pDC, this, m_bLightPinGlyph);
}

void CZaraRecentFileButton::OnDrawBorder(CDC* pDC)
{
    if (!m_bHasPin) {
        CZaraRibbonButton::OnDrawBorder(pDC);
        return;
    }
    CZaraVisualManager::GetInstance()->OnDrawRibbonRecentFileButtonBorder(pDC, this);
}

void CZaraRecentFileButton::OnDrawMenuArrow(CDC* pDC, const CRect& rectMenuArrow)
{
    if (!m_bHasPin) {
        CZaraRibbonButton::OnDrawMenuArrow(pDC, rectMenuArrow);
        return;
    }
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const CSize sizePin = pLook->GetPinSize(m_bIsPinned);
    // The pin is centred in the menu part, or in the passed rectangle while that part is empty. A
    // 16 by 16 pin in a 24 by 20 area is moved in by 4 and 2.
    const CRect rectArea = m_rectMenu.IsRectEmpty() ? rectMenuArrow : m_rectMenu;
    const CRect rectPin(CPoint(rectArea.left + (rectArea.Width() - sizePin.cx) / 2,
                               rectArea.top + (rectArea.Height() - sizePin.cy) / 2),
                        sizePin);
    // The fill said which shade stands out on what it painted.
    pLook->OnDrawPin(pDC, rectPin, m_bIsPinned, m_bLightPinGlyph, IsMenuAreaHighlighted(), IsPressed(),
                     IsDisabled());
}

void CZaraRecentFileButton::OnLButtonDown(CPoint point)
{
    // A press on the pin is kept from the base class, so it does not start a click on the file;
    // OnLButtonUp does the toggling.
    if (m_bHasPin && m_rectMenu.PtInRect(point))
        return;
    CZaraRibbonButton::OnLButtonDown(point);
}

void CZaraRecentFileButton::OnLButtonUp(CPoint point)
{
    if (!m_bHasPin || !m_rectMenu.PtInRect(point)) {
        CZaraRibbonButton::OnLButtonUp(point);
        return;
    }
    m_bIsPinned = !m_bIsPinned;
    Redraw();
    // The tooltip text serves as the path by which the workspace knows the file, so it must hold
    // the full path and nothing else.
    if (CZaraWorkspace* pWorkspace = GetWorkspace())
        pWorkspace->PinPath(TRUE, m_strToolTip, m_bIsPinned);
}

BOOL CZaraRecentFileButton::NotifyCommand(BOOL bWithDelay)
{
    // Only the id (UINT)-2 opens the file by its path here; other ids go the usual command route.
    if (m_nID != (UINT)-2)
        return CZaraRibbonButton::NotifyCommand(bWithDelay);
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return FALSE;
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    // A delayed request, such as one from OnKey, is handed to the ribbon bar. Without a bar, or
    // without delay, the application opens the file at once.
    if (bWithDelay && pBar != nullptr)
        pBar->OpenPinnedFile(m_strToolTip);
    else
        pApp->OpenDocumentFile(m_strToolTip);
    return TRUE;
}
