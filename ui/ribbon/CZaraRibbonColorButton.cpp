// The colour button: its colour bar, the gallery of colour boxes rebuilt at
// each opening with the document colours, the automatic and other-colours
// commands, and the colour kept in step with the buttons of its command id.

#include "CZaraRibbonColorButton.h"

#include "CZaraRibbonComboGalleryCtrl.h"

#include "CZaraAliveCheck.h"
#include "CZaraColorBar.h"
#include "CZaraColorDialog.h"
#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonFloaty.h"
#include "CZaraRibbonPaletteIcon.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraToolBar.h"
#include "CZaraVisualManager.h"
#include "CZaraWorkspace.h"
#include "CZaraWorkspaceServices.h"
#include "ZaraRibbonResource.h"
#include "ZaraToolbarMessages.h"

#include <algorithm>
#include <vector>

// DYNAMIC_DOWNCAST relies on this runtime class data to tell colour buttons and their two extra
// commands from other elements. Dynamic creation also needs both classes to keep a default
// constructor.
IMPLEMENT_DYNCREATE(CZaraRibbonColorButton, CZaraRibbonPaletteButton)
IMPLEMENT_DYNCREATE(CZaraRibbonColorMenuButton, CZaraRibbonButton)

namespace {

// The library's colour dialog, started at the colour (black for automatic).
BOOL PickColorWithDialog(CWnd* pOwner, COLORREF clrStart, COLORREF& clrResult)
{
    // The value -1 stands for automatic and is no real colour, so the dialog starts at black
    // instead.
    CZaraColorDialog dlg(clrStart == (COLORREF)-1 ? RGB(0, 0, 0) : clrStart, 0, pOwner);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    // The result is written only on IDOK, so a cancelled dialog leaves the caller's colour as it
    // was.
    clrResult = dlg.GetColor();
    return TRUE;
}

}  // namespace

// OnClickSubItem tests this pointer before calling it. Set to null, the other-colours command
// still closes the popup but picks nothing.
BOOL (*CZaraRibbonColorButton::s_pfnPickColor)(CWnd*, COLORREF, COLORREF&) = &PickColorWithDialog;

CZaraRibbonColorButton::CZaraRibbonColorButton() : m_Color((COLORREF)-1)
{
    CommonInit();
}

CZaraRibbonColorButton::CZaraRibbonColorButton(UINT nID, LPCTSTR lpszText, int nSmallImageIndex, COLORREF color)
    : m_Color(color)
{
    m_nID = nID;
    SetText(lpszText);
    m_nSmallImageIndex = nSmallImageIndex;
    CommonInit();
}

CZaraRibbonColorButton::~CZaraRibbonColorButton() = default;

// Shared by both constructors. The flags are set before SetPalette and SetColorBoxSize because
// both paths read m_bFixedColors: a stray TRUE there would make SetPalette return without filling
// m_Colors. m_Color is left alone, since each constructor has already initialised it.
void CZaraRibbonColorButton::CommonInit()
{
    m_clrHighlighted = (COLORREF)-1;
    m_ColorAutomatic = RGB(0, 0, 0);
    m_bRequestDocumentColors = TRUE;
    m_bHasAutomaticButton = FALSE;
    m_bAutomaticButtonOnTop = TRUE;
    m_bAutomaticButtonBorder = FALSE;
    m_bHasOtherButton = FALSE;
    m_pOtherButton = nullptr;
    m_pAutoButton = nullptr;
    m_bFixedColors = FALSE;
    m_bPlainImage = FALSE;

    m_bIsButtonMode = TRUE;
    m_bIsOwnerDraw = TRUE;
    m_bFillOwnerDrawBackground = FALSE;
    m_bSmallIcons = TRUE;
    m_nMenuColumns = 5;
    m_bIsDefaultCommand = TRUE;
    SetPalette(nullptr);
    // Passing a null palette above does not touch the box size, so this call gives m_sizeBox its
    // first value.
    SetColorBoxSize(22, 22);
}

// ---- colours

COLORREF CZaraRibbonColorButton::GetColorByIndex(int nIndex) const
{
    if (nIndex < 0)
        return (COLORREF)-1;
    if (nIndex < m_Colors.GetSize())
        return m_Colors[nIndex];
    // What is left after taking off the main colours indexes the document colours. With 20 main
    // and 3 document colours, index 21 becomes 1, the second document colour, and index 23 becomes
    // 3, which is past the end and gives -1.
    nIndex -= (int)m_Colors.GetSize();
    return nIndex < m_DocumentColors.GetSize() ? m_DocumentColors[nIndex] : (COLORREF)-1;
}

void CZaraRibbonColorButton::SetPalette(CPalette* pPalette)
{
    // A button with fixed colours keeps its list: the call changes neither m_Colors nor the box
    // size.
    if (m_bFixedColors)
        return;
    // A palette of the caller's also resets the boxes to 16 by 16, so a different size has to be
    // set after this call, not before it.
    if (pPalette != nullptr)
        SetColorBoxSize(16, 16);
    HPALETTE hPalette = pPalette != nullptr ? (HPALETTE)pPalette->GetSafeHandle()
                                            : (HPALETTE)::GetStockObject(DEFAULT_PALETTE);
    m_Colors.RemoveAll();
    if (hPalette == nullptr)
        return;
    const int nCount = pPalette != nullptr ? pPalette->GetEntryCount() : 20;
    // At least one entry is allocated so that data() is not null even for an empty palette. Given
    // a null buffer, GetPaletteEntries reports the palette's size instead of copying, and the loop
    // below would run past the vector.
    std::vector<PALETTEENTRY> entries((size_t)std::max(nCount, 1));
    const UINT nGot = ::GetPaletteEntries(hPalette, 0, (UINT)nCount, entries.data());
    for (UINT i = 0; i < nGot; ++i)
        m_Colors.Add(RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue));
}

void CZaraRibbonColorButton::SetColorBoxSize(int cx, int cy)
{
    // The size is taken in unscaled units and stored scaled for the DPI, so GetColorBoxSize
    // returns device pixels.
    m_sizeBox = DpiScaleSize(CSize(cx, cy));
    UpdateItemImageSize();
}

// Derives the cell image size from m_sizeBox. With fixed colours and shade ranges the cells are 3
// pixels lower than the box, so an unscaled 22 by 22 box gives 22 by 19 cells. OnShowPopupMenu
// calls it again, since the flag and the ranges are public and may change between openings.
void CZaraRibbonColorButton::UpdateItemImageSize()
{
    CSize size = m_sizeBox;
    if (m_bFixedColors && m_arShadeRanges.GetSize() > 0)
        size.cy -= 3;
    m_imagesPalette.SetImageSize(size);
}

// Only records the settings. The button itself is created by OnShowPopupMenu, so a change made
// while the popup is open shows at the next opening. The automatic colour also serves DrawImage,
// which paints the bar with it while m_Color is -1, even when bEnable is FALSE. Without a tooltip
// the label is used.
void CZaraRibbonColorButton::EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable,
                                                   LPCTSTR lpszToolTip, BOOL bOnTop, BOOL bDrawBorder)
{
    m_bHasAutomaticButton = bEnable;
    m_strAutomaticButtonLabel = lpszLabel != nullptr ? lpszLabel : L"";
    m_strAutomaticButtonToolTip = lpszToolTip != nullptr ? CString(lpszToolTip) : m_strAutomaticButtonLabel;
    m_ColorAutomatic = colorAutomatic;
    m_bAutomaticButtonOnTop = bOnTop;
    m_bAutomaticButtonBorder = bDrawBorder;
}

void CZaraRibbonColorButton::EnableOtherButton(LPCTSTR lpszLabel, LPCTSTR lpszToolTip)
{
    // A null label is the way to switch the command off; an empty one still enables it.
    m_bHasOtherButton = lpszLabel != nullptr;
    m_strOtherButtonLabel = lpszLabel != nullptr ? lpszLabel : L"";
    m_strOtherButtonToolTip = lpszToolTip != nullptr ? CString(lpszToolTip) : m_strOtherButtonLabel;
}

void CZaraRibbonColorButton::SetDocumentColors(LPCTSTR lpszLabel, BOOL bRequest)
{
    m_strDocumentColorsLabel = lpszLabel != nullptr ? lpszLabel : L"";
    // With bRequest FALSE the frame is not asked, and whatever m_DocumentColors holds is shown at
    // each opening.
    m_bRequestDocumentColors = bRequest;
}

// Stores the colour, brings the other colour buttons with the same command id on the ribbon bar
// into step, then redraws or closes the popup the button sits in. It sends no command; the click
// handlers do that themselves. Setting the current colour again does nothing, so the popup stays
// open too.
void CZaraRibbonColorButton::SetColor(COLORREF color)
{
    if (m_Color == color)
        return;
    m_Color = color;

    if (CZaraRibbonBar* pBar = GetParentRibbonBar()) {
        CZaraRibbonElementArray arButtons;
        pBar->GetElementsByID(m_nID, arButtons);
        for (INT_PTR i = 0; i < arButtons.GetSize(); ++i) {
            auto* pOther = DYNAMIC_DOWNCAST(CZaraRibbonColorButton, arButtons[i]);
            if (pOther != nullptr && pOther != this && pOther->m_Color != color) {
                // The member is written directly rather than through SetColor, which would walk
                // the same list again from each button and might close that button's popup.
                pOther->m_Color = color;
                pOther->Redraw();
            }
        }
    }
    if (m_pParentMenu == nullptr) {
        Redraw();
        return;
    }
    CWnd* pPopup = m_pParentMenu->GetSafeHwnd() != nullptr ? m_pParentMenu->GetParent() : nullptr;
    // A floaty stays open after a colour is picked, while other popups are closed below.
    if (DYNAMIC_DOWNCAST(CZaraRibbonFloaty, pPopup) != nullptr)
        return;
    if (pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr)
        pPopup->PostMessage(WM_CLOSE);
}

// ---- the colour bar

void CZaraRibbonColorButton::DrawImage(CDC* pDC, int nType, CRect rectImage)
{
    if (m_bPlainImage) {
        CZaraRibbonButton::DrawImage(pDC, nType, rectImage);
        return;
    }
    const int nHeight = DpiScaleValue(nType == kSmallImage ? 5 : 6);
    // The bar is placed from the rectangle as it was passed in, before the image moves up a pixel.
    // An unscaled small image with its bottom at 20 gets a bar from 20 - 5 + 1 = 16 to 20, painted
    // after the image and so over its lowest rows.
    CRect rectBar = rectImage;
    rectBar.top = rectImage.bottom - nHeight + 1;
    if (m_rect.Width() % 2 == 0)
        rectBar.OffsetRect(1, 0);
    rectImage.OffsetRect(0, -1);
    CZaraRibbonButton::DrawImage(pDC, nType, rectImage);

    // Disabled wins over any colour. Otherwise -1 is replaced by the automatic colour, because it
    // cannot be painted as it stands.
    const COLORREF clrBar = IsDisabled() ? g_globalData.m_clrBarShadow
                            : m_Color == (COLORREF)-1 ? m_ColorAutomatic
                                                      : m_Color;
    // The grey frame appears only for the automatic colour and only when its border was asked for;
    // -1 means no frame.
    const COLORREF clrFrame =
        m_bAutomaticButtonBorder && m_Color == (COLORREF)-1 ? RGB(197, 197, 197) : (COLORREF)-1;
    // Plain GDI fills do not set the alpha channel that glass needs, so the draw manager paints
    // the bar there.
    if (CZaraToolBarImages::s_bIsDrawOnGlass) {
        CRect rect = rectBar;
        rect.DeflateRect(1, 1);
        CZaraDrawManager(*pDC).DrawRect(rect, clrBar, clrFrame);
        return;
    }
    CBrush br(PALETTERGB(GetRValue(clrBar), GetGValue(clrBar), GetBValue(clrBar)));
    pDC->FillRect(rectBar, &br);
    if (clrFrame != (COLORREF)-1)
        pDC->Draw3dRect(rectBar, clrFrame, clrFrame);
}

// ---- the popup

void CZaraRibbonColorButton::OnShowPopupMenu()
{
    // A disabled button returns before the notice is sent, so the application is not asked to
    // prepare a popup that will not open.
    if (IsDisabled())
        return;
    m_clrHighlighted = (COLORREF)-1;
    // The notice comes first, so that its handler's changes show in this
    // opening; the palette's own opening then sends none. The handler may
    // close the popup that hosts this button, and this button with it, or
    // empty what holds the button while its host stays.
    CZaraAliveCheck alive(GetAccParentWnd(), Lifeline());
    CZaraBaseRibbonElement::OnShowPopupMenu();
    if (alive.IsGone())
        return;

    // Removes the commands of the last opening, which would otherwise pile up. Walking backwards
    // keeps the indexes still to be visited valid after RemoveAt; sub-items of other types are
    // kept.
    for (INT_PTR i = m_arSubItems.GetSize() - 1; i >= 0; --i) {
        if (DYNAMIC_DOWNCAST(CZaraRibbonColorMenuButton, m_arSubItems[i]) != nullptr) {
            delete m_arSubItems[i];
            m_arSubItems.RemoveAt(i);
        }
    }
    // Both pointers refer to the elements just deleted and must not outlive them, as either
    // command may be disabled this time and not be created again.
    m_pOtherButton = m_pAutoButton = nullptr;

    if (!m_bFixedColors) {
        Clear();
        AddGroup(L"", (int)m_Colors.GetSize());
    } else {
        // The cells may still hold the document colours of the last opening.
        RemoveIcons();
    }

    // The old list is emptied only when the frame is about to be asked. If no frame is found it
    // stays empty and no document group is added.
    if (m_bRequestDocumentColors && !m_strDocumentColorsLabel.IsEmpty()) {
        m_DocumentColors.RemoveAll();
        CFrameWnd* pFrame = CZaraWorkspace::GetServices().GetTopLevelFrameOverride();
        if (pFrame == nullptr) {
            CWnd* pParent = GetParentWnd();
            pFrame = pParent != nullptr ? pParent->GetTopLevelFrame() : nullptr;
        }
        if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr) {
            // The list lives on the stack and the frame fills it during SendMessage, which returns
            // only when the handler is done. Posting the message would leave the frame with a dead
            // pointer.
            CList<COLORREF, COLORREF> lstColors(10);
            pFrame->SendMessage(ZARATOOLBAR__GETDOCUMENTCOLORS, (WPARAM)m_nID, (LPARAM)&lstColors);
            if (alive.IsGone())
                return;  // the frame closed the popup, as the notice's handler may
            for (POSITION pos = lstColors.GetHeadPosition(); pos != nullptr;)
                m_DocumentColors.Add(lstColors.GetNext(pos));
        }
    }
    const int nDocumentColors = (int)m_DocumentColors.GetSize();
    // This group has to be the last one added, since the end of the method takes off the last name
    // and length again.
    if (nDocumentColors > 0)
        AddGroup(m_strDocumentColorsLabel, nDocumentColors);

    if (m_bHasOtherButton) {
        m_pOtherButton = new CZaraRibbonColorMenuButton(this, CZaraRibbonColorMenuButton::kOther,
                                                        m_strOtherButtonLabel);
        m_pOtherButton->SetToolTipText(m_strOtherButtonToolTip);
        AddSubItem(m_pOtherButton, 0, FALSE);
    }
    if (m_bHasAutomaticButton) {
        // The check mark is fixed here from the current colour, so it is right for this opening
        // only.
        m_pAutoButton = new CZaraRibbonColorMenuButton(this, CZaraRibbonColorMenuButton::kAutomatic,
                                                       m_strAutomaticButtonLabel, m_Color == (COLORREF)-1);
        m_pAutoButton->SetToolTipText(m_strAutomaticButtonToolTip);
        AddSubItem(m_pAutoButton, 0, m_bAutomaticButtonOnTop);
    }
    UpdateItemImageSize();

    CZaraRibbonPaletteButton::OnShowPopupMenu();
    if (alive.IsGone())
        return;
    // Clears the flag so that the next opening sends its notice again. This writes to a member and
    // therefore has to stay behind the check that the button still exists.
    m_bMenuNoticeSent = FALSE;

    if (nDocumentColors > 0) {
        // The popup keeps its own copy; the button keeps the main colours.
        m_arGroupNames.RemoveAt(m_arGroupNames.GetSize() - 1);
        m_arGroupLen.RemoveAt(m_arGroupLen.GetSize() - 1);
        // The count must shrink with the two arrays. With 20 main and 3 document colours it goes
        // from 23 back to 20; left at 23, it would no longer match the groups that remain.
        m_nIcons -= nDocumentColors;
    }
}

// Gives OnShowPopupMenu a window from which to find the top-level frame. The result is null when
// neither the menu bar nor the ribbon bar has a window yet.
CWnd* CZaraRibbonColorButton::GetParentWnd() const
{
    if (m_pParentMenu != nullptr && m_pParentMenu->GetSafeHwnd() != nullptr)
        return m_pParentMenu;
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    return pBar != nullptr && pBar->GetSafeHwnd() != nullptr ? pBar : nullptr;
}

void CZaraRibbonColorButton::CopyFrom(const CZaraBaseRibbonElement& s)
{
    CZaraRibbonPaletteButton::CopyFrom(s);
    // The cast only satisfies DYNAMIC_DOWNCAST, which takes a non-const pointer; the source is not
    // changed. A source of another type gets the base copy alone.
    auto* pSrc = DYNAMIC_DOWNCAST(CZaraRibbonColorButton, const_cast<CZaraBaseRibbonElement*>(&s));
    if (pSrc == nullptr)
        return;
    // The highlighted colour and the pointers to the two extra commands are not copied: they
    // belong to one opening, and OnShowPopupMenu sets them afresh.
    m_Color = pSrc->m_Color;
    m_ColorAutomatic = pSrc->m_ColorAutomatic;
    m_Colors.Copy(pSrc->m_Colors);
    m_arShadeRanges.Copy(pSrc->m_arShadeRanges);
    m_bHasAutomaticButton = pSrc->m_bHasAutomaticButton;
    m_bAutomaticButtonOnTop = pSrc->m_bAutomaticButtonOnTop;
    m_bAutomaticButtonBorder = pSrc->m_bAutomaticButtonBorder;
    m_bHasOtherButton = pSrc->m_bHasOtherButton;
    m_strAutomaticButtonLabel = pSrc->m_strAutomaticButtonLabel;
    m_strAutomaticButtonToolTip = pSrc->m_strAutomaticButtonToolTip;
    m_strOtherButtonLabel = pSrc->m_strOtherButtonLabel;
    m_strOtherButtonToolTip = pSrc->m_strOtherButtonToolTip;
    m_strDocumentColorsLabel = pSrc->m_strDocumentColorsLabel;
    m_bFixedColors = pSrc->m_bFixedColors;
    m_sizeBox = pSrc->m_sizeBox;
    m_bPlainImage = pSrc->m_bPlainImage;
    m_imagesPalette.SetImageSize(pSrc->m_imagesPalette.GetImageSize());
    m_bRequestDocumentColors = pSrc->m_bRequestDocumentColors;
    // A button that asks the frame refills this list when it opens, so only the list of a button
    // that does not ask has to travel with the copy.
    if (!m_bRequestDocumentColors)
        m_DocumentColors.Copy(pSrc->m_DocumentColors);
}

LRESULT CZaraRibbonColorButton::NotifyHighlightListItem(int nIndex)
{
    // Set before the base call so that code reached through it already reads the new colour from
    // GetHighlightedColor. An index outside the colours, such as -1, resets it to -1.
    m_clrHighlighted = GetColorByIndex(nIndex);
    return CZaraRibbonPaletteButton::NotifyHighlightListItem(nIndex);
}

void CZaraRibbonColorButton::EnableItemText(BOOL /*bShowText*/, BOOL bMarkImageOnly)
{
    // The request for text is dropped on purpose: the cells are drawn as colour boxes.
    CZaraRibbonPaletteButton::EnableItemText(FALSE, bMarkImageOnly);
}

void CZaraRibbonColorButton::OnClickIcon(CZaraRibbonPaletteIcon* pIcon)
{
    if (pIcon != nullptr) {
        const COLORREF color = GetColorByIndex(pIcon->GetIndex());
        // An index without a colour gives -1, which SetColor would take as a choice of automatic.
        // The colour is set before the base handles the click, so code reached from there finds
        // the new one.
        if (color != (COLORREF)-1)
            SetColor(color);
    }
    CZaraRibbonPaletteButton::OnClickIcon(pIcon);
}

// Handles the two extra commands, told apart by m_nKind. The other-colours command is finished
// here and returns TRUE; the automatic one sets the colour, sends its command and returns FALSE,
// as does any other sub-item. The kind is read at the start because closing the popup may destroy
// pSubItem.
BOOL CZaraRibbonColorButton::OnClickSubItem(CZaraBaseRibbonElement* pSubItem)
{
    if (pSubItem == nullptr)
        return FALSE;
    auto* pMenuButton = DYNAMIC_DOWNCAST(CZaraRibbonColorMenuButton, pSubItem);
    const int nKind = pMenuButton != nullptr ? pMenuButton->m_nKind : 0;
    if (nKind == CZaraRibbonColorMenuButton::kOther) {
        // The button in a popup may be a copy. The colour and the command then go to its original,
        // which can outlive the popup.
        CZaraRibbonColorButton* pTarget = this;
        if (auto* pOrigin = DYNAMIC_DOWNCAST(CZaraRibbonColorButton, m_pOriginal))
            pTarget = pOrigin;
        // Closing the popup tells the frame the highlight went, and the frame
        // may close, the buttons with it; so may it while the dialog shows.
        CZaraAliveCheck alive(Lifeline());
        CZaraAliveCheck targetAlive(pTarget->Lifeline());
        ClosePopup();
        if (targetAlive.IsGone())
            return TRUE;
        // A copy that went with its popup leaves its original to ask.
        CZaraRibbonColorButton& button = alive.IsAlive() ? *this : *pTarget;
        // The dialog's owner is the control that hosts the button, if there is one, else the
        // ribbon bar. It is looked up after the popup closes, so it is not a window that has just
        // gone.
        CWnd* pOwner = button.m_pParentControl != nullptr ? static_cast<CWnd*>(button.m_pParentControl) : nullptr;
        if (pOwner == nullptr)
            pOwner = button.GetParentRibbonBar();
        const COLORREF clrCurrent = button.m_Color;
        COLORREF color = clrCurrent;
        if (s_pfnPickColor != nullptr && s_pfnPickColor(pOwner, clrCurrent, color)) {
            // The dialog is modal and runs a message loop, so the target is tested a second time
            // before it is used.
            if (targetAlive.IsGone())
                return TRUE;
            pTarget->SetColor(color);
            pTarget->NotifyCommand(FALSE);
        }
        return TRUE;
    }
    if (nKind == CZaraRibbonColorMenuButton::kAutomatic) {
        SetColor((COLORREF)-1);
        NotifyCommand(TRUE);
    }
    return FALSE;
}

CString CZaraRibbonColorButton::GetItemToolTip(const CZaraRibbonPaletteIcon* pIcon) const
{
    const COLORREF color = pIcon != nullptr ? GetColorByIndex(pIcon->GetIndex()) : (COLORREF)-1;
    if (color == (COLORREF)-1)
        return CZaraRibbonPaletteButton::GetItemToolTip(pIcon);
    CString strName;
    if (CZaraColorBar::GetColorName(color, strName))
        return strName;
    // An unnamed colour is shown by its bytes in red, green, blue order: RGB(255, 128, 0) gives
    // Hex={FF,80,00}.
    strName.Format(L"Hex={%02X,%02X,%02X}", GetRValue(color), GetGValue(color), GetBValue(color));
    return strName;
}

// ---- colour boxes

int CZaraRibbonColorButton::FindShadeRange(int nIndex) const
{
    for (INT_PTR i = 0; i < m_arShadeRanges.GetSize(); ++i) {
        // Each range packs its first item in the low word and its last in the high word, both
        // inclusive: MAKELONG(10, 14) holds items 10 to 14. If ranges overlap, the first match
        // wins.
        const int nFirst = (int)LOWORD(m_arShadeRanges[i]);
        const int nLast = (int)HIWORD(m_arShadeRanges[i]);
        if (nIndex >= nFirst && nIndex <= nLast)
            return (int)i;
    }
    return -1;
}

void CZaraRibbonColorButton::OnDrawPaletteIcon(CDC* pDC, CRect rectIcon, int nIconIndex,
                                               CZaraRibbonPaletteIcon* pIcon, COLORREF /*clrText*/)
{
    // These starting values serve the automatic box, which is drawn without an icon: it shows the
    // automatic colour and counts as selected while m_Color is -1.
    COLORREF color = m_ColorAutomatic;
    BOOL bSelected = m_Color == (COLORREF)-1;
    BOOL bHighlighted = FALSE;
    if (pIcon != nullptr) {
        color = GetColorByIndex(nIconIndex);
        // Selection goes by colour, not by index, so a document colour equal to a main one is
        // marked together with it.
        bSelected = color == m_Color;
        bHighlighted = pIcon->IsHighlighted();
    }
    BOOL bTopEdge = TRUE;
    BOOL bBottomEdge = TRUE;
    const BOOL bRanges = m_arShadeRanges.GetSize() > 0;
    if (bRanges) {
        // Document colours and the automatic box lie outside every range.
        if (pIcon != nullptr && nIconIndex < m_Colors.GetSize() && FindShadeRange(nIconIndex) >= 0) {
            // Shades join the boxes above and below them: only the first
            // and last rows shown (the popup may be scrolled) keep an edge.
            bTopEdge = pIcon->m_bIsFirstRow;
            bBottomEdge = pIcon->m_bIsLastRow;
            if (bTopEdge)
                ++rectIcon.top;
            if (bBottomEdge)
                --rectIcon.bottom;
        } else {
            --rectIcon.bottom;
        }
    }
    // Boxes in a shade column keep their full height so that neighbours touch; their sides are
    // still drawn in by 2. Without ranges a 22 by 22 cell leaves an 18 by 18 box.
    rectIcon.DeflateRect(2, !bRanges || pIcon == nullptr ? 2 : 0);
    CZaraVisualManager::GetInstance()->OnDrawRibbonColorPaletteBox(pDC, this, pIcon, color, rectIcon, bTopEdge,
                                                                   bBottomEdge, bHighlighted, bSelected, FALSE);
}

// ---- the extra commands

CZaraRibbonColorMenuButton::CZaraRibbonColorMenuButton(CZaraRibbonColorButton* pOwner, int nKind, LPCTSTR lpszLabel,
                                                       BOOL bChecked)
    : CZaraRibbonButton(0, lpszLabel), m_pOwner(pOwner), m_nKind(nKind)
{
    m_nCheck = bChecked ? 1 : 0;
}

void CZaraRibbonColorMenuButton::CopyFrom(const CZaraBaseRibbonElement& s)
{
    CZaraRibbonButton::CopyFrom(s);
    if (auto* pSrc = DYNAMIC_DOWNCAST(CZaraRibbonColorMenuButton, const_cast<CZaraBaseRibbonElement*>(&s))) {
        m_nCheck = pSrc->m_nCheck;
        // The copy points to the same owner as its source, and OnDraw needs that pointer to paint
        // the automatic box.
        m_pOwner = pSrc->m_pOwner;
        m_nKind = pSrc->m_nKind;
    }
}

void CZaraRibbonColorMenuButton::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rect.IsRectEmpty())
        return;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const int nGutter = CZaraToolBar::GetMenuImageSize().cx + 2 * pLook->GetMenuImageMarginSize() + 2;
    // A result of -1 means the background sets no text colour of its own. The device context then
    // keeps its colour, except when disabled, where the visual manager's disabled colour is used.
    COLORREF clrText = OnFillBackground(pDC);
    const COLORREF clrOld = pDC->GetTextColor();
    if (IsDisabled())
        pDC->SetTextColor(clrText != (COLORREF)-1 ? clrText : pLook->GetToolbarDisabledTextColor());
    else if (clrText != (COLORREF)-1)
        pDC->SetTextColor(clrText);

    CRect rectText = m_rect;
    rectText.left += DpiScaleValue(3) + nGutter;
    rectText.DeflateRect(m_szMargin.cx, m_szMargin.cx);
    DoDrawText(pDC, m_strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    pDC->SetTextColor(clrOld);

    CRect rectGutter(m_rect.left, m_rect.top, m_rect.left + nGutter, m_rect.bottom);
    if (m_nKind == kOther) {
        static HICON s_hIcon = nullptr;
        const CSize sizeIcon = DpiScaleSize(CSize(16, 16));
        // Loaded at the first draw and then reused by all these commands. LR_SHARED leaves the
        // handle to the system, so it must not be destroyed; a failed load is tried again at the
        // next draw.
        if (s_hIcon == nullptr)
            s_hIcon = (HICON)::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDI_ZARA_RIBBON_OTHER_COLORS),
                                          IMAGE_ICON, sizeIcon.cx, sizeIcon.cy, LR_SHARED);
        if (s_hIcon != nullptr)
            ::DrawIconEx(pDC->GetSafeHdc(), rectGutter.CenterPoint().x - sizeIcon.cx / 2,
                         rectGutter.CenterPoint().y - sizeIcon.cy / 2, s_hIcon, sizeIcon.cx, sizeIcon.cy, 0, nullptr,
                         DI_NORMAL);
    } else if (m_nKind == kAutomatic && m_pOwner != nullptr) {
        rectGutter.DeflateRect(2, 2);
        // The shorter side gives a centred square: an 18 by 22 gutter yields an 18 by 18 box.
        const int nSide = std::min(rectGutter.Width(), rectGutter.Height());
        const CRect rectBox(CPoint(rectGutter.CenterPoint().x - nSide / 2, rectGutter.CenterPoint().y - nSide / 2),
                            CSize(nSide, nSide));
        // The null icon makes the owner draw its automatic colour, with the selected state taken
        // from the owner's current colour.
        m_pOwner->OnDrawPaletteIcon(pDC, rectBox, -1, nullptr, (COLORREF)-1);
    }
}
