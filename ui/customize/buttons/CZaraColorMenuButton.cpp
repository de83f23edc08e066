/*
 * Opens a colour popup from a toolbar button, paints the current colour as a stripe under the
 * button's image and spreads a picked colour over the command. SetSelectedColor is the hub: it
 * stores the colour in the button and in a static map keyed by command id, then, if asked to
 * notify, hands it to the other colour buttons and the colour bars with that id. In the other
 * direction, colour bars get function pointers to this code through a table that a static object
 * fills at start-up. The selected colour is not archived, so a loaded button takes it from a live
 * namesake.
 */
#include "CZaraColorMenuButton.h"

#include "CZaraAliveCheck.h"

#include "CColorPopup.h"
#include "CZaraColorBar.h"
#include "CZaraGlobalData.h"
#include "CZaraMenuBar.h"
#include "CZaraPopupMenuBar.h"
#include "CZaraToolBar.h"
#include "CZaraToolBarImages.h"
#include "CZaraVisualManager.h"
#include "ZaraPickerButtons.h"
#include "ZaraToolbarFrameTable.h"
#include "ZaraToolbarMessages.h"

#include <afxdlgs.h>

// VERSIONABLE_SCHEMA makes MFC pass a record with another schema number on to Serialize instead of
// throwing. Serialize does not ask for that number, so a change to its field order would misread
// older records.
IMPLEMENT_SERIAL(CZaraColorMenuButton, CZaraToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

namespace {

// More colours than any palette holds mark a damaged archive.
const int kMaxArchivedColors = 0x10000;
// Both heights are in the units of the target DC. DrawColorStripe takes the large one when the
// toolbars use large icons and the button is not in a menu.
const int kStripeHeight = 5;
const int kLargeStripeHeight = 10;

// On cancel colorRes keeps its old value, so a caller may use it only after TRUE.
BOOL RunSystemColorDialog(COLORREF colorInitial, COLORREF& colorRes)
{
    CColorDialog dlg(colorInitial, CC_FULLOPEN | CC_ANYCOLOR);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    colorRes = dlg.GetColor();
    return TRUE;
}

// ---- the colour bars' table

BOOL IsColorMenuButton(const CZaraToolbarButton* pButton)
{
    return pButton != nullptr && pButton->IsKindOf(RUNTIME_CLASS(CZaraColorMenuButton));
}

// DYNAMIC_DOWNCAST gives null for a null pointer and for a button of another class, so such a call
// does nothing.
void SetButtonColor(CZaraToolbarButton* pButton, COLORREF color, BOOL bNotify)
{
    if (auto* pColorButton = DYNAMIC_DOWNCAST(CZaraColorMenuButton, pButton))
        pColorButton->SetSelectedColor(color, bNotify);
}

BOOL RunButtonColorDialog(CZaraToolbarButton* pButton, COLORREF colorInitial, COLORREF& colorRes)
{
    auto* pColorButton = DYNAMIC_DOWNCAST(CZaraColorMenuButton, pButton);
    return pColorButton != nullptr && pColorButton->RunColorDialog(colorInitial, colorRes);
}

// Writes the map alone: no button changes its colour or repaints through this call.
void SetCommandColor(UINT uiCmd, COLORREF color)
{
    CZaraColorMenuButton::s_mapCommandColors.SetAt(uiCmd, color);
}

// The constructor runs during static initialization, before the map defined further down is
// constructed. RegisterWithColorBars may therefore store addresses, but must not touch
// s_mapCommandColors or a window.
struct ColorButtonRegistration {
    ColorButtonRegistration() { CZaraColorMenuButton::RegisterWithColorBars(); }
} s_colorButtonRegistration;

}  // namespace

// The 10 is CMap's block size, the number of associations allocated at a time, not the size of the
// hash table.
CMap<UINT, UINT, COLORREF, COLORREF> CZaraColorMenuButton::s_mapCommandColors(10);
// RunColorDialog treats a null pointer here like a cancelled dialog.
BOOL (*CZaraColorMenuButton::s_pfnSystemColorDialog)(COLORREF, COLORREF&) = &RunSystemColorDialog;

// Only stores function addresses, so a second call leaves the table as it was.
void CZaraColorMenuButton::RegisterWithColorBars()
{
    ZaraColorMenuButtonTable& table = CZaraColorBar::s_colorMenuButtons;
    table.pfnIsColorMenuButton = &IsColorMenuButton;
    table.pfnSetSelectedColor = &SetButtonColor;
    table.pfnRunColorDialog = &RunButtonColorDialog;
    table.pfnSetCommandColor = &SetCommandColor;
}

// A current colour of -1 means that none is selected; the stripe then shows m_clrAutomatic, which
// starts as 0, black. The -1 in the column and row counts leaves the counting to the colour bar.
CZaraColorMenuButton::CZaraColorMenuButton()
    : m_clrCurrent((COLORREF)-1), m_clrAutomatic(0), m_nPaletteColumns(-1), m_nVertDockColumns(-1),
      m_nHorzDockRows(-1), m_bShowAutomatic(FALSE), m_bShowOther(FALSE), m_bShowDocColors(FALSE),
      m_bSystemColorDialog(FALSE)
{
    s_mapCommandColors.InitHashTable(17);
}

CZaraColorMenuButton::~CZaraColorMenuButton() {}

// A command missing from the map and a command stored with -1 give the same answer, so the caller
// cannot tell them apart.
COLORREF CZaraColorMenuButton::GetCommandColor(UINT uiCmd)
{
    COLORREF color = (COLORREF)-1;
    return s_mapCommandColors.Lookup(uiCmd, color) ? color : (COLORREF)-1;
}

// The archive holds no field tags, so both branches must name the fields in the same order: a new
// field has to be added at the same place in each.
void CZaraColorMenuButton::Serialize(CArchive& ar)
{
    CZaraToolbarMenuButton::Serialize(ar);
    if (ar.IsStoring()) {
        const int nColors = (int)m_arPaletteColors.GetSize();
        ar << nColors;
        for (int i = 0; i < nColors; i++)
            ar << (DWORD)m_arPaletteColors[i];
        ar << m_nPaletteColumns << m_nVertDockColumns << m_nHorzDockRows << m_bShowAutomatic << m_bShowOther
           << m_bShowDocColors;
        ar << m_strAutomaticLabel << m_strOtherLabel << m_strDocColorsLabel;
        ar << (DWORD)m_clrAutomatic << m_bSystemColorDialog;
        return;
    }

    // Read into locals: a damaged archive leaves the button as it was.
    int nColors = 0;
    ar >> nColors;
    // The count is tested before SetSize uses it: -1 or 0x7FFFFFFF throws here instead of
    // requesting a huge array, while 0x10000 itself still passes.
    if (nColors < 0 || nColors > kMaxArchivedColors)
        AfxThrowArchiveException(CArchiveException::genericException);
    CArray<COLORREF, COLORREF> arColors;
    arColors.SetSize(nColors);
    for (int i = 0; i < nColors; i++) {
        DWORD dwColor = 0;
        ar >> dwColor;
        arColors[i] = dwColor;
    }
    int nColumns = 0, nVertDockColumns = 0, nHorzDockRows = 0;
    BOOL bShowAutomatic = FALSE, bShowOther = FALSE, bShowDocColors = FALSE;
    ar >> nColumns >> nVertDockColumns >> nHorzDockRows >> bShowAutomatic >> bShowOther >> bShowDocColors;
    // The colour bar multiplies a column or row count by the cell size:
    // more than a palette's worth is damage (0 or below lets it count).
    if (nColumns > kMaxArchivedColors || nVertDockColumns > kMaxArchivedColors || nHorzDockRows > kMaxArchivedColors)
        AfxThrowArchiveException(CArchiveException::genericException);
    CString strAutomatic, strOther, strDocColors;
    ar >> strAutomatic >> strOther >> strDocColors;
    DWORD dwAutomatic = 0;
    BOOL bSystemDialog = FALSE;
    ar >> dwAutomatic >> bSystemDialog;

    // The last read from the archive is done, so a short or refused record has already thrown and
    // cannot leave half of these fields replaced.
    m_arPaletteColors.Copy(arColors);
    m_nPaletteColumns = nColumns;
    m_nVertDockColumns = nVertDockColumns;
    m_nHorzDockRows = nHorzDockRows;
    m_bShowAutomatic = bShowAutomatic;
    m_bShowOther = bShowOther;
    m_bShowDocColors = bShowDocColors;
    m_strAutomaticLabel = strAutomatic;
    m_strOtherLabel = strOther;
    m_strDocColorsLabel = strDocColors;
    m_clrAutomatic = dwAutomatic;
    m_bSystemColorDialog = bSystemDialog;

    // The colour is not stored: the namesakes on the bars give it.
    CObList listButtons;
    // The walk does not stop at the first match: with a red and then a blue namesake the button
    // becomes blue. Namesakes without a colour are skipped, and if none has one, m_clrCurrent
    // stays as it is.
    CZaraToolBar::GetCommandButtons(m_nID, listButtons);
    for (POSITION pos = listButtons.GetHeadPosition(); pos != nullptr;) {
        auto* pOther = DYNAMIC_DOWNCAST(CZaraColorMenuButton, listButtons.GetNext(pos));
        if (pOther != nullptr && pOther != this && pOther->m_clrCurrent != (COLORREF)-1)
            m_clrCurrent = pOther->m_clrCurrent;
    }
}

// A source of another class gives only what the base copies. The map entry is written after the
// base copy, so it goes under the id the button holds by then.
void CZaraColorMenuButton::CopyFrom(const CZaraToolbarButton& s)
{
    CZaraToolbarMenuButton::CopyFrom(s);
    const auto* pSrc = DYNAMIC_DOWNCAST(CZaraColorMenuButton, const_cast<CZaraToolbarButton*>(&s));
    if (pSrc == nullptr)
        return;
    m_clrCurrent = pSrc->m_clrCurrent;
    s_mapCommandColors.SetAt(m_nID, m_clrCurrent);
    // m_palette is left out because a GDI palette belongs to one object; DrawColorStripe builds
    // one from these colours when it needs it.
    m_arPaletteColors.Copy(pSrc->m_arPaletteColors);
    m_bShowAutomatic = pSrc->m_bShowAutomatic;
    m_clrAutomatic = pSrc->m_clrAutomatic;
    m_bShowOther = pSrc->m_bShowOther;
    m_bShowDocColors = pSrc->m_bShowDocColors;
    m_strAutomaticLabel = pSrc->m_strAutomaticLabel;
    m_strOtherLabel = pSrc->m_strOtherLabel;
    m_strDocColorsLabel = pSrc->m_strDocColorsLabel;
    m_nPaletteColumns = pSrc->m_nPaletteColumns;
    m_nVertDockColumns = pSrc->m_nVertDockColumns;
    m_nHorzDockRows = pSrc->m_nHorzDockRows;
    m_bSystemColorDialog = pSrc->m_bSystemColorDialog;
}

void CZaraColorMenuButton::AttachToParent(CWnd* pWndParent)
{
    zara::pickers::AttachToBar(*this, pWndParent);
}

int CZaraColorMenuButton::DrawAsListItem(CDC* pDC, CRect rect, BOOL bSelected)
{
    return zara::pickers::DrawAsPlainListItem(*this, pDC, rect, bSelected);
}

// With bNotify it calls itself on the namesakes, passing FALSE. Without that FALSE two buttons of
// one command would call each other without end. A button with no parent window still stores the
// colour and only skips the repaint.
void CZaraColorMenuButton::SetSelectedColor(COLORREF color, BOOL bNotify)
{
    m_clrCurrent = color;
    s_mapCommandColors.SetAt(m_nID, color);
    if (m_pWndParent != nullptr && m_pWndParent->GetSafeHwnd() != nullptr)
        m_pWndParent->InvalidateRect(m_rect);
    if (!bNotify)
        return;

    CObList listButtons;
    CZaraToolBar::GetCommandButtons(m_nID, listButtons);
    for (POSITION pos = listButtons.GetHeadPosition(); pos != nullptr;) {
        auto* pOther = DYNAMIC_DOWNCAST(CZaraColorMenuButton, listButtons.GetNext(pos));
        if (pOther != nullptr && pOther != this)
            pOther->SetSelectedColor(color, FALSE);
    }
    // Colour bars are toolbars, not buttons, so they are looked up in the list of toolbars and
    // matched by their own command id.
    const CObList& listBars = CZaraToolBar::GetAllToolbars();
    for (POSITION pos = listBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = DYNAMIC_DOWNCAST(CZaraColorBar, listBars.GetNext(pos));
        if (pBar != nullptr && pBar->GetCommandID() == m_nID)
            pBar->SetColor(color);
    }
}

// TRUE promises a colour in colorRes. A missing dialog function gives FALSE, the same as a cancel.
BOOL CZaraColorMenuButton::RunColorDialog(COLORREF colorInitial, COLORREF& colorRes)
{
    if (m_bSystemColorDialog)
        return s_pfnSystemColorDialog != nullptr && s_pfnSystemColorDialog(colorInitial, colorRes);
    return CZaraColorBar::s_pfnColorDialog != nullptr && CZaraColorBar::s_pfnColorDialog(colorInitial, colorRes, FALSE);
}

// Returns null when the bar vanished while the frame was asked for the document's colours;
// otherwise the caller gets a new popup.
CZaraPopupMenu* CZaraColorMenuButton::CreatePopupMenu()
{
    CList<COLORREF, COLORREF> lstDocColors;
    if (m_bShowDocColors && m_pWndParent != nullptr && m_pWndParent->GetSafeHwnd() != nullptr) {
        CFrameWnd* pFrame = g_pTopLevelFrameOverride != nullptr ? g_pTopLevelFrameOverride
                                                                : m_pWndParent->GetTopLevelFrame();
        // The frame's answer may close the bar with this button: no popup then.
        CZaraAliveCheck alive(m_pWndParent);
        // SendMessage returns after the handler has run, so the list on this stack is filled by
        // then. The frame must not keep the pointer to it.
        if (pFrame != nullptr)
            pFrame->SendMessage(ZARATOOLBAR__GETDOCUMENTCOLORS, (WPARAM)m_nID, (LPARAM)&lstDocColors);
        // Once the bar is gone this button may be gone too, so no member may be read between the
        // message and this test.
        if (alive.IsGone())
            return nullptr;
    }
    // A null label stands for a feature that is switched off. A feature that is on passes a
    // non-null pointer even for an empty label, since a CString converts to a valid string.
    auto* pPopup = new CColorPopup(m_arPaletteColors, m_clrCurrent, m_bShowAutomatic ? (LPCTSTR)m_strAutomaticLabel : nullptr,
                                   m_bShowOther ? (LPCTSTR)m_strOtherLabel : nullptr,
                                   m_bShowDocColors ? (LPCTSTR)m_strDocColorsLabel : nullptr, lstDocColors,
                                   m_nPaletteColumns, m_nHorzDockRows, m_nVertDockColumns, m_clrAutomatic, m_nID);
    pPopup->GetColorBar().SetSystemColorDialog(m_bSystemColorDialog);
    return pPopup;
}

void CZaraColorMenuButton::OnDraw(CDC* pDC, const CRect& rect, CZaraToolBarImages* pImages, BOOL bHorz,
                                  BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons)
{
    // The base must draw first: the stripe takes its place from the rectangle of the image drawn
    // last.
    CZaraToolbarMenuButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                   bGrayDisabledButtons);
    DrawColorStripe(pDC, pImages, bHighlight, bCustomizeMode);
}

void CZaraColorMenuButton::DrawColorStripe(CDC* pDC, CZaraToolBarImages* pImages, BOOL bHighlight,
                                           BOOL bCustomizeMode)
{
    // Without an image there is nothing to hang the stripe under, so a text-only button shows no
    // colour.
    const int iImage = m_bUserButton ? m_iUserImage : m_iImage;
    if (!m_bImage || iImage < 0 || pImages == nullptr)
        return;

    CPalette* pOldPalette = nullptr;
    // A palette matters only on a display with 8 bits per pixel. It is built at the first draw
    // there and dropped at the first draw under another depth, so a return to 8 bits builds it
    // again.
    if (g_globalData.m_nBitsPerPixel == 8) {
        if (m_palette.GetSafeHandle() == nullptr)
            CZaraColorBar::CreatePalette(m_arPaletteColors, m_palette);
        if (m_palette.GetSafeHandle() != nullptr) {
            pOldPalette = pDC->SelectPalette(&m_palette, TRUE);
            pDC->RealizePalette();
        }
    } else if (m_palette.GetSafeHandle() != nullptr) {
        m_palette.DeleteObject();
    }

    CRect rectStripe = pImages->GetLastDrawnRect();
    const int nHeight = (CZaraToolBar::m_bLargeIcons && !m_bMenuMode) ? kLargeStripeHeight : kStripeHeight;
    // The stripe covers the foot of the image and reaches one unit below it: with an image bottom
    // at 20 and a height of 5 it runs from 16 to 21.
    rectStripe.top = rectStripe.bottom - nHeight;
    rectStripe.OffsetRect(0, 1);

    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    // On a highlighted button the shadow is filled in the stripe's own place and the stripe moves
    // one unit up and left. Pressed, checked and disabled buttons get no shadow, nor do the high
    // contrast schemes.
    if (bHighlight && !bCustomizeMode && pLook->m_bShadowHighlightedImage && !g_globalData.m_bIsBlackHighContrast && !g_globalData.m_bIsWhiteHighContrast &&
        (m_nStyle & (TBBS_PRESSED | TBBS_CHECKED | TBBS_DISABLED)) == 0) {
        pDC->FillSolidRect(rectStripe, g_globalData.m_clrBtnShadow);
        rectStripe.OffsetRect(-1, -1);
    }

    COLORREF color = g_globalData.m_clrBtnShadow;
    if ((m_nStyle & TBBS_DISABLED) == 0)
        color = m_clrCurrent == (COLORREF)-1 ? m_clrAutomatic : m_clrCurrent;
    // PALETTERGB makes GDI match the colour against the palette selected above. Taking the three
    // channels apart drops whatever the high byte of the COLORREF held.
    CBrush brush(PALETTERGB(GetRValue(color), GetGValue(color), GetBValue(color)));
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    // With a null pen Rectangle fills one unit less in width and height; a frame drawn below by
    // Draw3dRect covers that right and bottom edge.
    CGdiObject* pOldPen = pDC->SelectStockObject(NULL_PEN);
    pDC->Rectangle(rectStripe);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);

    // In the flat look a frame is drawn only around a stripe in the button face colour, which
    // could not be seen otherwise.
    if (pLook->m_bMenuFlatLook) {
        if (color == g_globalData.m_clrBtnFace)
            pDC->Draw3dRect(rectStripe, g_globalData.m_clrBtnDkShadow, g_globalData.m_clrBtnDkShadow);
    } else {
        pDC->Draw3dRect(rectStripe, g_globalData.m_clrBtnShadow, g_globalData.m_clrBtnLight);
    }
    // The old palette must be back in the DC before m_palette can be deleted by a later draw.
    if (pOldPalette != nullptr)
        pDC->SelectPalette(pOldPalette, TRUE);
}
