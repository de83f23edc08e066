// Painting of the owner-drawn list box: background, selected and hot fills,
// items with colour boxes, check boxes, images, icons, text, descriptions
// and captions, and the pins.

#include "CZaraListBox.h"

#include <algorithm>

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMemDC.h"
#include "CZaraStatic.h"
#include "CZaraToolBarImages.h"
#include "CZaraVisualManager.h"

namespace {


// Light means that each channel is above 0xC0 (192): RGB(200, 200, 200) is light, RGB(255, 255,
// 192) is not. The value -1 means "no colour" and counts as not light.
BOOL IsLight(COLORREF clr)
{
    return clr != (COLORREF)-1 && GetRValue(clr) > 0xC0 && GetGValue(clr) > 0xC0 && GetBValue(clr) > 0xC0;
}

}  // namespace

// ---- messages

void CZaraListBox::OnPaint()
{
    // The control paints itself if it isn't owner-drawn. This must be decided before CPaintDC is
    // created, because BeginPaint validates the update region and the default painting would then
    // find nothing left to draw.
    if (!IsOwnerDraw()) {
        Default();
        return;
    }
    CPaintDC dcPaint(this);
    CRect rectClient;
    GetClientRect(rectClient);
    dcPaint.IntersectClipRect(rectClient);
    CZaraMemDC memDC(dcPaint, this);
    DoPaint(&memDC.GetDC());
}

LRESULT CZaraListBox::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    if (!IsOwnerDraw())
        return Default();
    // WM_PRINTCLIENT brings the target device context in wParam, so the list is drawn straight
    // into it, without CPaintDC or the memory DC.
    if ((lParam & PRF_CLIENT) != 0)
        DoPaint(CDC::FromHandle((HDC)wParam));
    return 0;
}

// Returning TRUE tells Windows that the background is done. DoPaint fills the whole client area
// anyway, and erasing first would flicker. A list scrolled sideways still goes through the base
// class.
BOOL CZaraListBox::OnEraseBkgnd(CDC* pDC)
{
    if (IsOwnerDraw() && (GetHorizontalExtent() == 0 || GetScrollPos(SB_HORZ) == 0))
        return TRUE;
    return TZaraInternalScrollBarWrapperWnd<CListBox>::OnEraseBkgnd(pDC);
}

void CZaraListBox::OnNcPaint()
{
    // The standard frame is drawn first, so that the look's border can go over it.
    Default();
    if ((GetExStyle() & WS_EX_CLIENTEDGE) == 0 && (GetStyle() & WS_BORDER) == 0)
        return;
    if (!m_bVisualManagerStyle && !m_bOnGlass)
        return;
    // The glass flag is static and shared by whatever else draws toolbar images, so it is set just
    // for this call and its former value put back.
    const BOOL bOnGlass = CZaraToolBarImages::s_bIsDrawOnGlass;
    CZaraToolBarImages::s_bIsDrawOnGlass = m_bOnGlass;
    CZaraVisualManager::GetInstance()->OnDrawControlNcBorder(this);
    CZaraToolBarImages::s_bIsDrawOnGlass = bOnGlass;
}

// ---- fills

void CZaraListBox::OnFillBackground(CDC* pDC, CRect rect, COLORREF& clrText)
{
    if (m_bVisualManagerStyle) {
        // Index -1 stands for the background as a whole and not for an item. The look may return a
        // text colour; -1 leaves the caller's default in clrText as it was.
        const COLORREF clr = CZaraVisualManager::GetInstance()->OnFillListBoxItem(pDC, this, -1, rect, FALSE, FALSE);
        if (clr != (COLORREF)-1)
            clrText = clr;
        return;
    }
    pDC->FillRect(rect, &g_globalData.m_brWindow);
}

// Fills a selected or hot row and returns the colour for its text, where -1 means that the
// caller's default applies. bFocusDrawn is set when a focus rectangle was drawn here, so that
// DoPaint doesn't draw another: DrawFocusRect inverts pixels, and a second call on the same
// rectangle would erase the first.
COLORREF CZaraListBox::OnFillSelectedItem(CDC* pDC, int nIndex, CRect rect, BOOL bIsHot, BOOL bIsSelected,
                                         BOOL& bFocusDrawn)
{
    if (m_bVisualManagerStyle)
        return CZaraVisualManager::GetInstance()->OnFillListBoxSelectedItem(pDC, this, nIndex, rect, bIsHot,
                                                                             bIsSelected);
    pDC->FillRect(rect, &g_globalData.m_brHilite);
    if (bIsHot) {
        pDC->DrawFocusRect(rect);
        bFocusDrawn = TRUE;
    }
    return g_globalData.m_clrTextHilite;
}

COLORREF CZaraListBox::GetCaptionTextColor(int nIndex)
{
    return CZaraVisualManager::GetInstance()->GetListBoxCaptionItemTextColor(this, nIndex);
}

void CZaraListBox::OnDrawItemColorBox(CDC* pDC, CRect rect, int /*nIndex*/, COLORREF clr)
{
    CBrush brush(clr);
    pDC->FillRect(rect, &brush);
}

int CZaraListBox::OnDrawItemDescription(CDC* pDC, CRect rect, int /*nIndex*/, const CString& strText, UINT nFormat)
{
    return pDC->DrawText(strText, rect, nFormat);
}

// ---- the whole list

void CZaraListBox::DoPaint(CDC* pDC)
{
    // Hot rows are shown if hot tracking is on together with the visual manager's look, or in any
    // list while the left button is down.
    const BOOL bRedrawOnHover = (m_bHotTracking && m_bVisualManagerStyle) || (::GetKeyState(VK_LBUTTON) & 0x8000) != 0;
    const int nScrollV = GetScrollPos(SB_VERT);
    // Tooltips belong to places on the screen, so they go stale when the rows move. A scroll leads
    // to a repaint, and comparing with the position painted last catches it here.
    if (m_bToolTipsDirty || nScrollV != m_nLastScrollPos) {
        m_bToolTipsDirty = FALSE;
        m_nLastScrollPos = nScrollV;
        if (m_pToolTip != nullptr)
            RebuildToolTips();
    }
    // The list keeps only the handle of its font, which may have been deleted elsewhere.
    // GetObjectType no longer reports a font then, and the handle, the fonts derived from it and
    // the text height are dropped; painting goes on with the library's regular font.
    if (m_hFont != nullptr && ::GetObjectType(m_hFont) != OBJ_FONT) {
        m_hFont = nullptr;
        DeleteDerivedFonts();
        m_nTextHeight = -1;
    }

    CRect rectClient;
    GetClientRect(rectClient);
    const int nScrollH = GetScrollPos(SB_HORZ);
    COLORREF clrTextDefault = ::GetSysColor(COLOR_WINDOWTEXT);
    OnFillBackground(pDC, rectClient, clrTextDefault);

    if (IsBackstagePageList()) {
        // The property sheet's part under the list belongs to the dialogs;
        // the separator strip at the right is ours.
        if (s_pfnDrawPageListBackground != nullptr)
            s_pfnDrawPageListBackground(pDC, this);
        // This object never gets a window. It only carries the backstage flag to the visual
        // manager, which takes a window as its argument.
        CZaraStatic wndBackstage;
        wndBackstage.m_bBackstageMode = TRUE;
        // A strip one pixel wide: with a right edge of 200 it covers x = 197.
        CRect rectSeparator(rectClient.right - 3, rectClient.top, rectClient.right - 2, rectClient.bottom);
        CZaraVisualManager::GetInstance()->OnFillListBoxBackground(pDC, &wndBackstage, rectSeparator, FALSE);
    }

    const int nTop = GetTopIndex();
    const int nCount = GetCount();
    // An empty list ends here with its background already painted, and before any state of the
    // device context is changed that would need restoring.
    if (nTop < 0 || nCount <= 0)
        return;

    const int nBkMode = pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(m_hFont != nullptr ? CFont::FromHandle(m_hFont) : &g_globalData.m_fontRegular);

    const DWORD dwStyle = GetStyle();
    const BOOL bNoSel = (dwStyle & LBS_NOSEL) != 0;
    const BOOL bMultiSel = (dwStyle & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
    // Gathers the selected indexes once, so that the row loop doesn't have to ask the control each
    // time. In a multiple-selection list GetCurSel gives the item with the focus and not the
    // selection, hence the separate branch.
    CArray<int, int> arSel;
    if (bMultiSel) {
        const int nSelCount = GetSelCount();
        if (nSelCount > 0) {
            arSel.SetSize(nSelCount);
            GetSelItems(nSelCount, arSel.GetData());
        }
    } else if (GetCurSel() >= 0) {
        arSel.Add(GetCurSel());
    }
    const BOOL bFocused = ::GetFocus() == GetSafeHwnd();
    const int nExtent = GetHorizontalExtent();
    BOOL bFocusDrawn = FALSE;
    const BOOL bWindowEnabled = IsWindowEnabled();

    for (int i = nTop; i < nCount; i++) {
        CRect rect;
        // Rows run from top to bottom, so the first one that starts below the client area ends the
        // loop.
        if (GetItemRect(i, rect) == LB_ERR || rect.top >= rectClient.bottom)
            break;
        // The row is widened to the horizontal extent and then moved left by the scroll position.
        // With a client width of 200, an extent of 500 and a position of 100, the row runs from 0
        // to 500 and then from -100 to 400, before 2 pixels are taken off each side.
        if (nExtent > 0)
            rect.right = std::max(rect.right, rect.left + nExtent);
        rect.OffsetRect(-nScrollH, 0);
        rect.DeflateRect(2, 0);

        const BOOL bCaption = IsCaptionItem(i);
        CRect rectPin;
        // The pin's area is cut off the right end of the row, so that the item's fill and text
        // stay clear of it. For captions and lists without pins rectPin stays empty, and the pin
        // step below is skipped.
        if (m_bHasPins && !bCaption) {
            rectPin = rect;
            rectPin.left = rect.right - GetPinAreaWidth();
            rect.right = rectPin.left;
        }

        BOOL bSelected = FALSE;
        for (INT_PTR j = 0; j < arSel.GetSize(); j++)
            bSelected = bSelected || arSel[j] == i;
        // A row counts as highlighted when it is the highlighted item, and also when it is
        // selected while the list has the focus.
        const BOOL bHighlighted = i == m_nHighlightedItem || (bSelected && bFocused);
        COLORREF clrText = (COLORREF)-1;
        // A selected row is always filled. A row that is only highlighted is filled if hover
        // drawing is on and the highlight is not on its pin. Captions and lists with LBS_NOSEL get
        // no fill.
        if (((bHighlighted && !m_bIsPinHighlighted && bRedrawOnHover) || bSelected) && !bCaption && !bNoSel)
            clrText = OnFillSelectedItem(pDC, i, rect, bHighlighted && bRedrawOnHover, bSelected, bFocusDrawn);
        const BOOL bDisabled = !bWindowEnabled || !IsItemEnabled(i);
        // The disabled colour replaces whatever the fill returned, so a disabled row that is
        // selected keeps its fill but has grey text.
        if (bDisabled)
            clrText = CZaraVisualManager::GetInstance()->GetToolbarDisabledTextColor();
        pDC->SetTextColor(clrText != (COLORREF)-1 ? clrText : clrTextDefault);
        OnDrawItem(pDC, rect, i);

        // bFocusDrawn lives across the loop: once a row has its focus rectangle, whether from
        // OnFillSelectedItem or from here, later rows get none in this block.
        if (bFocused && !bFocusDrawn && !bCaption && !bNoSel) {
            BOOL bFocusRect = FALSE;
            // Without a selection the first item painted carries the focus,
            // so that it shows even when the caret item is scrolled away.
            if ((dwStyle & LBS_MULTIPLESEL) != 0)
                bFocusRect = i == GetCaretIndex();
            else if ((dwStyle & LBS_EXTENDEDSEL) != 0)
                bFocusRect = arSel.IsEmpty() ||
                             (!bRedrawOnHover && i == m_nHighlightedItem && (::GetKeyState(VK_LBUTTON) & 0x8000) != 0);
            else
                bFocusRect = arSel.IsEmpty();
            if (bFocusRect) {
                pDC->DrawFocusRect(rect);
                bFocusDrawn = TRUE;
            }
        }

        if (!rectPin.IsRectEmpty()) {
            const BOOL bHotPin = i == m_nHighlightedItem && m_bIsPinHighlighted;
            // The text colour tells how dark the ground under the pin is, since light text goes
            // with a dark ground. A hot pin has its own fill, so the colour that fill returns
            // takes over.
            COLORREF clrReference = clrTextDefault;
            if (bHotPin) {
                // The pin's fill may report a focus rectangle. That goes into a dummy, so that it
                // doesn't count as the focus rectangle of the list.
                BOOL bDummy = FALSE;
                clrReference = OnFillSelectedItem(pDC, i, rectPin, TRUE, FALSE, bDummy);
            }
            const BOOL bPinned = IsItemPinned(i);
            const CSize sizePin = CZaraVisualManager::GetInstance()->GetPinSize(bPinned);
            // Centres the glyph: in a pin area from 180 to 200 a glyph 10 wide starts at 190 - 5 =
            // 185.
            const CRect rectGlyph(CPoint(rectPin.CenterPoint().x - sizePin.cx / 2, rectPin.CenterPoint().y - sizePin.cy / 2),
                                  sizePin);
            CZaraVisualManager::GetInstance()->OnDrawPin(pDC, rectGlyph, bPinned, !IsLight(clrReference), bHotPin,
                                                         FALSE, bDisabled);
        }
    }
    // The context may belong to the caller, as in OnPrintClient, so the font and background mode
    // go back to what they were.
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nBkMode);
}

// ---- one item

CSize CZaraListBox::GetItemImageSize(int nIndex) const
{
    // The item's own icon decides the size. Failing that, m_sizeImage applies, where (0, 0) means
    // "not set" and is replaced by the small icon size if any item has an icon, or else by the
    // size of the list's images.
    const HICON hIcon = GetItemIcon(nIndex);
    if (hIcon != nullptr)
        return CZaraGlobalUtils::GetIconSize(hIcon);
    if (m_sizeImage == CSize(0, 0) && m_nIconCount > 0)
        return g_globalData.m_sizeSmallIcon;
    if (m_sizeImage == CSize(0, 0) && m_ItemImages.GetCount() > 0)
        return m_ItemImages.GetImageSize();
    return m_sizeImage;
}

// Without a font of its own the list uses the library's bold font. Otherwise a bold copy of
// m_hFont is made on first use and kept, so that painting doesn't create a font for each row; it
// must be dropped when m_hFont changes.
CFont* CZaraListBox::GetBoldFont()
{
    if (m_hFont == nullptr)
        return &g_globalData.m_fontBold;
    if (m_fontBold.GetSafeHandle() == nullptr) {
        LOGFONT lf = {};
        ::GetObject(m_hFont, sizeof(lf), &lf);
        lf.lfWeight = FW_BOLD;
        m_fontBold.CreateFontIndirect(&lf);
    }
    return &m_fontBold;
}

CFont* CZaraListBox::GetCaptionFont()
{
    if (m_fontCaption.GetSafeHandle() == nullptr) {
        LOGFONT lf = {};
        if (m_hFont != nullptr)
            ::GetObject(m_hFont, sizeof(lf), &lf);
        else
            g_globalData.m_fontRegular.GetLogFont(&lf);
        // Makes the caption half as large again after adding 2: a height of 12 becomes (12 + 2) *
        // 3 / 2 = 21.
        const int nHeight = (std::abs((int)lf.lfHeight) + 2) * 3 / 2;
        // A negative lfHeight means character height and a positive one cell height, so the sign
        // is kept: -12 becomes -21.
        lf.lfHeight = lf.lfHeight < 0 ? -nHeight : nHeight;
        m_fontCaption.CreateFontIndirect(&lf);
    }
    return &m_fontCaption;
}

void CZaraListBox::DrawItemCheck(CDC* pDC, const CRect& rect, int nIndex)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const BOOL bHot = m_bIsCheckHighlighted && nIndex == m_nHighlightedItem;
    // The box looks enabled only if the window, the item and the item's check box all are.
    const BOOL bEnabled = IsWindowEnabled() && IsItemEnabled(nIndex) && IsCheckEnabled(nIndex);
    const int nCheck = GetCheck(nIndex);
    if (IsRadioItem(nIndex)) {
        // With the visual manager's style the look draws the button directly. Otherwise the
        // Windows theme is tried first, and the look steps in only when that call returns FALSE.
        if (m_bVisualManagerStyle ||
            !pLook->CZaraWinXPThemeManager::DrawRadioButton(pDC, rect, bHot, nCheck != 0, bEnabled, FALSE))
            pLook->OnDrawRadioButton(pDC, rect, nCheck != 0, bHot, FALSE, bEnabled);
        return;
    }
    // The same choice as for radio buttons, except that the fallback names CZaraVisualManager
    // explicitly. This bypasses any override in the current look and gives the base drawing.
    if (m_bVisualManagerStyle)
        pLook->OnDrawCheckBoxEx(pDC, rect, nCheck, bHot, FALSE, bEnabled);
    else if (!pLook->CZaraWinXPThemeManager::DrawCheckBox(pDC, rect, bHot, nCheck, bEnabled, FALSE))
        pLook->CZaraVisualManager::OnDrawCheckBoxEx(pDC, rect, nCheck, bHot, FALSE, bEnabled);
}

// Draws a line one pixel high at y, from the left edge of rect to a little more than a margin
// before its right edge.
void CZaraListBox::DrawCaptionSeparator(CDC* pDC, const CRect& rect, int y)
{
    const CRect rectLine(rect.left, y, rect.right - ScaledMargin() - 1, y + 1);
    // The look draws the line as it draws the backstage view's separators.
    CZaraStatic wndBackstage;
    wndBackstage.m_bBackstageMode = TRUE;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    // In both high contrast modes the look is passed over and a plain line in the system's shadow
    // colour is drawn.
    if (!g_globalData.m_bIsBlackHighContrast && !g_globalData.m_bIsWhiteHighContrast &&
        pLook->IsOwnerDrawListBoxStyle(&wndBackstage)) {
        pLook->OnFillListBoxBackground(pDC, &wndBackstage, rectLine, TRUE);
        return;
    }
    CPen pen(PS_SOLID, 1, g_globalData.m_clrBtnShadow);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(rectLine.left, y);
    pDC->LineTo(rectLine.right, y);
    // The pen must leave the context before it goes out of scope, because GDI can't delete a pen
    // that is still selected.
    pDC->SelectObject(pOldPen);
}

// Works from left to right and takes each part off rect as it goes: colour box, indent, check box,
// image, and the text gets what remains. The order of the steps is therefore the order on the
// screen. rect is a copy, so DoPaint can still frame the full row afterwards.
void CZaraListBox::OnDrawItem(CDC* pDC, CRect rect, int nIndex)
{
    const BOOL bCaption = IsCaptionItem(nIndex);
    const int nItemLeft = rect.left;
    CZaraListBoxItemInfo* pInfo = GetItemInfo(nIndex);

    if (m_bHasColorBoxes) {
        const int nBoxWidth = GetColorBoxWidth();
        const COLORREF clr = GetItemColor(nIndex);
        if (clr != (COLORREF)-1) {
            CRect rectBox(rect.left, rect.top, rect.left + nBoxWidth, rect.bottom);
            rectBox.DeflateRect(DpiScaleValue(1), DpiScaleValue(1));
            OnDrawItemColorBox(pDC, rectBox, nIndex, clr);
        }
        // The width is taken even if this item has no colour, so that all texts start at the same
        // place.
        rect.left += nBoxWidth;
    }
    const int nIndent = GetItemIndent(nIndex);
    // A right-aligned list is indented from its right edge.
    if ((GetExStyle() & WS_EX_RIGHT) != 0)
        rect.right -= nIndent;
    else
        rect.left += nIndent;

    if (!bCaption) {
        if (m_bHasCheckBoxes) {
            const CRect rectCheck = GetCheckBoxRect(rect);
            DrawItemCheck(pDC, rectCheck, nIndex);
            rect.left = rectCheck.right;
        }
        const HICON hIcon = pInfo != nullptr ? pInfo->m_hIcon : nullptr;
        const int nImage = GetItemImage(nIndex);
        const BOOL bHasImage = hIcon != nullptr || (nImage >= 0 && (m_hImageList != nullptr || m_ItemImages.GetCount() > 0));
        // If no item has an icon and this one has no image, a margin is enough. As soon as any
        // item has an icon, rows without one leave the space free too, so that the texts line up.
        if (m_nIconCount == 0 && !bHasImage) {
            rect.left += ScaledMargin();
        } else {
            const CSize sizeImage = GetItemImageSize(nIndex);
            CRect rectImageBox = rect;
            // A small image is centred on the title line and not on the whole row. With a row 60
            // high and 2 description rows the title gets 60 / 3 = 20, and an image 16 high starts
            // 2 below the top.
            if (m_bHasDescriptions && m_nDescrRows > 0 && sizeImage.cy < rect.Height() / 2)
                rectImageBox.bottom = rectImageBox.top + rect.Height() / (m_nDescrRows + 1);
            const CPoint ptImage(rect.left + ScaledMargin(), rectImageBox.top + (rectImageBox.Height() - sizeImage.cy) / 2);
            const BOOL bDisabled = !IsItemEnabled(nIndex);
            if (hIcon != nullptr) {
                HICON hDraw = hIcon;
                if (bDisabled) {
                    // The grey copy is made when the item is first drawn disabled, then kept in
                    // the record, whose destructor frees it. If it can't be made, the normal icon
                    // is drawn. pInfo can't be null here, as hIcon came from it.
                    if (pInfo->m_hIconGray == nullptr)
                        pInfo->m_hIconGray = g_globalUtils.CreateImagesFromIcon(hIcon);
                    if (pInfo->m_hIconGray != nullptr)
                        hDraw = pInfo->m_hIconGray;
                }
                ::DrawIconEx(pDC->GetSafeHdc(), ptImage.x, ptImage.y, hDraw, sizeImage.cx, sizeImage.cy, 0, nullptr,
                             DI_NORMAL);
            } else if (nImage >= 0 && m_hImageList != nullptr) {
                // Without a grey set a disabled item shows its normal image.
                if (bDisabled && m_ImagesGray.GetCount() > 0)
                    m_ImagesGray.DrawAligned(pDC, CRect(ptImage, sizeImage), nImage, ImageAlignHorzLeft,
                                             ImageAlignVertTop);
                else
                    ::ImageList_Draw(m_hImageList, nImage, pDC->GetSafeHdc(), ptImage.x, ptImage.y, ILD_TRANSPARENT);
            } else if (nImage >= 0 && m_ItemImages.GetCount() > 0) {
                CZaraToolBarImages& images = bDisabled && m_ImagesGray.GetCount() > 0 ? m_ImagesGray : m_ItemImages;
                images.DrawAligned(pDC, CRect(ptImage, sizeImage), nImage, ImageAlignHorzLeft, ImageAlignVertTop);
            }
            // The image starts one margin in, so at least one margin stays free between it and the
            // text. With a margin of 4 and an image 16 wide the text moves by 16 + max(8, 5) = 24,
            // which leaves 4.
            rect.left += sizeImage.cx + std::max(2 * ScaledMargin(), (int)sizeImage.cx / 3);
            rect.right -= 2 * ScaledMargin();
        }
    }

    CFont* pOldFont = nullptr;
    if (bCaption)
        pOldFont = pDC->SelectObject(GetCaptionFont());

    // Stays empty in a list without strings; OnDrawItemText then draws nothing, but images and
    // separators still appear.
    CString strText;
    if ((GetStyle() & LBS_HASSTRINGS) != 0)
        GetText(nIndex, strText);
    const UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;

    if (bCaption) {
        if (!strText.IsEmpty()) {
            const COLORREF clr = GetCaptionTextColor(nIndex);
            // If the look has no caption colour, the current colour is read instead, so that
            // setting clrOld afterwards changes nothing.
            const COLORREF clrOld = clr != (COLORREF)-1 ? pDC->SetTextColor(clr) : pDC->GetTextColor();
            OnDrawItemText(pDC, nItemLeft, rect, nIndex, strText, nFormat);
            pDC->SetTextColor(clrOld);
        }
        if (CZaraVisualManager::GetInstance()->IsListBoxOwnerDraw(this)) {
            // An empty caption is a bare separator with its line through the middle. With text the
            // line moves down by half the text height, to run below the words.
            const int y = strText.IsEmpty() ? rect.CenterPoint().y : rect.CenterPoint().y + GetTextHeight() / 2;
            DrawCaptionSeparator(pDC, rect, y);
        }
    } else if (m_bHasDescriptions && m_nDescrRows > 0) {
        CFont* pOld = pDC->SelectObject(GetBoldFont());
        CRect rectText = rect;
        // Leaves a third of the text height free above and below, then splits the rest into equal
        // lines, the title first. A row 70 high with text 15 high and 2 description rows leaves
        // 60: the title gets 20 and the description the other 40.
        rectText.DeflateRect(0, GetTextHeight() / 3);
        CRect rectFirst = rectText;
        rectFirst.bottom = rectFirst.top + rectText.Height() / (m_nDescrRows + 1);
        OnDrawItemText(pDC, nItemLeft, rectFirst, nIndex, strText, nFormat);
        pDC->SelectObject(pOld);
        const CString strDescr = GetItemDescription(nIndex);
        if (!strDescr.IsEmpty()) {
            CRect rectDescr = rectText;
            rectDescr.top = rectFirst.bottom;
            OnDrawItemDescription(pDC, rectDescr, nIndex, strDescr, DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
    } else {
        OnDrawItemText(pDC, nItemLeft, rect, nIndex, strText, nFormat);
    }

    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

// Returns the height of the drawn text, or 0 for an empty string. Lists with tab stops take a path
// of their own, because DrawText can't use an array of stops.
int CZaraListBox::OnDrawItemText(CDC* pDC, int /*nItemLeft*/, CRect rect, int nIndex, const CString& strText,
                                 UINT nFormat)
{
    if (strText.IsEmpty())
        return 0;
    if ((GetStyle() & LBS_USETABSTOPS) != 0 && m_arTabStops.GetSize() > 0) {
        const CSize sizeText = pDC->GetTextExtent(strText);
        // Tab stops are measured from nOrigin, not from the x where the text begins. It has to be
        // worked out for each row, since rows differ in what stands before their text.
        int nOrigin = rect.left;
        const BOOL bCaption = IsCaptionItem(nIndex);
        // OnDrawItem doesn't move a caption past a check box, so that width is added here.
        if (m_bHasCheckBoxes && bCaption)
            nOrigin += CZaraVisualManager::GetInstance()->GetCheckRadioDefaultSize().cx + ScaledMargin();
        if (m_hImageList != nullptr || m_ItemImages.GetCount() > 0 || GetItemIcon(nIndex) != nullptr) {
            const CSize sizeImage = GetItemImageSize(nIndex);
            if (GetItemImage(nIndex) < 0 || bCaption || m_nIconCount > 0)
                nOrigin += sizeImage.cx + std::max(2 * ScaledMargin(), (int)sizeImage.cx / 3);
            else
                nOrigin += ScaledMargin();
        }
        // TabbedTextOut knows no rectangle or format flags, so the vertical centring is done by
        // hand, and nFormat with its ellipsis doesn't apply.
        pDC->TabbedTextOut(rect.left, rect.top + (rect.Height() - sizeText.cy) / 2, strText,
                           (int)m_arTabStops.GetSize(), m_arTabStops.GetData(), nOrigin);
        return sizeText.cy;
    }
    return pDC->DrawText(strText, rect, nFormat);
}
