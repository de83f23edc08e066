/*
 * Lays out, draws and scrolls a board of tiles in groups, with a caption row of buttons on top,
 * inside an owner window. Changes to tiles, captions, margins or layout direction just mark the
 * object dirty; the next OnDraw measures text, places the objects and then paints them. Scrolling
 * doesn't lay out again: the bar reports a change of position and the stored rectangles are
 * shifted by it. Tiles, group captions, caption buttons and the view window belong to this object,
 * while the hot, pressed, focused and view-owner pointers and the visible list merely refer to
 * them. Code that deletes an object must therefore clear those references first.
 */
#include "CZaraWinUITiles.h"

#include <algorithm>

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraGestureConfig.h"
#include "CZaraGraphicsManager.h"
#include "CZaraVisualManager.h"
#include "CZaraRoundedRect.h"
#include "CZaraWinUITile.h"
#include "CZaraWinUITilesCaptionButton.h"
#include "CZaraWinUITilesCtrl.h"
#include "CZaraWinUITilesGroupCaption.h"
#include "CZaraWinUITilesNavigationButton.h"
#include "ZaraVisualResource.h"
#include "CZaraWinUITilesColors.h"

IMPLEMENT_DYNCREATE(CZaraWinUITiles, CZaraBaseVisualObject)

const UINT ZARA_ON_CLICK_WINUI_UI_TILE = ::RegisterWindowMessageW(L"ZARA_ON_CLICK_WINUI_UI_TILE");
// Registered messages get their number at run time, so they can't be case labels; an MFC message
// map takes them through ON_REGISTERED_MESSAGE.
const UINT ZARA_ON_CLICK_WINUI_GROUP_CAPTION = ::RegisterWindowMessageW(L"ZARA_ON_CLICK_WINUI_GROUP_CAPTION");
const UINT ZARA_ON_CLICK_WINUI_CAPTION_BUTTON = ::RegisterWindowMessageW(L"ZARA_ON_CLICK_WINUI_CAPTION_BUTTON");
const UINT ZARA_ON_CLICK_WINUI_NAV_BACK_BUTTON = ::RegisterWindowMessageW(L"ZARA_ON_CLICK_WINUI_NAV_BACK_BUTTON");
const UINT ZARA_ON_CREATE_WINUI_VIEW = ::RegisterWindowMessageW(L"ZARA_ON_CREATE_WINUI_VIEW");
const UINT ZARA_ON_CLOSE_WINUI_VIEW = ::RegisterWindowMessageW(L"ZARA_ON_CLOSE_WINUI_VIEW");

namespace {

// Marks that no right-aligned button has been placed. It lies below any usable coordinate, so
// OnDraw can tell a real edge with a plain greater-than test, even a negative one.
const double kNoButtonsEdge = -2147483648.0;
const UINT kTileBadgeGlyphsID = IDB_ZARA_TILES_BADGES;
const UINT kTileNavigationImagesID = IDB_ZARA_TILES_NAVIGATION;
const UINT kTileBackStringID = IDS_ZARA_TILES_BACK;

// One zero side is enough to count as empty; the caption row then gives the button no place.
BOOL IsSizeEmpty(const CZaraSize& size) { return size.cx == 0.0 || size.cy == 0.0; }

// A text format from the regular UI font with its height multiplied by
// nMul / nDiv, clipping to its rectangle.
void MakeTilesFormat(CZaraTextFormat& format, int nMul, int nDiv, int nWeight, int nAlign, int nVertAlign,
                     BOOL bWordWrap)
{
    // Stays zeroed if the regular font has not been created, so the height is then 0 whatever the
    // ratio.
    LOGFONT lf = {};
    if (g_globalData.m_fontRegular.GetSafeHandle() != NULL)
        g_globalData.m_fontRegular.GetLogFont(&lf);
    // Integer arithmetic, so the multiplication must come first. A height of -13 at 4/3 gives
    // -52/3, cut to -17; dividing first would give -4 * 4 = -16.
    lf.lfHeight = lf.lfHeight * nMul / nDiv;
    // A weight of 0 keeps the weight of the regular font.
    if (nWeight != 0)
        lf.lfWeight = nWeight;
    format.CreateFromLogFont(lf);
    format.SetTextAlignment(nAlign);
    format.SetTextVerticalAlignment(nVertAlign);
    format.SetWordWrap(bWordWrap);
    format.SetClipText(TRUE);
}

}  // namespace

// The 10 passed to the lists is the block size in which they allocate nodes, not a limit on their
// length. The drag point (-1, -1) means that no tile is being dragged. Margins, corner radius and
// square size are kept twice, as the working value and as the unscaled base for later scaling.
CZaraWinUITiles::CZaraWinUITiles()
    : m_bHorizontalLayout(TRUE),
      m_bRoundedShapes(FALSE),
      m_bImageScaling(FALSE),
      m_bVisualManagerColors(FALSE),
      m_lstTiles(10),
      m_lstDisplay(10),
      m_pHot(NULL),
      m_pPressed(NULL),
      m_pFocused(NULL),
      m_pViewOwner(NULL),
      m_bViewOwnerWasFocused(FALSE),
      m_ptDrag(-1.0, -1.0),
      m_bDragAndDrop(FALSE),
      m_bDragMoved(FALSE),
      m_lstGroupCaptions(10),
      m_lstCaptionButtons(10),
      m_lstVisible(10),
      m_bNavigationButton(FALSE),
      m_dblMarginH(10.0),
      m_dblMarginHUnscaled(10.0),
      m_dblMarginV(10.0),
      m_dblMarginVUnscaled(10.0),
      m_dblCornerRadius(20.0),
      m_dblCornerRadiusUnscaled(20.0),
      m_dblCaptionExtraHeight(0.0),
      m_dblRightButtonsEdge(kNoButtonsEdge),
      m_dblLeftButtonsEdge(0.0),
      m_strokeFocus(CZaraStrokeStyle::CAP_FLAT, CZaraStrokeStyle::CAP_FLAT, CZaraStrokeStyle::CAP_FLAT, 0, 10.0f, 1),
      m_brCaption(CZaraColor(static_cast<UINT>(0xFFFFFF), 1.0), 1.0),
      m_brTileDefault(CZaraColor(static_cast<UINT>(0x008000), 1.0), 1.0),
      m_clrTextDefault(static_cast<UINT>(0xFFFFFF), 1.0),
      m_dblExtent(0.0),
      m_imageBadges(kTileBadgeGlyphsID),
      m_imageNavigation(kTileNavigationImagesID),
      m_pWndView(NULL)
{
    // Copied before darkening, so the normal tile brush keeps its colour and the highlighted one
    // differs from it by 0.1.
    m_brTileHighlightedDefault = m_brTileDefault;
    m_brTileHighlightedDefault.MakeDarker(0.1);
    SetFillBrush(CZaraBrush(CZaraColor(70.0 / 255.0, 130.0 / 255.0, 180.0 / 255.0, 1.0), 1.0), FALSE);

    LOGFONT lf = {};
    if (g_globalData.m_fontRegular.GetSafeHandle() != NULL)
        g_globalData.m_fontRegular.GetLogFont(&lf);
    const double h = lf.lfHeight;
    // The font height is usually negative, which in a LOGFONT means character height, hence the
    // absolute values. A height of -12 gives squares of 154 by 130; without a font the height is 0
    // and 10 by 10 is left.
    m_sizeSquare = m_sizeSquareUnscaled = CZaraSize(std::abs(h * 12.0) + 10.0, std::abs(h * 10.0) + 10.0);
    InitTextFormats();
}

// RemoveAll deletes the view window and the objects in the lists, so callers must not delete what
// they have added.
CZaraWinUITiles::~CZaraWinUITiles() { RemoveAll(); }

void CZaraWinUITiles::InitTextFormats()
{
    // Sizes are ratios of the regular font. With a height of -12 the caption gets -36, group
    // captions and tile headers -24, caption buttons -15 and the badge -16. Tile text is the one
    // format that wraps.
    MakeTilesFormat(m_formatCaption, 3, 1, 0, 0, 2, FALSE);
    MakeTilesFormat(m_formatGroupCaption, 2, 1, 0, 0, 2, FALSE);
    MakeTilesFormat(m_formatCaptionButton, 5, 4, 0, 0, 2, FALSE);
    MakeTilesFormat(m_formatTileHeader, 2, 1, 0, 0, 0, FALSE);
    MakeTilesFormat(m_formatTileName, 1, 1, 0, 0, 0, FALSE);
    MakeTilesFormat(m_formatBadge, 4, 3, FW_BOLD, 2, 2, FALSE);
    MakeTilesFormat(m_formatTileText, 1, 1, 0, 0, 0, TRUE);
}

// ---- properties

double CZaraWinUITiles::GetImageScale() const
{
    // Images are scaled when both this object and the application have scaling on; otherwise the
    // factor is 1.
    return m_bImageScaling && g_globalData.m_bScaling ? g_globalData.m_dblScale : 1.0;
}

// Setting the direction already in use returns early and so costs no new layout, which would also
// reset the scroll bar.
void CZaraWinUITiles::SetHorizontalLayout(BOOL bSet)
{
    if (bSet == m_bHorizontalLayout)
        return;
    m_bHorizontalLayout = bSet;
    SetDirty(TRUE, FALSE);
}

void CZaraWinUITiles::SetHorzMargin(double dblMargin)
{
    // Both copies take the value. OnScaleRatioChanged later computes the working margin from the
    // unscaled one, so it has to be kept in step here.
    m_dblMarginH = m_dblMarginHUnscaled = dblMargin;
    SetDirty(TRUE, FALSE);
}

void CZaraWinUITiles::SetVertMargin(double dblMargin)
{
    m_dblMarginV = m_dblMarginVUnscaled = dblMargin;
    SetDirty(TRUE, FALSE);
}

void CZaraWinUITiles::SetSquareSize(const CZaraSize& size)
{
    // An unusable size is dropped without notice and the previous square stays in force.
    if (!IsUsableSquareSize(size))
        return;
    m_sizeSquare = m_sizeSquareUnscaled = size;
    SetDirty(TRUE, FALSE);
}

void CZaraWinUITiles::SetFillBrush(const CZaraBrush& brush, BOOL bRedraw)
{
    m_brFill = brush;
    // The focus frame takes the complementary hue of the background.
    double h = 0.0, s = 0.0, v = 0.0;
    // Hue is in degrees, saturation and value run from 0 to 1. The formulas below amount to
    // inverting the RGB colour: (70, 130, 180) has h 207, s 0.61, v 0.71 and becomes h 27, s 0.59,
    // v 0.73, which is (185, 125, 75).
    CZaraDrawManager::ColorToHsv(static_cast<COLORREF>(brush.GetColor()), h, s, v);
    const double hNew = h < 180.0 ? h + 180.0 : h - 180.0;
    // Near-grey backgrounds get a fixed saturation of 0.2, so the frame keeps a tint. That branch
    // also avoids a division by zero: the divisor is 0 just for white, where s is 0 and v is 1.
    const double sNew = s < 0.2 ? 0.2 : std::min(std::max((s * v) / ((s - 1.0) * v + 1.0), 0.0), 1.0);
    // One minus the smallest RGB component of the background, so a white background gives a black
    // frame and a black one a bright frame.
    const double vNew = std::min(std::max((s - 1.0) * v + 1.0, 0.0), 1.0);
    m_brFocus = CZaraBrush(CZaraColor(CZaraDrawManager::HsvToColor(hNew, sNew, vNew), 1.0), 1.0);
    if (bRedraw)
        Redraw();
}

void CZaraWinUITiles::SetCaptionForegroundColor(const CZaraColor& clr, BOOL bRedraw)
{
    m_brCaption = CZaraBrush(clr, 1.0);
    if (bRedraw)
        Redraw();
}

void CZaraWinUITiles::SetCaption(LPCTSTR lpszCaption, double dblExtraHeight)
{
    // NULL counts as an empty caption. The saved copy is set along with the shown one, so the two
    // agree after this call.
    m_strCaption = m_strSavedCaption = lpszCaption == NULL ? _T("") : lpszCaption;
    // Added to the height of the caption text in GetCaptionHeight; with an empty caption it has no
    // effect.
    m_dblCaptionExtraHeight = dblExtraHeight;
    SetDirty(TRUE, FALSE);
}

// ---- objects

void CZaraWinUITiles::AddTile(CZaraWinUITile* pTile, int nGroup)
{
    if (pTile == NULL)
        return;
    pTile->SetOwner(this);
    pTile->SetGroup(nGroup, FALSE);
    // This list owns the tiles, and RemoveAll deletes through it. m_lstDisplay below holds the
    // same pointers in the order used for layout and drawing, so a tile must be in both lists.
    m_lstTiles.AddTail(pTile);
    POSITION pos = m_lstDisplay.GetHeadPosition();
    for (; pos != NULL; m_lstDisplay.GetNext(pos)) {
        const CZaraWinUITile* t = m_lstDisplay.GetAt(pos);
        if (nGroup < t->GetGroup() || pTile->GetImportance() < t->GetImportance())
            break;
    }
    if (pos != NULL)
        m_lstDisplay.InsertBefore(pos, pTile);
    else
        m_lstDisplay.AddTail(pTile);
    SetDirty(TRUE, FALSE);
}

void CZaraWinUITiles::AddCaptionButton(CZaraWinUITilesCaptionButton* pButton)
{
    if (pButton == NULL)
        return;
    // When the owner is the tiles control, it asks the dialog for all keys while there are caption
    // buttons; otherwise the dialog manager would keep keys such as Tab, Enter and Esc for itself.
    // With another owner, or none, the cast gives NULL and nothing happens.
    if (CZaraWinUITilesCtrl* pCtrl = DYNAMIC_DOWNCAST(CZaraWinUITilesCtrl, GetOwner()))
        pCtrl->SetDlgCode(DLGC_WANTALLKEYS);
    pButton->SetOwner(this);
    m_lstCaptionButtons.AddTail(pButton);
    SetDirty(TRUE, FALSE);
}

void CZaraWinUITiles::RemoveAllCaptionButtons()
{
    // Undoes what AddCaptionButton asked for: the control again wants just the arrow keys from the
    // dialog.
    if (CZaraWinUITilesCtrl* pCtrl = DYNAMIC_DOWNCAST(CZaraWinUITilesCtrl, GetOwner()))
        pCtrl->SetDlgCode(DLGC_WANTARROWS);
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != NULL;) {
        CZaraWinUITilesCaptionButton* pButton = m_lstCaptionButtons.GetNext(pos);
        // The view owner can be a tile or a group caption as well, so it is cleared only if it is
        // one of the buttons being deleted.
        if (m_pViewOwner == pButton)
            m_pViewOwner = NULL;
        delete pButton;
    }
    m_lstCaptionButtons.RemoveAll();
    // Dropped without looking at which kind of object they point to, so a hot, pressed or focused
    // tile loses that state too.
    m_pHot = m_pPressed = m_pFocused = NULL;
    // The list still holds the deleted buttons; the next layout fills it again.
    m_lstVisible.RemoveAll();
    SetDirty(TRUE, FALSE);
}

// Creates, updates or, with a NULL name, removes the caption of a group. An existing caption is
// changed in place, so pointers to it stay valid; after a removal they don't.
CZaraWinUITilesGroupCaption* CZaraWinUITiles::SetGroupCaption(int nGroupID, LPCTSTR lpszName,
                                                               const CZaraColor& clrText, BOOL bClickable,
                                                               const CZaraBrush& brFill, const CZaraBrush& brOutline)
{
    // Placed before the branches so that creating, changing and removing all lead to a new layout.
    SetDirty(TRUE, FALSE);
    CZaraWinUITilesGroupCaption* pCaption = GetGroupCaption(nGroupID);
    if (lpszName == NULL) {
        if (pCaption != NULL) {
            // The caption was found in this same list, so Find gives a valid position.
            m_lstGroupCaptions.RemoveAt(m_lstGroupCaptions.Find(pCaption));
            if (m_pHot == pCaption)
                m_pHot = NULL;
            if (m_pPressed == pCaption)
                m_pPressed = NULL;
            if (m_pFocused == pCaption)
                m_pFocused = NULL;
            if (m_pViewOwner == pCaption)
                m_pViewOwner = NULL;
            // The visible list may still contain the caption, so it is emptied before the delete.
            m_lstVisible.RemoveAll();
            delete pCaption;
        }
        return NULL;
    }
    if (pCaption == NULL) {
        // The object joins the list of owned captions and is later removed with delete, so it has
        // to come from new. If NULL comes back, the list stays as it was.
        pCaption = CreateGroupCaption(nGroupID);
        if (pCaption == NULL)
            return NULL;
        m_lstGroupCaptions.AddTail(pCaption);
    }
    pCaption->SetOwner(this);
    pCaption->SetName(lpszName);
    pCaption->SetTextColor(clrText);
    pCaption->SetClickable(bClickable);
    pCaption->SetFillBrush(brFill);
    pCaption->SetOutlineBrush(brOutline);
    return pCaption;
}

// A linear search that returns the first match, or NULL. SetGroupCaption adds a caption only after
// this search has found none.
CZaraWinUITilesGroupCaption* CZaraWinUITiles::GetGroupCaption(int nGroupID) const
{
    for (POSITION pos = m_lstGroupCaptions.GetHeadPosition(); pos != NULL;) {
        CZaraWinUITilesGroupCaption* pCaption = m_lstGroupCaptions.GetNext(pos);
        if (pCaption->GetGroupID() == nGroupID)
            return pCaption;
    }
    return NULL;
}

CZaraWinUITilesGroupCaption* CZaraWinUITiles::CreateGroupCaption(int nGroupID)
{
    return new CZaraWinUITilesGroupCaption(nGroupID);
}

// Makes no view and ignores both arguments.
BOOL CZaraWinUITiles::CreateCustomView(CWnd*, CZaraWinUIBaseObject*) { return FALSE; }

void CZaraWinUITiles::RemoveAll()
{
    if (m_pWndView != NULL) {
        // The window is destroyed while the C++ object is still whole, so a derived class can
        // still handle its closing messages; after that the object itself is deleted.
        if (m_pWndView->GetSafeHwnd() != NULL)
            m_pWndView->DestroyWindow();
        delete m_pWndView;
        m_pWndView = NULL;
    }
    for (POSITION pos = m_lstTiles.GetHeadPosition(); pos != NULL;)
        delete m_lstTiles.GetNext(pos);
    m_lstTiles.RemoveAll();
    // Holds the same pointers as m_lstTiles, whose tiles have just been deleted. It is only
    // emptied, since deleting through it would free them twice.
    m_lstDisplay.RemoveAll();
    for (POSITION pos = m_lstGroupCaptions.GetHeadPosition(); pos != NULL;)
        delete m_lstGroupCaptions.GetNext(pos);
    m_lstGroupCaptions.RemoveAll();
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != NULL;)
        delete m_lstCaptionButtons.GetNext(pos);
    m_lstCaptionButtons.RemoveAll();
    m_pHot = m_pPressed = m_pFocused = m_pViewOwner = NULL;
    // A drag under way ends with its tile.
    m_ptDrag = CZaraPoint(-1.0, -1.0);
    m_bDragMoved = FALSE;
    m_lstVisible.RemoveAll();
    SetDirty(TRUE, FALSE);
}

// ---- layout

double CZaraWinUITiles::GetCaptionHeight(CZaraGraphicsManager* pGM)
{
    // The row is as high as its tallest part. Text 36 high with a margin of 10 needs 46; a button
    // 40 high needs 50, so the row becomes 50. Without text and buttons the result is 0 and there
    // is no caption row.
    double h = 0.0;
    if (!m_strCaption.IsEmpty())
        h = pGM->GetTextSize(m_strCaption, m_formatCaption, 0.0).cy + m_dblMarginV + m_dblCaptionExtraHeight;
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != NULL;) {
        const double hButton = m_lstCaptionButtons.GetNext(pos)->GetSize(pGM).cy + m_dblMarginV;
        if (hButton >= h)
            h = hButton;
    }
    return h;
}

CZaraSize CZaraWinUITiles::GetGroupCaptionSize(CZaraGraphicsManager* pGM, int nGroupID)
{
    const CZaraWinUITilesGroupCaption* pCaption = GetGroupCaption(nGroupID);
    // A missing or unnamed caption takes no room in the layout.
    if (pCaption == NULL || pCaption->GetName().IsEmpty())
        return CZaraSize();
    return pGM->GetTextSize(pCaption->GetName(), m_formatGroupCaption, 0.0);
}

void CZaraWinUITiles::RecalcLayout(CZaraGraphicsManager* pGM)
{
    const double hm = m_dblMarginH;
    const double vm = m_dblMarginV;

    m_scrollBar.SetOwner(this);
    // Emptied before the early return further down, so a board without tiles doesn't keep the old
    // entries.
    m_lstVisible.RemoveAll();
    for (POSITION pos = m_lstGroupCaptions.GetHeadPosition(); pos != NULL;) {
        CZaraWinUITilesGroupCaption* pCaption = m_lstGroupCaptions.GetNext(pos);
        // A group without a visible tile gets no new rectangle in LayoutTiles. Clearing them all
        // first keeps OnDraw from painting such a group at its old place.
        pCaption->SetRect(CZaraRect());
        pCaption->SetGroupRect(CZaraRect());
    }
    m_dblExtent = 0.0;
    // Tiles are placed from the unscrolled origin, so the bar has to start over in the same pass;
    // an old position would no longer match their rectangles.
    m_scrollBar.Reset();

    // The caption row.
    const double c = GetCaptionHeight(pGM);
    m_dblRightButtonsEdge = kNoButtonsEdge;
    m_dblLeftButtonsEdge = 0.0;
    if (c > 0.0) {
        m_rectCaption = m_rect;
        m_rectCaption.bottom = m_rect.top + c;
        const double yCenter = m_rectCaption.CenterPoint().y;
        double x = m_rectCaption.left + 2.0 * hm;
        double xr = m_rectCaption.right - 1.0;
        // Left-aligned buttons grow rightwards and right-aligned ones leftwards, one unit apart.
        // In a row from 0 to 800 with a margin of 10, a left button 32 wide takes 20 to 52 and a
        // right one 767 to 799. The text then gets the space between the edges 53 and 766.
        for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != NULL;) {
            CZaraWinUITilesCaptionButton* pButton = m_lstCaptionButtons.GetNext(pos);
            const CZaraSize size = pButton->GetSize(pGM);
            if (IsSizeEmpty(size)) {
                pButton->SetRect(CZaraRect());
                continue;
            }
            const double top = yCenter - size.cy / 2.0;
            if (!pButton->IsRightAligned()) {
                pButton->SetRect(CZaraRect(x, top, x + size.cx, top + size.cy));
                x += size.cx + 1.0;
                m_dblLeftButtonsEdge = x;
            } else if (m_dblLeftButtonsEdge > xr - size.cx) {
                // Would overlap the left-aligned buttons already placed. The empty rectangle makes
                // OnDraw skip it.
                pButton->SetRect(CZaraRect());
            } else {
                pButton->SetRect(CZaraRect(xr - size.cx, top, xr, top + size.cy));
                xr -= size.cx + 1.0;
                m_dblRightButtonsEdge = xr;
            }
        }
    } else {
        // Without a row, old button rectangles must go too, or they would keep a place they no
        // longer have.
        m_rectCaption.SetRectEmpty();
        for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != NULL;)
            m_lstCaptionButtons.GetNext(pos)->SetRect(CZaraRect());
    }

    m_rectTiles = m_rect;
    m_rectTiles.top += c;
    // For an object of 800 by 600 with a caption row of 46 and margins of 10, the tiles get 20 to
    // 780 across and 56 to 590 down.
    m_rectTiles.DeflateRect(CZaraSize(2.0 * hm, vm));

    // Without tiles there is nothing to show or reach: no view, no visible objects.
    if (m_lstTiles.IsEmpty())
        return;
    LayoutTiles(pGM);

    // The view covers the tile area, so it follows each layout that has tiles and is repainted at
    // once rather than with the next paint message.
    if (m_pWndView != NULL && m_pWndView->GetSafeHwnd() != NULL) {
        const CRect rect(m_rectTiles.ToRect());
        m_pWndView->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(),
                                 SWP_NOACTIVATE | SWP_NOZORDER);
        m_pWndView->RedrawWindow(NULL, NULL, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    }

    // Accessibility order: tiles last to first, then captions, then buttons.
    for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != NULL;)
        m_lstVisible.AddHead(m_lstCaptionButtons.GetNext(pos));
    // AddHead turns each list around. Buttons B1, B2, captions C1, C2 and tiles T1, T2 end up as
    // T2, T1, C2, C1, B2, B1.
    for (POSITION pos = m_lstGroupCaptions.GetHeadPosition(); pos != NULL;)
        m_lstVisible.AddHead(m_lstGroupCaptions.GetNext(pos));
    for (POSITION pos = m_lstDisplay.GetHeadPosition(); pos != NULL;) {
        CZaraWinUITile* pTile = m_lstDisplay.GetNext(pos);
        if (pTile->IsVisible() && !pTile->GetRect().IsRectEmpty())
            m_lstVisible.AddHead(pTile);
    }
}

// Horizontally, tiles fill columns two squares wide from top to bottom; vertically, they fill rows
// from left to right. A new group starts a new column or row. m_dblExtent follows the farthest
// cell edge in the scroll direction and becomes the total of the scroll bar, so it must be 0 on
// entry, as RecalcLayout leaves it.
void CZaraWinUITiles::LayoutTiles(CZaraGraphicsManager* pGM)
{
    const double hm = m_dblMarginH;
    const double vm = m_dblMarginV;
    const double w = m_sizeSquare.cx;
    const double h = m_sizeSquare.cy;
    const CZaraRect& area = m_rectTiles;
    const BOOL bHorz = m_bHorizontalLayout;

    int g = 0;
    CZaraWinUITilesGroupCaption* C = GetGroupCaption(0);
    // C moves on from group to group; this copy is needed at the end to hide the caption of group
    // 0.
    CZaraWinUITilesGroupCaption* const C0 = C;
    BOOL bAllInGroup0 = TRUE;
    CZaraSize sizeCaption = GetGroupCaptionSize(pGM, 0);
    // Captures by reference, so it follows sizeCaption as groups change. A caption 24 high with a
    // margin of 10 pushes the tiles down by 34; an empty one by nothing.
    auto captionGap = [&]() { return sizeCaption.cy + (sizeCaption.cx != 0.0 && sizeCaption.cy != 0.0 ? vm : 0.0); };

    double x = area.left;
    double y = area.top + captionGap();
    double dblColumnStart = x;
    double dblRowStart = y;
    // Starts with no width; the rectangle grows to the right as tiles of the group are placed.
    if (C != NULL)
        C->SetRect(CZaraRect(x, area.top, x, area.top + sizeCaption.cy));
    // With less than two squares of height there is no use in columns, so tiles run on in one row.
    // For squares 130 high the limit is 260: an area of 290 less a caption of 24 and a margin of
    // 10 leaves 256, hence one row.
    const BOOL bSingleRow = bHorz && (area.Height() - sizeCaption.cy - vm) < 2.0 * h;
    CZaraRect rectGroup(x, area.top, x, area.top);

    for (POSITION pos = m_lstDisplay.GetHeadPosition(); pos != NULL;) {
        CZaraWinUITile* T = m_lstDisplay.GetNext(pos);
        if (!T->IsVisible()) {
            // The empty rectangle keeps a hidden tile out of drawing, scrolling and the visible
            // list.
            T->SetRect(CZaraRect());
            continue;
        }
        if (T->GetGroup() != 0)
            bAllInGroup0 = FALSE;
        const CZaraSize sizeTile = T->GetSize();
        const double tw = sizeTile.cx;
        const double th = sizeTile.cy;

        if (T->GetGroup() != g) {
            // Closes the group just finished. If it got no tile, its rectangle is still empty and
            // OnDraw paints no background for it.
            if (C != NULL)
                C->SetGroupRect(rectGroup);
            g = T->GetGroup();
            C = GetGroupCaption(g);
            sizeCaption = GetGroupCaptionSize(pGM, g);
            if (bHorz) {
                // An extent of 0 means that no tile has been placed yet, so the first group used
                // starts at the left edge. Later ones keep a gap: after an extent of 328 with a
                // margin of 10 the next group starts at 368.
                x = m_dblExtent != 0.0 ? m_dblExtent + 4.0 * hm : dblColumnStart;
                y = area.top;
                rectGroup = CZaraRect(x, area.top, x, area.top);
                if (C != NULL)
                    C->SetRect(CZaraRect(x, area.top, x, area.top + sizeCaption.cy));
                y += captionGap();
                dblColumnStart = x;
            } else {
                y = m_dblExtent != 0.0 ? m_dblExtent + 2.0 * vm : dblRowStart;
                x = area.left;
                rectGroup = CZaraRect(x, y, x, y);
                if (C != NULL)
                    C->SetRect(CZaraRect(x, y, x + sizeCaption.cx, y + sizeCaption.cy));
                y += captionGap();
                dblRowStart = y;
            }
        }
        if (bHorz && !bSingleRow && T->IsWide() && dblColumnStart < x) {
            // A wide tile needs both halves of a column row. If the left half is taken, it moves
            // to the next row and the right half stays free.
            x = dblColumnStart;
            y += h;
        }
        if (bHorz && !bSingleRow && y + th > area.bottom) {
            // The column is full, so the next one starts two squares to the right, below the
            // caption. The fit is not tested again: a tile too high for the area is placed there
            // all the same.
            x += 2.0 * w;
            y = area.top + captionGap();
            dblColumnStart = x;
        } else if (!bHorz && x + tw > area.right && x > area.left) {
            // Reached only when the row already holds a tile; otherwise a tile wider than the area
            // would leave an empty row above it.
            y += th;
            x = area.left;
        }

        const CZaraRect rectCell(x, y, x + tw, y + th);
        // Measured on the cell, so the margin after the last tile counts in the scroll range.
        m_dblExtent = std::max(m_dblExtent, bHorz ? rectCell.right : rectCell.bottom);
        // Kept so that OnChangeRect can be called with the old place once the new one is set; a
        // tile that ends up where it was gets no call.
        const CZaraRect rectOld = T->GetRect();
        // Margins wider than the cell leave an empty tile, not one of negative size.
        T->SetRect(CZaraRect(rectCell.left, rectCell.top, std::max(rectCell.left, rectCell.right - hm),
                             std::max(rectCell.top, rectCell.bottom - vm)));
        if (C != NULL) {
            CZaraRect rc = C->GetRect();
            // The caption becomes as wide as the tiles of its group, which gives its clipped text
            // the whole width.
            rc.right = std::max(rc.right, T->GetRect().right);
            C->SetRect(rc);
        }

        // In columns, a wide tile or one in the right half ends the row; a small tile in the left
        // half leaves x one tile further for its neighbour. With squares of 154 and a column at
        // 20, small tiles take x 20 and 174, and the third is back at 20 one row down.
        if (bHorz && !bSingleRow && (T->IsWide() || dblColumnStart < x)) {
            x = dblColumnStart;
            y += th;
        } else {
            x += tw;
        }
        if (T->GetRect() != rectOld)
            T->OnChangeRect(rectOld);
        // The rectangle began at the top of the caption, so the group background covers caption
        // and tiles together.
        rectGroup.right = std::max(rectGroup.right, T->GetRect().right);
        rectGroup.bottom = std::max(rectGroup.bottom, T->GetRect().bottom);
    }

    // A board whose visible tiles are all in group 0 shows no group caption.
    if (bAllInGroup0 && C0 != NULL)
        C0->SetRect(CZaraRect());
    if (C != NULL)
        C->SetGroupRect(rectGroup);

    // Without a placed tile the bar stays as RecalcLayout reset it.
    if (m_dblExtent != 0.0) {
        m_scrollBar.SetTotal(m_dblExtent);
        // One scroll step moves the board by one square.
        m_scrollBar.SetStep(bHorz ? w : h);
        UpdateScrollBar(pGM);
    }
}

void CZaraWinUITiles::UpdateScrollBar(CZaraGraphicsManager* pGM)
{
    // Stays empty if the content fits, and that is how the wheel, the pan gesture and the arrow
    // repeat know there is nothing to scroll. A vertical bar begins below the caption row, which
    // doesn't scroll.
    CZaraRect rectBar;
    if (m_bHorizontalLayout && m_rect.Width() < m_dblExtent) {
        rectBar = m_rect;
        rectBar.top = rectBar.bottom - ::GetSystemMetrics(SM_CYHSCROLL);
    } else if (!m_bHorizontalLayout && m_rect.Height() < m_dblExtent) {
        rectBar = m_rect;
        rectBar.top += GetCaptionHeight(pGM);
        rectBar.left = rectBar.right - ::GetSystemMetrics(SM_CXVSCROLL);
    }
    m_scrollBar.SetHorizontal(m_bHorizontalLayout);
    m_scrollBar.SetRect(rectBar);
}

// ---- drawing

void CZaraWinUITiles::OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, DWORD dwFlags)
{
    // Layout waits until here because measuring text needs the graphics manager. Rectangles read
    // between a change and the next draw are those of the previous layout.
    if (IsDirty()) {
        RecalcLayout(pGM);
        SetDirty(FALSE, FALSE);
    }
    // Without this bit the call ends after the layout, so it can bring the rectangles up to date
    // without painting.
    if ((dwFlags & 2) == 0)
        return;
    pGM->FillRectangle(m_rect, m_brFill);

    for (POSITION pos = m_lstGroupCaptions.GetHeadPosition(); pos != NULL;) {
        CZaraWinUITilesGroupCaption* pCaption = m_lstGroupCaptions.GetNext(pos);
        if (pCaption->GetGroupRect().IsRectEmpty())
            continue;
        CZaraRect rect(pCaption->GetGroupRect());
        // Widened by one margin on each side, so the background shows as a border around the
        // tiles.
        rect.InflateRect(CZaraSize(m_dblMarginH, m_dblMarginV));
        OnDrawGroupBackground(pGM, rect, pCaption);
    }

    const BOOL bDragging = m_ptDrag != CZaraPoint(-1.0, -1.0);
    CZaraRect rectInter;
    for (POSITION pos = m_lstDisplay.GetHeadPosition(); pos != NULL;) {
        CZaraWinUITile* pTile = m_lstDisplay.GetNext(pos);
        // The dragged tile is left out here and drawn last, so it lies above the rest.
        if ((bDragging && pTile == m_pPressed) || !pTile->IsVisible() ||
            !rectInter.IntersectRect(pTile->GetRect(), rectClip))
            continue;
        pGM->SetClipRect(pTile->GetRect(), CZaraGraphicsManager::CLIP_REPLACE);
        pTile->OnDraw(this, pGM, pTile == m_pFocused, pTile == m_pHot);
        pGM->ReleaseClipArea();
    }

    for (POSITION pos = m_lstGroupCaptions.GetHeadPosition(); pos != NULL;) {
        CZaraWinUITilesGroupCaption* pCaption = m_lstGroupCaptions.GetNext(pos);
        if (pCaption->GetRect().IsRectEmpty() || !rectInter.IntersectRect(pCaption->GetRect(), rectClip))
            continue;
        pGM->SetClipRect(pCaption->GetRect(), CZaraGraphicsManager::CLIP_REPLACE);
        OnDrawGroupCaption(pGM, pCaption, pCaption == m_pHot, pCaption == m_pPressed);
        pGM->ReleaseClipArea();
    }

    if (!m_rectCaption.IsRectEmpty()) {
        // In a vertical layout scrolled tiles slide up under the caption row and have just been
        // painted there, so the strip is filled again before the text. Horizontal scrolling moves
        // them sideways, below the row.
        if (!m_bHorizontalLayout && m_scrollBar.GetPos() != 0.0) {
            // A gradient spans the whole object here as it does behind the
            // tiles, so the refilled strip matches the background below it.
            pGM->SetGradientBounds(m_rect);
            pGM->FillRectangle(m_rectCaption, m_brFill);
            pGM->SetGradientBounds(CZaraRect());
        }
        CZaraRect rectText(m_rectCaption);
        if (m_dblRightButtonsEdge > kNoButtonsEdge)
            rectText.right = m_dblRightButtonsEdge;
        if (m_dblLeftButtonsEdge > 0.0)
            rectText.left = m_dblLeftButtonsEdge;
        // When buttons use up the row, the text is left out rather than drawn into a reversed
        // rectangle.
        if (rectText.left < rectText.right)
            OnDrawCaption(pGM, rectText);
        for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != NULL;) {
            CZaraWinUITilesCaptionButton* pButton = m_lstCaptionButtons.GetNext(pos);
            if (!pButton->GetRect().IsRectEmpty() && rectInter.IntersectRect(pButton->GetRect(), rectClip))
                OnDrawCaptionButton(pGM, pButton, pButton == m_pHot, pButton == m_pPressed);
        }
    }

    m_scrollBar.OnDraw(pGM);

    if (bDragging && m_pPressed != NULL) {
        // The tile takes the drag point as its top left corner just for this draw. Its own
        // rectangle is put back afterwards, because layout and scrolling still rely on it.
        const CZaraRect rectSaved = m_pPressed->GetRect();
        m_pPressed->SetRect(CZaraRect(m_ptDrag, rectSaved.Size()));
        pGM->SetClipRect(m_pPressed->GetRect(), CZaraGraphicsManager::CLIP_REPLACE);
        m_pPressed->OnDraw(this, pGM, TRUE, TRUE);
        pGM->ReleaseClipArea();
        m_pPressed->SetRect(rectSaved);
    }
}

void CZaraWinUITiles::OnDrawGroupBackground(CZaraGraphicsManager* pGM, const CZaraRect& rect,
                                            CZaraWinUITilesGroupCaption* pCaption)
{
    // The outline grows with the application scale, so it doesn't look thinner on dense screens.
    const double dblWidth = g_globalData.m_bScaling ? g_globalData.m_dblScale : 1.0;
    if (m_bRoundedShapes) {
        const CZaraRoundedRect rr(rect, m_dblCornerRadius, m_dblCornerRadius);
        if (!pCaption->GetFillBrush().IsEmpty())
            pGM->FillRoundedRectangle(rr, pCaption->GetFillBrush());
        if (!pCaption->GetOutlineBrush().IsEmpty())
            pGM->DrawRoundedRectangle(rr, pCaption->GetOutlineBrush(), dblWidth);
    } else {
        if (!pCaption->GetFillBrush().IsEmpty())
            pGM->FillRectangle(rect, pCaption->GetFillBrush());
        if (!pCaption->GetOutlineBrush().IsEmpty())
            pGM->DrawRectangle(rect, pCaption->GetOutlineBrush(), dblWidth);
    }
}

void CZaraWinUITiles::OnDrawCaption(CZaraGraphicsManager* pGM, const CZaraRect& rect)
{
    CZaraRect rectText(rect);
    rectText.DeflateRect(CZaraSize(m_dblMarginH, 0.0));
    pGM->DrawText(m_strCaption, rectText, m_formatCaption, m_brCaption);
}

void CZaraWinUITiles::OnDrawGroupCaption(CZaraGraphicsManager* pGM, CZaraWinUITilesGroupCaption* pCaption, BOOL bHot,
                                         BOOL bPressed)
{
    // The flags change places: the object takes pressed before hot. Tiles receive their focused
    // state in that first position.
    pCaption->OnDraw(this, pGM, bPressed, bHot);
}

void CZaraWinUITiles::OnDrawCaptionButton(CZaraGraphicsManager* pGM, CZaraWinUITilesCaptionButton* pButton, BOOL bHot,
                                          BOOL bPressed)
{
    pButton->OnDraw(this, pGM, bPressed, bHot);
}

void CZaraWinUITiles::OnDrawFrame(CZaraGraphicsManager* pGM, const CZaraRect& rect)
{
    // Going through whole pixels keeps the frame sharp.
    CZaraRect rc(CRect(rect.ToRect()));
    if (pGM->GetType() != CZaraGraphicsManager::TYPE_GDI) {
        // An outline in GDI leaves out the right and bottom edge by itself; other renderers draw
        // on it. Pulling both in by one keeps the line inside: 100 by 50 becomes 99 by 49.
        rc.right -= 1.0;
        rc.bottom -= 1.0;
    }
    pGM->FillRectangle(rc, m_brFill);
    if (!m_brBorder.IsEmpty())
        pGM->DrawRectangle(rc, m_brBorder, 1.0);
}

void CZaraWinUITiles::OnScaleRatioChanged(const CZaraSize& sizeScaleRatioOld)
{
    CZaraBaseVisualObject::OnScaleRatioChanged(sizeScaleRatioOld);
    const double rx = GetScaleRatio().cx;
    const double ry = GetScaleRatio().cy;
    m_formatTileName.Scale(ry);
    m_formatTileText.Scale(ry);
    m_formatTileHeader.Scale(ry);
    m_formatBadge.Scale(ry);
    // Computed from the unscaled value, so ratios don't pile up: a margin of 10 is 15 at ratio 1.5
    // and then 20 at ratio 2, not 30.
    m_dblMarginH = m_dblMarginHUnscaled * rx;
    m_dblMarginV = m_dblMarginVUnscaled * ry;
    // A ratio of no size (or a huge one) still leaves a square the keys can
    // step across and the layout can place.
    const auto held = [](double d) {
        // Comparisons with NaN are false, so the test is written to send NaN to the smallest side
        // as well.
        return d >= kMinSquareSide ? std::min(d, kMaxSquareSide) : kMinSquareSide;  // NaN: the smallest
    };
    m_sizeSquare = CZaraSize(held(m_sizeSquareUnscaled.cx * rx), held(m_sizeSquareUnscaled.cy * ry));
    m_dblCornerRadius = m_dblCornerRadiusUnscaled * rx;
    SetDirty(TRUE, FALSE);
}

// ---- the Back button

void CZaraWinUITiles::EnableNavigationBackButton(BOOL bEnable, CRuntimeClass* pButtonClass)
{
    m_bNavigationButton = bEnable;
    if (bEnable) {
        // A Back button already in the list is kept, so enabling twice doesn't add a second one.
        for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != NULL;) {
            if (m_lstCaptionButtons.GetNext(pos)->IsKindOf(RUNTIME_CLASS(CZaraWinUITilesNavigationButton)))
                return;
        }
        CZaraWinUITilesNavigationButton* pButton = NULL;
        if (pButtonClass != NULL) {
            // The class passed in may be of another kind or fail to create. The cast then gives
            // NULL, the object is deleted, which is harmless for NULL, and the standard button is
            // used.
            CObject* pObject = pButtonClass->CreateObject();
            pButton = DYNAMIC_DOWNCAST(CZaraWinUITilesNavigationButton, pObject);
            if (pButton == NULL)
                delete pObject;
        }
        if (pButton == NULL)
            pButton = new CZaraWinUITilesNavigationButton;
        pButton->SetOwner(this);
        CString strBack;
        strBack.LoadString(kTileBackStringID);
        pButton->SetToolTip(strBack);
        // Put at the head so that it is placed before the other buttons in the row.
        m_lstCaptionButtons.AddHead(pButton);
    } else {
        for (POSITION pos = m_lstCaptionButtons.GetHeadPosition(); pos != NULL;) {
            // GetNext moves pos on, while RemoveAt needs the position of the button itself.
            const POSITION posCur = pos;
            CZaraWinUITilesCaptionButton* pButton = m_lstCaptionButtons.GetNext(pos);
            if (!pButton->IsKindOf(RUNTIME_CLASS(CZaraWinUITilesNavigationButton)))
                continue;
            if (m_pHot == pButton)
                m_pHot = NULL;
            if (m_pPressed == pButton)
                m_pPressed = NULL;
            if (m_pFocused == pButton)
                m_pFocused = NULL;
            if (m_pViewOwner == pButton)
                m_pViewOwner = NULL;
            m_lstCaptionButtons.RemoveAt(posCur);
            delete pButton;
        }
        m_lstVisible.RemoveAll();
    }
    SetDirty(TRUE, FALSE);
}

// ---- scrolling and visibility

void CZaraWinUITiles::OnClickAndHoldEvent(UINT nID, const CZaraPoint& pt)
{
    // The bar names its arrows as the held area (ids 1001, 1002).
    if (nID == CZaraVisualScrollBar::ID_FIRST_BUTTON || nID == CZaraVisualScrollBar::ID_SECOND_BUTTON)
        OnScrollRepeat(&m_scrollBar, pt);
}

void CZaraWinUITiles::OnScrollRepeat(CZaraVisualScrollBar* pScrollBar, const CZaraPoint& pt)
{
    // An empty rectangle means that no bar is shown, so a late repeat does nothing.
    if (pScrollBar == NULL || pScrollBar->GetRect().IsRectEmpty())
        return;
    // Forward: the second arrow, or the track past the thumb.
    const CZaraRect& rectThumb = pScrollBar->GetThumbRect();
    // For a thumb from 60 to 100 on a track from 20 to 180, a point at 150 scrolls forward and one
    // at 30 scrolls back.
    const BOOL bPastThumb = pScrollBar->IsHorizontal() ? pt.x >= rectThumb.right : pt.y >= rectThumb.bottom;
    const BOOL bForward = pScrollBar->GetSecondButtonRect().PtInRect(pt) ||
                          (pScrollBar->GetTrackRect().PtInRect(pt) && bPastThumb);
    pScrollBar->ScrollStep(bForward);
}

void CZaraWinUITiles::OnScroll(CZaraVisualScrollBar*, double dblDelta)
{
    if (dblDelta == 0.0)
        return;
    // The delta is new minus old position, and the content moves the other way: going from 100 to
    // 150 shifts tiles by -50.
    const CZaraPoint ptMove = m_bHorizontalLayout ? CZaraPoint(-dblDelta, 0.0) : CZaraPoint(0.0, -dblDelta);
    for (POSITION pos = m_lstDisplay.GetHeadPosition(); pos != NULL;) {
        CZaraWinUITile* pTile = m_lstDisplay.GetNext(pos);
        if (!pTile->IsVisible() || pTile->GetRect().IsRectEmpty())
            continue;
        CZaraRect rect(pTile->GetRect());
        // Rectangles are moved in place, which avoids a layout; a layout would reset the bar that
        // is being scrolled.
        rect.Offset(ptMove);
        pTile->SetRect(rect);
    }
    for (POSITION pos = m_lstGroupCaptions.GetHeadPosition(); pos != NULL;) {
        CZaraWinUITilesGroupCaption* pCaption = m_lstGroupCaptions.GetNext(pos);
        CZaraRect rect(pCaption->GetRect());
        // Unplaced captions need no test here, because an empty rectangle stays empty when
        // shifted.
        rect.Offset(ptMove);
        pCaption->SetRect(rect);
        CZaraRect rectGroup(pCaption->GetGroupRect());
        rectGroup.Offset(ptMove);
        pCaption->SetGroupRect(rectGroup);
    }
    Redraw();
}

BOOL CZaraWinUITiles::OnMouseWheel(const CZaraPoint&, short nDelta)
{
    if (m_scrollBar.GetRect().IsRectEmpty())
        return FALSE;
    // A wheel notch is 120. A delta of -240 makes two steps forward; one of 60 makes none, yet the
    // event still counts as handled. The cast to int comes before abs, so -32768 has a valid
    // result.
    const int nSteps = std::abs(static_cast<int>(nDelta)) / 120;
    for (int i = 0; i < nSteps; ++i)
        m_scrollBar.ScrollStep(nDelta < 0);
    return TRUE;
}

BOOL CZaraWinUITiles::GetGestureConfig(CZaraGestureConfig& config)
{
    // Single-finger vertical and horizontal panning, gutter and inertia.
    config.EnablePan(TRUE, 0x1E);
    return TRUE;
}

BOOL CZaraWinUITiles::OnGestureEventPan(const CZaraPoint& ptFrom, const CZaraPoint& ptTo, CZaraSize& sizeOverPan)
{
    if (m_scrollBar.GetRect().IsRectEmpty() || m_scrollBar.GetStep() == 0.0)
        return FALSE;
    // A pan that begins on the thumb drags it; the code below moves the content with the finger
    // instead.
    if (m_scrollBar.DragThumb(ptFrom, ptTo))
        return TRUE;
    const BOOL bHorz = m_bHorizontalLayout;
    const double d = bHorz ? ptTo.x - ptFrom.x : ptTo.y - ptFrom.y;
    const double dblPage = bHorz ? m_scrollBar.GetTrackRect().Width() : m_scrollBar.GetTrackRect().Height();
    const double dblMax = std::max(0.0, m_scrollBar.GetTotal() - dblPage);
    const double dblOld = m_scrollBar.GetPos();
    // Content follows the finger, so a move to the right or down lowers the position.
    const double dblWanted = dblOld - d;
    const double dblNew = std::min(std::max(dblWanted, 0.0), dblMax);
    // With a total of 900 and a page of 600 the limit is 300. A pan of -250 from 100 stops at 300,
    // a change of 200, and reports no excess. A further pan of -50 changes nothing and reports an
    // over-pan of -50.
    if (dblNew != dblOld) {
        m_scrollBar.SetPos(dblNew);
        // SetPos merely stores the value, so the thumb has to be laid out and OnScroll called from
        // here.
        m_scrollBar.RecalcThumb();
        OnScroll(&m_scrollBar, dblNew - dblOld);
    } else if (dblNew != dblWanted) {
        (bHorz ? sizeOverPan.cx : sizeOverPan.cy) = dblNew - dblWanted;
    }
    return TRUE;
}

BOOL CZaraWinUITiles::IsObjectVisible(const CZaraWinUIBaseObject* pObject) const
{
    if (pObject == NULL || pObject->GetRect().IsRectEmpty())
        return FALSE;
    const CZaraRect& r = pObject->GetRect();
    const CZaraRect& a = m_rectTiles;
    // An object that fits must lie wholly inside the area; one larger than the area counts as
    // visible once its leading edge is inside, or it could never pass. In an area from 20 to 780,
    // 174 to 318 is visible and 700 to 844 is not.
    if (m_bHorizontalLayout)
        return r.Width() > a.Width() ? a.right >= r.left && r.left >= a.left : r.left >= a.left && a.right >= r.right;
    return r.Height() > a.Height() ? a.bottom >= r.top && r.top >= a.top : r.top >= a.top && a.bottom >= r.bottom;
}

void CZaraWinUITiles::EnsureVisible(CZaraWinUIBaseObject* pObject)
{
    CWnd* pWnd = GetOwner();
    if (pObject == NULL || IsObjectVisible(pObject) || pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return;
    // Holds back painting so that the single steps don't flicker. Windows allows one locked window
    // at a time, so every path from here has to reach the unlock below.
    pWnd->LockWindowUpdate();
    SetDirty(TRUE, TRUE);
    for (;;) {
        if (IsObjectVisible(pObject))
            break;
        const double dblPos = m_scrollBar.GetPos();
        m_scrollBar.ScrollStep(TRUE);
        // An unchanged position means the end is reached or nothing can scroll. Without this test
        // an object that can't come into view would keep the loop running.
        if (m_scrollBar.GetPos() == dblPos)
            break;
    }
    pWnd->UnlockWindowUpdate();
    Redraw();
}

void CZaraWinUITiles::RedrawObject(CZaraWinUIBaseObject* pObject)
{
    CWnd* pWnd = GetOwner();
    if (pObject == NULL || pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return;
    CRect rect(pObject->GetRect().ToRect());
    // One extra pixel on each side makes up for rounding the rectangle to whole pixels.
    rect.InflateRect(1, 1);
    pWnd->RedrawWindow(rect, NULL, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

// ---- look colours

void CZaraWinUITiles::OnChangeVisualManager()
{
    // Without this flag, colours set through the setters survive a change of look.
    if (!m_bVisualManagerColors)
        return;
    CZaraWinUITilesColors colors;
    CZaraVisualManager::GetInstance()->GetWinUITilesColors(colors);
    // Goes through the setter so that the focus frame colour is derived again. No redraw yet,
    // since the other brushes still hold the old look; one Redraw at the end covers them.
    SetFillBrush(colors.m_brBackground, FALSE);
    m_brBorder = colors.m_brFrame;
    m_brTileDefault = colors.m_brTile;
    m_brTileHighlightedDefault = colors.m_brTileHighlighted;
    m_clrBorderDefault = colors.m_clrBorder;
    m_clrHotBorderDefault = colors.m_clrHotBorder;
    m_clrFocusBorderDefault = colors.m_clrFocusBorder;
    m_brCaption = CZaraBrush(colors.m_clrCaptionText, 1.0);
    m_clrTextDefault = colors.m_clrText;
    m_scrollBar.OnChangeVisualManager();
    Redraw();
}
