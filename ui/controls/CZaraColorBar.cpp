/*
 * Builds a colour picker from its fields: the colour list, the labels, the document colours and
 * the chosen colour. Rebuild turns them into buttons in a fixed order (automatic, grid, document
 * colours, other), CalcSize answers the size the bar needs, and RecalcButtonLocations places the
 * buttons, an empty rectangle meaning hidden. The last two share the margins, cell size and row
 * height, so a change to the spacing in one needs a matching change in the other. SetColor moves
 * the highlight without rebuilding. A chosen colour of (COLORREF)-1 stands for the automatic one.
 */
#include "CZaraColorBar.h"

#include "CZaraColor.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraToolBarColorButton.h"

#include <algorithm>
#include <math.h>

IMPLEMENT_SERIAL(CZaraColorBar, CZaraPopupMenuBar, VERSIONABLE_SCHEMA | 1)

namespace {

// The names of colours, filled by the named-colour list.
CMap<COLORREF, COLORREF, CString, LPCTSTR>& ColorNames()
{
    // A local static is built on the first call, so names can be stored while other statics are
    // still being initialised.
    static CMap<COLORREF, COLORREF, CString, LPCTSTR> s_names(10);
    return s_names;
}

// The named colours of the graphics foundation give the cells their names.
[[maybe_unused]] const bool s_bNamesLinked = [] {
    CZaraColor::SetNamedColorSink(
        [](COLORREF clr, const CString& strName) { CZaraColorBar::SetColorName(clr, strName); });
    return true;
}();

// Rounds up: 40 by 8 gives 47 / 8 = 5, and 41 by 8 gives 48 / 8 = 6. A divisor of 0 or less gives
// 0 instead of a division fault.
int CeilDiv(int n, int d) { return d > 0 ? (n + d - 1) / d : 0; }

}  // namespace

BEGIN_MESSAGE_MAP(CZaraColorBar, CZaraPopupMenuBar)
    ON_WM_CREATE()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_QUERYNEWPALETTE()
    ON_WM_PALETTECHANGED()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_DESTROY()
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

CZaraColorBar::CZaraColorBar()
    : m_bIsTearOff(TRUE), m_bShowDocColorsWhenDocked(FALSE), m_bPopup(TRUE), m_nHorzOffset(0), m_nVertOffset(0),
      m_nNumColumns(0), m_nNumRowsHorz(0), m_nNumColumnsVert(0), m_BoxSize{0, 0}, m_nRowHeight(0),
      m_ColorSelected((COLORREF)-1), m_ColorAutomatic((COLORREF)-1), m_lstDocColors(10), m_nCommandID(0),
      m_bStdColorDlg(FALSE), m_bIsEnabled(TRUE), m_nVertMargin(4), m_nHorzMargin(4), m_pGridLink(nullptr)
{
    m_bLocked = TRUE;
}

CZaraColorBar::CZaraColorBar(const CArray<COLORREF, COLORREF>& colors, COLORREF color, LPCTSTR lpszAutoColor,
                             LPCTSTR lpszOtherColor, LPCTSTR lpszDocColors,
                             const CList<COLORREF, COLORREF>& lstDocColors, int nColumns, int nRowsDockHorz,
                             int nColDockVert, COLORREF colorAutomatic, UINT nCommandID)
    : CZaraColorBar()
{
    // With this FALSE the bar gets no frame in OnNcCalcSize and never counts as docked in
    // GetColumnsAndRows, so nColumns rules the grid. The two docked counts are still stored, and
    // the tear-off constructor hands them on to the copy.
    m_bIsTearOff = FALSE;
    m_bShowDocColorsWhenDocked = TRUE;
    m_nNumColumns = nColumns;
    m_nNumRowsHorz = nRowsDockHorz;
    m_nNumColumnsVert = nColDockVert;
    m_ColorSelected = color;
    m_ColorAutomatic = colorAutomatic;
    m_strAutoColor = lpszAutoColor != nullptr ? lpszAutoColor : L"";
    m_strOtherColor = lpszOtherColor != nullptr ? lpszOtherColor : L"";
    m_strDocColors = lpszDocColors != nullptr ? lpszDocColors : L"";
    m_nCommandID = nCommandID;
    m_colors.Copy(colors);
    // The cast is needed because CList::AddTail takes a non-const list, though it only copies the
    // elements.
    m_lstDocColors.AddTail(const_cast<CList<COLORREF, COLORREF>*>(&lstDocColors));
}

// What is not copied here keeps the default constructor's value: m_bIsTearOff stays TRUE, the
// margins are 4, there is no grid link, and document colours show only while the bar floats.
CZaraColorBar::CZaraColorBar(CZaraColorBar& src, UINT uiCommandID) : CZaraColorBar()
{
    m_nNumColumns = src.m_nNumColumns;
    m_nNumRowsHorz = src.m_nNumRowsHorz;
    m_nNumColumnsVert = src.m_nNumColumnsVert;
    m_colors.Copy(src.m_colors);
    m_ColorSelected = src.m_ColorSelected;
    m_ColorAutomatic = src.m_ColorAutomatic;
    m_strAutoColor = src.m_strAutoColor;
    m_strOtherColor = src.m_strOtherColor;
    m_strDocColors = src.m_strDocColors;
    m_lstDocColors.AddTail(&src.m_lstDocColors);
    m_bStdColorDlg = src.m_bStdColorDlg;
    m_nCommandID = uiCommandID;
    m_bPopup = FALSE;
}

CZaraColorBar::~CZaraColorBar() {}

void CZaraColorBar::SetColorName(COLORREF color, const CString& strName) { ColorNames().SetAt(color, strName); }

// An unknown colour answers FALSE and leaves strName as it was.
BOOL CZaraColorBar::GetColorName(COLORREF color, CString& strName) { return ColorNames().Lookup(color, strName); }

int CZaraColorBar::InitColors(CPalette* pPalette, CArray<COLORREF, COLORREF>& arColors)
{
    HPALETTE hPalette = pPalette != nullptr ? (HPALETTE)pPalette->GetSafeHandle() : nullptr;
    if (hPalette == nullptr)
        hPalette = (HPALETTE)::GetStockObject(DEFAULT_PALETTE);
    WORD nCount = 0;
    // GetObject on a palette writes its entry count as a WORD. On failure the count is 0 and
    // arColors is emptied, not left with old colours.
    if (hPalette == nullptr || ::GetObjectW(hPalette, sizeof(nCount), &nCount) == 0)
        nCount = 0;
    arColors.SetSize(nCount);
    for (int i = 0; i < nCount; i++) {
        PALETTEENTRY entry = {};
        ::GetPaletteEntries(hPalette, (UINT)i, 1, &entry);
        arColors[i] = RGB(entry.peRed, entry.peGreen, entry.peBlue);
    }
    return nCount;
}

BOOL CZaraColorBar::CreatePalette(const CArray<COLORREF, COLORREF>& arColors, CPalette& palette)
{
    // The old palette goes before the tests, so a FALSE answer never leaves a stale one behind.
    if (palette.GetSafeHandle() != nullptr)
        palette.DeleteObject();
    if (g_globalData.m_nBitsPerPixel != 8 || arColors.GetSize() == 0)
        return FALSE;
    // Colours past the first 100 get no palette entry.
    const int nCount = (int)std::min<INT_PTR>(arColors.GetSize(), 100);
    CByteArray buffer;
    // LOGPALETTE already contains one entry, so the buffer has room for one more than nCount.
    buffer.SetSize((INT_PTR)(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * (size_t)nCount));
    auto* pLogPalette = reinterpret_cast<LOGPALETTE*>(buffer.GetData());
    pLogPalette->palVersion = 0x300;
    pLogPalette->palNumEntries = (WORD)nCount;
    for (int i = 0; i < nCount; i++) {
        pLogPalette->palPalEntry[i].peRed = GetRValue(arColors[i]);
        pLogPalette->palPalEntry[i].peGreen = GetGValue(arColors[i]);
        pLogPalette->palPalEntry[i].peBlue = GetBValue(arColors[i]);
        pLogPalette->palPalEntry[i].peFlags = 0;
    }
    return palette.CreatePalette(pLogPalette);
}

CPalette* CZaraColorBar::SelectPalette(CDC* pDC)
{
    // The palette is dropped away from 8-bit displays and made again from m_colors on the first
    // paint after a return to one.
    if (g_globalData.m_nBitsPerPixel != 8) {
        if (m_Palette.GetSafeHandle() != nullptr)
            m_Palette.DeleteObject();
        return nullptr;
    }
    if (m_Palette.GetSafeHandle() == nullptr)
        CreatePalette(m_colors, m_Palette);
    CPalette* pOld = pDC->SelectPalette(&m_Palette, FALSE);
    pDC->RealizePalette();
    return pOld;
}

BOOL CZaraColorBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, CPalette* pPalette, int nColumns,
                           int nRowsDockHorz, int nColDockVert)
{
    // The palette and the grid counts matter only for a bar without colours; one filled by a
    // constructor keeps its own.
    if (m_colors.GetSize() == 0) {
        m_nNumColumns = nColumns;
        m_nNumRowsHorz = nRowsDockHorz;
        m_nNumColumnsVert = nColDockVert;
        InitColors(pPalette, m_colors);
    }
    return CZaraToolBar::Create(pParentWnd, dwStyle, nID);
}

int CZaraColorBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CZaraPopupMenuBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    const CSize sizeImage = CZaraToolBar::GetMenuImageSize();
    m_BoxSize = sizeImage;
    if (CFont* pFont = GetFont()) {
        CClientDC dc(this);
        CFont* pOldFont = dc.SelectObject(pFont);
        TEXTMETRIC tm = {};
        dc.GetTextMetrics(&tm);
        dc.SelectObject(pOldFont);
        // A cell is at least as large as the font. With a 16 by 16 image, a font height of 20 and
        // DpiScaleValue(1) giving 1, the cell is 21 by 21 and a text row 21 * 3 / 2 = 31 high. The
        // sizes are 0 until now, so this must precede Rebuild.
        const int nMin = std::max<int>(tm.tmHeight, tm.tmAveCharWidth);
        m_BoxSize.cx = std::max<int>(m_BoxSize.cx, nMin);
        m_BoxSize.cy = std::max<int>(m_BoxSize.cy, nMin);
    }
    m_BoxSize.cx += DpiScaleValue(1);
    m_BoxSize.cy += DpiScaleValue(1);
    m_nRowHeight = m_BoxSize.cy * 3 / 2;
    // A chosen colour leaves the focus here, and the highlight follows the
    // pointer off the cells.
    m_bFocusNavigation = FALSE;
    Rebuild();
    // A bar opened from a grid takes the capture, so mouse input outside its window reaches it
    // too.
    if (m_pGridLink != nullptr)
        SetCapture();
    return 0;
}

void CZaraColorBar::Rebuild()
{
    // Without a window the fields alone are kept; OnCreate calls this again once there is one.
    if (GetSafeHwnd() == nullptr)
        return;
    RemoveAllButtons();
    // A button the bar refuses (a full bar) stays ours.
    auto insert = [this](CZaraToolBarColorButton* pButton) {
        if (InsertButton(pButton) < 0)
            delete pButton;
    };
    // Tells whether the automatic row or a grid cell shows the chosen colour, so that the cells
    // further down are highlighted only when neither does.
    BOOL bFound = FALSE;
    if (!m_strAutoColor.IsEmpty()) {
        bFound = m_ColorSelected == (COLORREF)-1;
        insert(new CZaraToolBarColorButton(m_ColorAutomatic, TRUE, FALSE, m_strAutoColor, bFound));
    }
    for (INT_PTR i = 0; i < m_colors.GetSize(); i++) {
        const BOOL bSelected = m_colors[i] == m_ColorSelected;
        bFound = bFound || bSelected;
        insert(new CZaraToolBarColorButton(m_colors[i], FALSE, FALSE, nullptr, bSelected));
    }
    if (!m_strDocColors.IsEmpty() && !m_lstDocColors.IsEmpty()) {
        InsertSeparator();
        insert(new CZaraToolBarColorButton(m_strDocColors, TRUE));
        for (POSITION pos = m_lstDocColors.GetHeadPosition(); pos != nullptr;) {
            const COLORREF color = m_lstDocColors.GetNext(pos);
            insert(new CZaraToolBarColorButton(color, FALSE, FALSE, nullptr, !bFound && color == m_ColorSelected,
                                               TRUE));
        }
    }
    if (!m_strOtherColor.IsEmpty()) {
        InsertSeparator();
        insert(new CZaraToolBarColorButton((COLORREF)-1, FALSE, TRUE, m_strOtherColor));
        // bFound ignores a match among the document colours, so this cell may be highlighted
        // together with one of them. RecalcButtonLocations then hides it, provided the document
        // colours are shown.
        insert(new CZaraToolBarColorButton(m_ColorSelected, FALSE, FALSE, nullptr, !bFound, FALSE, TRUE));
    }
}

CSize CZaraColorBar::GetColumnsAndRows(BOOL bCalcByRows) const
{
    const int nColors = (int)m_colors.GetSize();
    const BOOL bDocked = m_bIsTearOff && !IsFloatingBar();
    // 40 colours docked in 4 rows give 10 columns.
    if (bDocked && bCalcByRows && m_nNumRowsHorz > 0)
        return CSize(CeilDiv(nColors, m_nNumRowsHorz), m_nNumRowsHorz);
    int nColumns = bDocked && m_nNumColumnsVert > 0 ? m_nNumColumnsVert : m_nNumColumns;
    // Without a column count the grid is nearly square: 40 colours give 6 + 1 = 7 columns and 6
    // rows. Adding 1 also keeps the count above 0 when there are no colours.
    if (nColumns <= 0)
        nColumns = (int)sqrt((double)nColors) + 1;
    return CSize(nColumns, CeilDiv(nColors, nColumns));
}

int CZaraColorBar::GetExtraHeight(int nNumColumns) const
{
    int nHeight = 0;
    if (!m_strAutoColor.IsEmpty())
        nHeight += m_nRowHeight;
    else if (!m_strOtherColor.IsEmpty())
        nHeight += m_nVertMargin;
    if (!m_strOtherColor.IsEmpty())
        nHeight += m_nRowHeight;
    // The test for shown document colours must match the one in RecalcButtonLocations. With cells
    // 21 high, text rows of 31 and a margin of 4, ten document colours in 8 columns take 2 * 21 +
    // 31 + 4 + 4 = 81.
    if (!m_strDocColors.IsEmpty() && !m_lstDocColors.IsEmpty() && (m_bShowDocColorsWhenDocked || IsFloatingBar()))
        nHeight += CeilDiv((int)m_lstDocColors.GetCount(), nNumColumns) * m_BoxSize.cy + m_nRowHeight +
                   m_nVertMargin + 4;
    return nHeight;
}

CSize CZaraColorBar::CalcSize(BOOL bVertDock)
{
    // The fixed row count applies only to horizontal docking. For 40 colours in 8 columns,
    // 21-pixel cells and margins of 4, the width is 8 * 21 + 8 = 176 and the height 5 * 21 + 8 =
    // 113 plus the extra height.
    const CSize sizeGrid = GetColumnsAndRows(!bVertDock);
    return CSize(sizeGrid.cx * m_BoxSize.cx + 2 * m_nHorzMargin,
                 GetExtraHeight(sizeGrid.cx) + sizeGrid.cy * m_BoxSize.cy + 2 * m_nVertMargin);
}

void CZaraColorBar::RecalcButtonLocations()
{
    // A popup refreshing its shadow resizes the window for a moment only.
    if (GetSafeHwnd() == nullptr || IsLayoutSuspended())
        return;
    CRect rectArea;
    GetClientRect(rectArea);
    rectArea.DeflateRect(m_nHorzMargin + m_nHorzOffset, m_nVertMargin + m_nVertOffset);
    int x = rectArea.left;
    int y = rectArea.top;
    BOOL bSeparatorBefore = FALSE;
    // Says whether the trailing other-colour cell is needed: not when the automatic row is chosen,
    // nor once a visible cell below matches. That cell and its text row come last in the list, so
    // the answer is final when they are reached.
    BOOL bShowLast = !(!m_strAutoColor.IsEmpty() && m_ColorSelected == (COLORREF)-1);
    auto newLine = [&] {
        // Does nothing at the start of a line, so a row that has just ended adds no second gap.
        if (x > rectArea.left) {
            x = rectArea.left;
            y += m_BoxSize.cy + m_nVertMargin;
        }
    };

    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        auto* pButton = static_cast<CZaraToolbarButton*>(m_Buttons.GetNext(pos));
        CRect rectButton(0, 0, 0, 0);
        auto* pCell = DYNAMIC_DOWNCAST(CZaraToolBarColorButton, pButton);
        if (pButton->m_nStyle & TBBS_SEPARATOR) {
            // Of several separators in a row only the first gets a place. Hidden document colours
            // leave the flag set, so the separators before and after them collapse into one.
            if (!bSeparatorBefore) {
                newLine();
                rectButton.SetRect(x, y, rectArea.right, y + 2);
                y += 4;
                x = rectArea.left;
            }
            bSeparatorBefore = TRUE;
        } else if (pCell == nullptr) {
            // Buttons of other kinds keep the rectangle they have.
            rectButton = pButton->m_rect;
        } else if (pCell->m_bIsDocument && !m_bShowDocColorsWhenDocked && !IsFloatingBar()) {
            // Document colours, their caption too, stay out of a docked bar.
        } else if (pCell->IsTextRow()) {
            newLine();
            const int nHeight = m_nRowHeight - m_nVertMargin / 2;
            if (pCell->m_bIsOther && bShowLast) {
                rectButton.SetRect(x, y, rectArea.right - m_BoxSize.cx, y + nHeight);
                x = rectButton.right;
                // Centres the cell that follows in this row: a row of 31 - 4 / 2 = 29 and a cell
                // of 21 move y down by 4. That cell ends exactly at the right edge, so the wrap
                // test below lets it stay on this line.
                y += (nHeight - m_BoxSize.cy) / 2;
            } else {
                rectButton.SetRect(x, y, rectArea.right, y + nHeight);
                y += nHeight;
                x = rectArea.left;
            }
            if (pCell->m_bIsOther)
                rectButton.DeflateRect(m_nHorzMargin / 2, m_nVertMargin / 2);
            bSeparatorBefore = FALSE;
        } else {
            // Only a cell that would pass the edge wraps: in an area 168 wide, the eighth cell of
            // 21 ends at 168 and still fits.
            if (x + m_BoxSize.cx > rectArea.right) {
                x = rectArea.left;
                y += m_BoxSize.cy;
            }
            if (!(pCell->m_bIsOtherColor && !bShowLast)) {
                rectButton.SetRect(x, y, x + m_BoxSize.cx, y + m_BoxSize.cy);
                x += m_BoxSize.cx;
                bSeparatorBefore = FALSE;
            }
            if (!pCell->m_bIsOtherColor && pCell->m_Color == m_ColorSelected)
                bShowLast = FALSE;
        }
        // OnMove is called only for buttons whose rectangle really changed.
        if (rectButton != pButton->m_rect) {
            pButton->m_rect = rectButton;
            pButton->OnMove();
        }
    }
    UpdateTooltips();
}

void CZaraColorBar::SetColor(COLORREF color)
{
    if (color == m_ColorSelected)
        return;
    // Stored even without a window, so that a later Rebuild starts with it.
    m_ColorSelected = color;
    if (GetSafeHwnd() == nullptr)
        return;
    BOOL bLastWanted = !(m_ColorAutomatic != (COLORREF)-1 && color == (COLORREF)-1);
    BOOL bLastShown = FALSE;
    m_iHighlighted = -1;
    int nIndex = 0;
    // nIndex advances in the loop header because the skipped buttons count too: m_iHighlighted is
    // a position in the whole list.
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; nIndex++) {
        auto* pCell = DYNAMIC_DOWNCAST(CZaraToolBarColorButton, m_Buttons.GetNext(pos));
        if (pCell == nullptr || (pCell->m_nStyle & TBBS_SEPARATOR) || pCell->m_bIsOther || pCell->m_bIsLabel)
            continue;
        if (pCell->m_bHighlight) {
            pCell->m_bHighlight = FALSE;
            InvalidateRect(pCell->m_rect);
        }
        if (pCell->m_bIsOtherColor) {
            // The other-colour cell takes the new colour even while hidden, so it is right when a
            // later layout shows it.
            pCell->m_Color = color;
            pCell->m_bHighlight = TRUE;
            InvalidateRect(pCell->m_rect);
            bLastShown = !pCell->m_rect.IsRectEmpty();
        } else if ((pCell->m_bIsAutomatic && color == (COLORREF)-1) ||
                   (!pCell->m_bIsAutomatic && pCell->m_Color == color)) {
            pCell->m_bHighlight = TRUE;
            m_iHighlighted = nIndex;
            InvalidateRect(pCell->m_rect);
            if (!pCell->m_bIsAutomatic)
                bLastWanted = FALSE;
        }
    }
    // The highlight alone needs no layout. A new one is made when the trailing cell has to appear
    // or vanish, since its text row changes width with it.
    if (bLastShown != bLastWanted) {
        RecalcButtonLocations();
        Invalidate();
    }
    UpdateWindow();
}

void CZaraColorBar::EnableAutomaticButton(LPCTSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable)
{
    m_ColorAutomatic = colorAutomatic;
    // An empty label is what removes the row: Rebuild, CalcSize and the layout all test the
    // string, not a flag. Rebuild comes before AdjustLayout so that the new buttons are the ones
    // placed.
    m_strAutoColor = bEnable && lpszLabel != nullptr ? lpszLabel : L"";
    Rebuild();
    AdjustLayout();
}

void CZaraColorBar::EnableOtherButton(LPCTSTR lpszLabel, BOOL bAltColorDlg, BOOL bEnable)
{
    m_bStdColorDlg = !bAltColorDlg;
    m_strOtherColor = bEnable && lpszLabel != nullptr ? lpszLabel : L"";
    Rebuild();
    AdjustLayout();
}

void CZaraColorBar::SetVertMargin(int nVertMargin)
{
    // The buttons themselves do not depend on the margins, so no Rebuild is needed.
    m_nVertMargin = nVertMargin;
    AdjustLayout();
}

void CZaraColorBar::SetHorzMargin(int nHorzMargin)
{
    m_nHorzMargin = nHorzMargin;
    AdjustLayout();
}

void CZaraColorBar::DoPaint(CDC* pDC)
{
    CPalette* pOldPalette = SelectPalette(pDC);
    CZaraPopupMenuBar::DoPaint(pDC);
    // The previous palette goes back before the caller gets the DC again. It is null when the
    // display is not 8-bit and nothing was selected.
    if (pOldPalette != nullptr)
        pDC->SelectPalette(pOldPalette, FALSE);
}

void CZaraColorBar::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    // Without the base call the proposed rectangle stays as it is, so the client area fills the
    // whole window. OnNcPaint must keep the same condition, or a frame would be drawn over the
    // cells.
    if (m_bIsTearOff)
        CZaraPopupMenuBar::OnNcCalcSize(bCalcValidRects, lpncsp);
}

void CZaraColorBar::OnNcPaint()
{
    if (m_bIsTearOff)
        CZaraPopupMenuBar::OnNcPaint();
}

BOOL CZaraColorBar::OnQueryNewPalette()
{
    // Painting is what realises the palette, through DoPaint and SelectPalette, so the repaint is
    // forced at once.
    Invalidate();
    UpdateWindow();
    return CZaraPopupMenuBar::OnQueryNewPalette();
}

void CZaraColorBar::OnPaletteChanged(CWnd* pFocusWnd)
{
    CZaraPopupMenuBar::OnPaletteChanged(pFocusWnd);
    // The bar's own change is ignored: repainting realises the palette again and could bring this
    // message back in a loop.
    if (pFocusWnd != nullptr && pFocusWnd->GetSafeHwnd() != GetSafeHwnd()) {
        Invalidate();
        UpdateWindow();
    }
}
