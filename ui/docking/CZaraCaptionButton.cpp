/*
 * Implements a caption button that has no window of its own: the owner places it with Move, and
 * the button answers a rectangle built from the menu glyph size, the margins and the look's extra
 * size, and hands its drawing to the visual manager. A static initializer at the end fills a table
 * of function pointers through which a look can read a button's state, glyph, colour and kind. The
 * margins are static, so all buttons share them.
 */
#include "CZaraCaptionButton.h"

#include "CZaraGlobalUtils.h"
#include "CZaraVisualManager.h"
#include "MenuGlyphSet.h"
#include "ZaraDockingLookTable.h"

int CZaraCaptionButton::m_nButtonMargin = 4;
int CZaraCaptionButton::m_nButtonMarginVert = 4;

namespace caption_button_impl {

// Glyphs of the menu glyph strip by hit code.
int GlyphFor(UINT nHit, BOOL bHorz, BOOL bMaximized)
{
    // The maximized state changes the minimise and maximise glyphs: HTMINBUTTON on a horizontal
    // caption gives 9 when maximized and 1 otherwise. A hit code not listed here gives -1, no
    // glyph.
    switch (nHit) {
    case HTMINBUTTON:
        return bHorz ? (bMaximized ? 9 : 1) : (bMaximized ? 13 : 7);
    case HTMAXBUTTON:
        return bMaximized ? 15 : 16;
    case 19:
    case HTCLOSE:
        return 5;
    case 23:
        return MenuGlyphSet::IdPageBack;
    case 24:
        return MenuGlyphSet::IdPageForward;
    case 25:
        return 13;
    case 26:
        return 6;
    case 27:
        return 4;
    default:
        return -1;
    }
}

}  // namespace caption_button_impl

CZaraCaptionButton::CZaraCaptionButton() : CZaraCaptionButton(0, FALSE) {}

CZaraCaptionButton::CZaraCaptionButton(UINT nHitCode, BOOL bLeftAlign)
    : m_bPushed(FALSE), m_bFocused(FALSE), m_bHidden(FALSE), m_bEnabled(TRUE), m_bDroppedDown(FALSE),
      m_clrForeground(static_cast<COLORREF>(-1)), m_nHit(nHitCode), m_bLeftAlign(bLeftAlign), m_ptOrg(0, 0),
      m_bIsMiniFrameButton(FALSE), m_ptLayoutOffset(0, 0)
{
    // Constructing any button rescales the shared margins for all of them; the plain 4 of the
    // definitions holds until the first button exists.
    m_nButtonMargin = DpiScaleValue(4);
    m_nButtonMarginVert = DpiScaleValue(4);
}

CSize CZaraCaptionButton::GetSize()
{
    const CSize sizeGlyph = MenuGlyphSet::GetSize();
    const CSize sizeExtra = CZaraVisualManager::GetInstance()->GetDockingBarExtraSize();
    return CSize(sizeGlyph.cx + 2 * m_nButtonMargin + sizeExtra.cx,
                 sizeGlyph.cy + 2 * m_nButtonMarginVert + sizeExtra.cy);
}

CRect CZaraCaptionButton::GetRect() const
{
    // A hidden button keeps its origin but answers an empty rectangle, so PtInRect on it fails for
    // every point.
    if (m_bHidden)
        return CRect(m_ptOrg, CSize(0, 0));
    return CRect(m_ptOrg, GetSize());
}

void CZaraCaptionButton::OnDraw(CDC* pDC, BOOL bActive, BOOL /*bHorz*/, BOOL bMaximized, BOOL bDisabled)
{
    if (m_bHidden)
        return;
    // The look gets FALSE for the orientation whatever the caller passed, and a button disabled by
    // its own flag is drawn disabled even when bDisabled is FALSE.
    CZaraVisualManager::GetInstance()->OnDrawCaptionButton(pDC, this, bActive, FALSE, bMaximized,
                                                           bDisabled || !m_bEnabled, -1);
}

int CZaraCaptionButton::GetIconResID(BOOL bHorz, BOOL bMaximized) const
{
    return caption_button_impl::GlyphFor(m_nHit, bHorz, bMaximized);
}

// ---------------------------------------------------------------------------
// What the looks read of a caption button

namespace caption_button_registration {

// The constant exists for the side effect of its initializer, which fills the table during static
// initialization.
const bool s_bRegistered = [] {
    zara::LookDockingTable& t = zara::DockingLookTable();
    t.pfnCaptionButtonState = [](CZaraCaptionButton* pButton, CRect& rect, BOOL& bPushed, BOOL& bHighlighted,
                                 BOOL& bDroppedDown) {
        rect = pButton->GetRect();
        bPushed = pButton->m_bPushed;
        bHighlighted = pButton->m_bFocused;
        bDroppedDown = pButton->m_bDroppedDown;
    };
    t.pfnCaptionButtonGlyph = [](CZaraCaptionButton* pButton, BOOL bHorz, BOOL bMaximized) {
        return pButton->GetIconResID(bHorz, bMaximized);
    };
    t.pfnCaptionButtonGlyphColor = [](CZaraCaptionButton* pButton) { return pButton->m_clrForeground; };
    t.pfnCaptionButtonKind = [](CZaraCaptionButton* pButton, UINT& nHit, BOOL& bEnabled) {
        nHit = pButton->GetHitCode();
        bEnabled = pButton->m_bEnabled;
    };
    t.pfnCaptionButtonInMiniFrame = [](CZaraCaptionButton* pButton) { return pButton->IsMiniFrameButton(); };
    // Answers null for an object of another class, so a look can test any CObject with it.
    t.pfnAsCaptionButton = [](CObject* pObject) { return dynamic_cast<CZaraCaptionButton*>(pObject); };
    return true;
}();

}  // namespace caption_button_registration
