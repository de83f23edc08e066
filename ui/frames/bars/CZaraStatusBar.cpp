/*
 * Draws and manages a bar of panes holding text, icons, animations and progress, each kept as a
 * record in the base class's element buffer. SetIndicators builds the records, RecalcLayout gives
 * them rectangles, and painting, hit testing, tooltips and accessibility all read those
 * rectangles. Setters change a record and then repaint or lay out as needed. The pane with ID 0
 * stands for the bar's window text. Pane strings and image lists are owned by the records and
 * released through the setters or the destructor.
 */
#include "CZaraStatusBar.h"

#include "CZaraDockSite.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMemDC.h"
#include "CZaraPopupMenu.h"
#include "CZaraStatusCmdUI.h"
#include "CZaraVisualManager.h"
#include "TooltipFactory.h"

#include <algorithm>
#include <cwchar>

IMPLEMENT_DYNAMIC(CZaraStatusBar, CZaraControlBar)

namespace {

const int kGap = 2;
const DWORD kSizeGrip = 0x0100;  // SBARS_SIZEGRIP

// The tooltip text of every status bar is served from here.
CString& SharedTipBuffer()
{
    // The tooltip control reads the string after the notification handler has returned, so the
    // buffer has to outlive that call.
    static CString s_strTip;
    return s_strTip;
}

// Replaces a heap copy: the same text, or an empty one onto none, changes
// nothing. FALSE only when the copy fails.
BOOL ReplaceText(LPWSTR& lpszField, LPCWSTR lpszNew, BOOL* pbChanged)
{
    // An empty string is stored as null, so a field that is not null always holds text. Setting ""
    // over "Ready" frees the copy and reports a change; setting "" over null reports none.
    const BOOL bEmpty = lpszNew == nullptr || *lpszNew == 0;
    *pbChanged = lpszField != nullptr ? (lpszNew == nullptr || std::wcscmp(lpszField, lpszNew) != 0) : !bEmpty;
    if (!*pbChanged)
        return TRUE;
    std::free(lpszField);
    lpszField = bEmpty ? nullptr : _wcsdup(lpszNew);
    return bEmpty || lpszField != nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CZaraStatusBar, CZaraControlBar)
    ON_WM_NCHITTEST()
    ON_WM_SYSCOMMAND()
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETFONT, &CZaraStatusBar::OnSetFont)
    ON_MESSAGE(WM_GETFONT, &CZaraStatusBar::OnGetFont)
    ON_MESSAGE(WM_SETTEXT, &CZaraStatusBar::OnSetText)
    ON_MESSAGE(WM_GETTEXT, &CZaraStatusBar::OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, &CZaraStatusBar::OnGetTextLength)
    ON_WM_SETTINGCHANGE()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_WM_CREATE()
    ON_WM_SHOWWINDOW()
    ON_WM_STYLECHANGED()
    ON_REGISTERED_MESSAGE(ZARA_UPDATETOOLTIPS, &CZaraStatusBar::OnUpdateToolTips)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CZaraStatusBar::OnNeedTipText)
END_MESSAGE_MAP()

CZaraStatusBar::CZaraStatusBar()
    : m_bPaneDoubleClick(FALSE), m_bDrawExtendedArea(FALSE), m_bNoLookNotify(FALSE), m_hFont(nullptr),
      m_cxSizeBox(0), m_rectSizeBox(0, 0, 0, 0), m_pToolTip(nullptr)
{
    m_cxLeftBorder = 4;
    m_cxRightBorder = 0;
    m_cyTopBorder = 2;
    m_cyBottomBorder = 0;
}

CZaraStatusBar::~CZaraStatusBar()
{
    // Panes can be filled without a window, in which case OnDestroy never runs and the records are
    // released here. After OnDestroy the fields are null and nothing is freed twice.
    for (int i = 0; i < m_nElementCount; ++i) {
        CZaraStatusBarPaneInfo& pane = Panes()[i];
        std::free(pane.lpszText);
        std::free(pane.lpszToolTip);
        std::free(pane.lpszToolTipDescription);
        if (pane.hImageList != nullptr)
            ImageList_Destroy(pane.hImageList);
    }
}

// ---------------------------------------------------------------------------
// Creation

BOOL CZaraStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, nID);
}

BOOL CZaraStatusBar::CreateEx(CWnd* pParentWnd, DWORD /*dwCtrlStyle*/, DWORD dwStyle, UINT nID)
{
    // Set before CWnd::CreateEx, because PreCreateWindow reads and adjusts m_dwBarStyle during
    // that call.
    m_dwBarStyle = dwStyle & 0x0040FFFF;
    SetBarAlignment(m_dwBarStyle);
    m_dwControlBarStyle = 0;
    m_nBarId = static_cast<int>(nID);
    // The grip bit only permits a size box; RecalcLayout decides from the frame's current state
    // whether there is room and use for one.
    if (pParentWnd != nullptr && (pParentWnd->GetStyle() & WS_THICKFRAME))
        dwStyle |= kSizeGrip;
    const CString strClass = g_globalData.RegisterWindowClass(L"DAROStatusBar");
    if (!CWnd::CreateEx(0, strClass, nullptr, dwStyle | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    SetOwner(pParentWnd);
    // The library's frames list their bars through the dock site they offer.
    if (CZaraDockSite* pSite = CZaraDockSite::FromWnd(pParentWnd))
        pSite->AddControlBar(this, TRUE);
    else if (pParentWnd != nullptr && pParentWnd->IsKindOf(RUNTIME_CLASS(CDialog)) &&
             pParentWnd == AfxGetMainWnd())
        m_bInDialog = TRUE;
    return TRUE;
}

BOOL CZaraStatusBar::PreCreateWindow(CREATESTRUCT& cs)
{
    // CBRS_BOTTOM stands for bottom alignment together with a top border. Just that exact
    // combination loses its border bits; any other choice of borders is kept.
    if ((m_dwBarStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY)) == CBRS_BOTTOM)
        m_dwBarStyle &= ~(CBRS_BORDER_ANY | CBRS_BORDER_3D);
    return CWnd::PreCreateWindow(cs);
}

int CZaraStatusBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CZaraControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    TooltipFactory::Create(m_pToolTip, this, 1);
    return 0;
}

void CZaraStatusBar::OnDestroy()
{
    TooltipFactory::Destroy(m_pToolTip);
    // Clearing through the setters while the window still exists lets SetPaneAnimation stop its
    // timers, and leaves null fields for the destructor.
    for (int i = 0; i < m_nElementCount; ++i) {
        SetPaneText(i, nullptr, FALSE);
        SetTipText(i, nullptr);
        SetTipDescription(i, nullptr);
        SetPaneIcon(i, nullptr, FALSE, FALSE);
    }
    CZaraControlBar::OnDestroy();
}

// ---------------------------------------------------------------------------
// Panes

BOOL CZaraStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    // Refused before the panes in place lose anything.
    if (nIDCount < 0)
        return FALSE;
    // SetElementBuffer gets only a count and a record size and knows nothing of what the records
    // own, so strings and image lists are released first. Clearing the tips also removes their
    // tools while the old pane count still covers them.
    for (int i = 0; i < m_nElementCount; ++i) {
        SetPaneText(i, nullptr, FALSE);
        SetPaneIcon(i, nullptr, FALSE, FALSE);
        SetTipText(i, nullptr);
        SetTipDescription(i, nullptr);
    }
    if (!SetElementBuffer(nIDCount, sizeof(CZaraStatusBarPaneInfo)))
        return FALSE;

    BOOL bResult = TRUE;
    if (lpIDArray != nullptr) {
        // The text is measured in the bar's own font on a screen DC, so this also works before the
        // window exists.
        CClientDC dc(nullptr);
        HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), GetCurrentFont());
        for (int i = 0; i < nIDCount; ++i) {
            // -1 marks a colour as not set and a progress total as no progress bar, so OnDrawPane
            // falls back to its defaults.
            CZaraStatusBarPaneInfo& pane = Panes()[i];
            pane.clrText = pane.clrBackground = (COLORREF)-1;
            pane.nProgressTotal = -1;
            pane.clrProgressBar = pane.clrProgressBarDest = pane.clrProgressText = (COLORREF)-1;
            pane.nID = lpIDArray[i];
            if (pane.nID != 0) {
                CString str;
                // A missing string resource ends the loop and makes the result FALSE, yet the
                // layout below still runs for the panes in place.
                if (!str.LoadString(pane.nID)) {
                    bResult = FALSE;
                    break;
                }
                // The resource string fixes the pane's width. SetPaneText does not measure again,
                // so the string should be as wide as the longest text to be shown.
                pane.cxText = dc.GetTextExtent(str).cx;
                if (!SetPaneText(i, str, FALSE)) {
                    bResult = FALSE;
                    break;
                }
            } else {
                // A pane with ID 0 has no string to measure and gets a quarter of the screen
                // width, 480 on a screen 1920 wide. If it comes first it also stretches and has no
                // border, as a message pane.
                pane.cxText = ::GetSystemMetrics(SM_CXSCREEN) / 4;
                if (i == 0)
                    pane.nStyle |= SBPS_STRETCH | SBPS_NOBORDERS;
            }
        }
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
    }
    RecalcLayout();
    return bResult;
}

int CZaraStatusBar::CommandToIndex(UINT nID) const
{
    // The first pane with the ID wins. ID 0 finds the message pane, and -1 for no match can go
    // straight to GetPaneRecord, which answers null.
    for (int i = 0; i < m_nElementCount; ++i)
        if (Panes()[i].nID == nID)
            return i;
    return -1;
}

CZaraStatusBarPaneInfo* CZaraStatusBar::GetPaneRecord(int nIndex) const
{
    // Index 255 is an alias for the first stretch pane as long as there are fewer than 255 panes;
    // with more than 255 it is an ordinary index. Null means that no pane stretches.
    if (nIndex == 255 && m_nElementCount < 255) {
        for (int i = 0; i < m_nElementCount; ++i)
            if (Panes()[i].nStyle & SBPS_STRETCH)
                return &Panes()[i];
        return nullptr;
    }
    if (nIndex < 0 || nIndex >= m_nElementCount)
        return nullptr;
    return &Panes()[nIndex];
}

UINT CZaraStatusBar::GetPaneStyle(int nIndex) const
{
    const CZaraStatusBarPaneInfo* pPane = GetPaneRecord(nIndex);
    return pPane != nullptr ? pPane->nStyle : 0;
}

void CZaraStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    CZaraStatusBarPaneInfo* pPane = GetPaneRecord(nIndex);
    if (pPane == nullptr || pPane->nStyle == nStyle)
        return;
    pPane->nStyle = nStyle;
    if (GetSafeHwnd() != nullptr) {
        // Only the pane's own rectangle is repainted. A changed stretch bit moves the panes at the
        // next RecalcLayout.
        InvalidateRect(&pPane->rect, FALSE);
        UpdateWindow();
    }
}

CString CZaraStatusBar::GetPaneText(int nIndex) const
{
    const CZaraStatusBarPaneInfo* pPane = GetPaneRecord(nIndex);
    return pPane != nullptr && pPane->lpszText != nullptr ? CString(pPane->lpszText) : CString();
}

BOOL CZaraStatusBar::SetPaneText(int nIndex, LPCWSTR lpszNewText, BOOL bUpdate)
{
    CZaraStatusBarPaneInfo* pPane = GetPaneRecord(nIndex);
    if (pPane == nullptr)
        return FALSE;
    BOOL bChanged = FALSE;
    const BOOL bResult = ReplaceText(pPane->lpszText, lpszNewText, &bChanged);
    // Unchanged text causes no repaint, so handlers that set the same text again and again don't
    // make the pane flicker. Pass FALSE for bUpdate when a layout or repaint follows anyway.
    if (bChanged && bUpdate)
        InvalidatePaneContent(nIndex);
    return bResult;
}

CString CZaraStatusBar::GetTipText(int nIndex) const
{
    const CZaraStatusBarPaneInfo* pPane = GetPaneRecord(nIndex);
    return pPane != nullptr && pPane->lpszToolTip != nullptr ? CString(pPane->lpszToolTip) : CString();
}

void CZaraStatusBar::SetTipText(int nIndex, LPCWSTR lpszTipText)
{
    CZaraStatusBarPaneInfo* pPane = GetPaneRecord(nIndex);
    if (pPane == nullptr)
        return;
    BOOL bChanged = FALSE;
    ReplaceText(pPane->lpszToolTip, lpszTipText, &bChanged);
    if (bChanged) {
        m_dwBarStyle |= CBRS_TOOLTIPS;
        // UpdateTooltips registers tools only for panes with a tip, so gaining or losing the text
        // adds or removes the tool.
        UpdateTooltips();
    }
}

void CZaraStatusBar::SetTipDescription(int nIndex, LPCWSTR lpszDescription)
{
    CZaraStatusBarPaneInfo* pPane = GetPaneRecord(nIndex);
    if (pPane == nullptr)
        return;
    BOOL bChanged = FALSE;
    // No tool has to be refreshed: OnNeedTipText reads the description when the tip is about to
    // show.
    ReplaceText(pPane->lpszToolTipDescription, lpszDescription, &bChanged);
}

CRect CZaraStatusBar::InvalidatePanePart(int nIndex, BOOL bIconOnly)
{
    CZaraStatusBarPaneInfo* pPane = GetPaneRecord(nIndex);
    // The empty rectangle tells the caller that nothing was repainted, for lack of a window or of
    // the pane.
    if (GetSafeHwnd() == nullptr || pPane == nullptr)
        return CRect(0, 0, 0, 0);
    CRect rect(pPane->rect);
    // A bordered pane leaves its frame untouched, while a borderless one takes in one more row at
    // the top.
    if (pPane->nStyle & SBPS_NOBORDERS)
        rect.top--;
    else
        rect.DeflateRect(1, 1);
    if (bIconOnly)
        rect.right = rect.left + pPane->cxIcon;
    InvalidateRect(rect, FALSE);
    // Painting happens here and not later, because OnTimer redraws a menu's shadow over these
    // pixels right after the call.
    UpdateWindow();
    return rect;
}

void CZaraStatusBar::InvalidatePaneContent(int nIndex)
{
    InvalidatePanePart(nIndex, FALSE);
}

void CZaraStatusBar::SetPaneIcon(int nIndex, HICON hIcon, BOOL bUpdate, BOOL bAlphaBlend)
{
    CZaraStatusBarPaneInfo* pPane = GetPaneRecord(nIndex);
    if (pPane == nullptr)
        return;
    // Frees the previous image list and stops a running animation, so a pane holds either an icon
    // or an animation. A null hIcon ends with that.
    SetPaneAnimation(nIndex, nullptr, 0, FALSE, FALSE);
    if (hIcon != nullptr) {
        const CSize size = CZaraGlobalUtils::GetIconSize(hIcon);
        pPane->cxIcon = size.cx;
        pPane->cyIcon = size.cy;
        pPane->hImageList =
            ImageList_Create(size.cx, size.cy, bAlphaBlend ? ILC_COLOR32 : (ILC_COLORDDB | ILC_MASK), 1, 0);
        // The image list keeps a copy, so hIcon stays with the caller.
        if (pPane->hImageList != nullptr)
            ImageList_AddIcon(pPane->hImageList, hIcon);
        // The icon's width counts in the pane's width, so the other panes may have to move.
        RecalcLayout();
    }
    if (bUpdate)
        InvalidatePaneContent(nIndex);
}

void CZaraStatusBar::SetPaneAnimation(int nIndex, HIMAGELIST hImageList, UINT nFrameRate, BOOL bUpdate,
                                      BOOL bAlphaBlend)
{
    CZaraStatusBarPaneInfo* pPane = GetPaneRecord(nIndex);
    if (pPane == nullptr)
        return;
    // The pane's ID is also its timer ID, and OnTimer finds the pane by it, so an animated pane
    // needs an ID that no other pane shares.
    if (pPane->nFrameCount > 0 && GetSafeHwnd() != nullptr)
        KillTimer(pPane->nID);
    if (pPane->hImageList != nullptr)
        ImageList_Destroy(pPane->hImageList);
    pPane->hImageList = nullptr;
    pPane->nCurrFrame = 0;
    pPane->nFrameCount = 0;

    const int nCount = hImageList != nullptr ? ImageList_GetImageCount(hImageList) : 0;
    // A null or empty list only removes what was there. Otherwise the frames are copied one by one
    // and the caller keeps its own list.
    if (nCount > 0) {
        int cx = 0;
        int cy = 0;
        ImageList_GetIconSize(hImageList, &cx, &cy);
        pPane->nFrameCount = nCount;
        pPane->cxIcon = cx;
        pPane->cyIcon = cy;
        pPane->hImageList = ImageList_Create(cx, cy, bAlphaBlend ? ILC_COLOR32 : (ILC_COLORDDB | ILC_MASK), 1, 1);
        for (int i = 0; i < nCount && pPane->hImageList != nullptr; ++i) {
            // ImageList_GetIcon makes a new icon for each frame, which has to be destroyed once
            // the list has copied it.
            HICON hIcon = ImageList_GetIcon(hImageList, i, ILD_TRANSPARENT);
            ImageList_AddIcon(pPane->hImageList, hIcon);
            ::DestroyIcon(hIcon);
        }
        RecalcLayout();
    }
    if (bUpdate)
        InvalidatePaneContent(nIndex);
    // SetTimer takes milliseconds, so nFrameRate is the time between frames: 100 shows ten frames
    // a second.
    if (nCount > 0 && GetSafeHwnd() != nullptr)
        SetTimer(pPane->nID, nFrameRate, nullptr);
}

void CZaraStatusBar::OnTimer(UINT_PTR nIDEvent)
{
    Default();
    // A timer that belongs to no pane gives index -1 and a null record, and is then ignored.
    const int nIndex = CommandToIndex(static_cast<UINT>(nIDEvent));
    CZaraStatusBarPaneInfo* pPane = GetPaneRecord(nIndex);
    if (pPane == nullptr)
        return;
    // Frames wrap around: with three of them the order is 0, 1, 2, 0.
    if (++pPane->nCurrFrame >= pPane->nFrameCount)
        pPane->nCurrFrame = 0;
    const CRect rectIcon = InvalidatePanePart(nIndex, TRUE);
    // A menu's shadow over the bar is redrawn with what lies under it.
    CZaraPopupMenu* pMenu = CZaraPopupMenu::m_pActivePopupMenu;
    if (pMenu != nullptr && ::IsWindow(pMenu->GetSafeHwnd())) {
        CRect rectScreen(rectIcon);
        ClientToScreen(rectScreen);
        CZaraPopupMenu::UpdateShadowsOfChain(&rectScreen);
    }
}

CZaraStatusBarPaneInfo* CZaraStatusBar::HitTest(CPoint ptClient) const
{
    // Panes cut off by the layout have empty rectangles, in which PtInRect finds no point, so they
    // are never hit.
    for (int i = 0; i < m_nElementCount; ++i)
        if (CRect(Panes()[i].rect).PtInRect(ptClient))
            return &Panes()[i];
    return nullptr;
}

HFONT CZaraStatusBar::GetCurrentFont() const
{
    return m_hFont != nullptr ? m_hFont : static_cast<HFONT>(g_globalData.m_fontRegular.GetSafeHandle());
}

BOOL CZaraStatusBar::GetExtendedArea(CRect& rect) const
{
    if (!m_bDrawExtendedArea)
        return FALSE;
    // The search runs from the right, so the area begins at the right edge of the last stretch
    // pane and runs to the end of the client area. rect is left alone when the answer is FALSE.
    for (int i = m_nElementCount - 1; i >= 0; --i) {
        if (Panes()[i].nStyle & SBPS_STRETCH) {
            GetClientRect(rect);
            rect.left = Panes()[i].rect.right;
            return TRUE;
        }
    }
    return FALSE;
}

// ---------------------------------------------------------------------------
// Layout

void CZaraStatusBar::RecalcLayout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    GetClientRect(rect);
    CalcInsideRect(rect, TRUE);

    // The box is never wider than the bar is high. A maximized frame, one without a sizing border,
    // or a bar without the grip bit gets none, and m_cxSizeBox = 0 then also turns off sizing in
    // OnNcHitTest and OnSysCommand.
    int cxSizeBox = std::min(::GetSystemMetrics(SM_CXVSCROLL) + 1, rect.Height());
    CWnd* pFrame = GetParentFrameWindow(this);
    if (pFrame == nullptr || pFrame->IsZoomed() || !(pFrame->GetStyle() & WS_THICKFRAME) ||
        !(GetStyle() & kSizeGrip))
        cxSizeBox = 0;
    m_cxSizeBox = cxSizeBox;

    rect.right -= cxSizeBox;
    const int nLimit = cxSizeBox > 0 ? rect.right : rect.right + m_cxRightBorder + 1;

    // The room left over goes to a stretch pane. One gap is added up front because the last pane
    // needs none after it. With 500 available and text widths 100, 40 and 40, nExtra is 502 - 106
    // - 46 - 46 = 304.
    int nExtra = rect.Width() + kGap;
    for (int i = 0; i < m_nElementCount; ++i) {
        const CZaraStatusBarPaneInfo& pane = Panes()[i];
        nExtra -= pane.cxText + pane.cxIcon + kGap + 4 + (pane.cxText > 0 && pane.cxIcon > 0 ? 4 : 0);
    }

    int x = rect.left;
    int nLastRight = rect.right;
    for (int i = 0; i < m_nElementCount; ++i) {
        CZaraStatusBarPaneInfo& pane = Panes()[i];
        const CRect rectOld(pane.rect);
        // A pane that starts beyond the limit gets an empty rectangle, which painting and hit
        // testing treat as not there.
        if (x >= nLimit) {
            ::SetRectEmpty(&pane.rect);
        } else {
            int cx = pane.cxText + pane.cxIcon + (pane.cxText > 0 && pane.cxIcon > 0 ? 4 : 0);
            // The first stretch pane takes all the spare room. In the example above it grows to
            // 104 + 304 = 408, and 408 + 2 + 44 + 2 + 44 fills the 500 exactly. Negative room
            // shrinks nothing; the panes on the right are cut at nLimit instead.
            if ((pane.nStyle & SBPS_STRETCH) && nExtra > 0) {
                cx += nExtra;
                nExtra = 0;
            }
            const int nRight = std::min(x + cx + 4, nLimit);
            pane.rect = CRect(x, rect.top, nRight, rect.bottom);
            nLastRight = nRight;
            x = nRight + kGap;
        }
        // Reported only on a real change, together with the old rectangle, so panes that stay in
        // place cause no work.
        if (rectOld != CRect(pane.rect))
            OnPaneRectChanged(i, rectOld);
    }

    // The box follows the last visible pane directly, or starts at the right end of the pane area
    // when the bar has no panes.
    if (cxSizeBox > 0)
        m_rectSizeBox = CRect(nLastRight, rect.top,
                              nLastRight + std::min(cxSizeBox, rect.Height() + m_cyTopBorder), rect.bottom);
    else
        m_rectSizeBox.SetRectEmpty();
    // Tooltip tools carry copies of the pane rectangles and have to follow them.
    UpdateTooltips();
}

CSize CZaraStatusBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL bHorz)
{
    int cyText = 0;
    {
        CClientDC dc(nullptr);
        HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), GetCurrentFont());
        TEXTMETRIC tm = {};
        dc.GetTextMetrics(&tm);
        cyText = tm.tmHeight;
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
    }
    // An icon taller than the text raises the whole bar, since the panes share one height.
    for (int i = 0; i < m_nElementCount; ++i)
        cyText = std::max(cyText, Panes()[i].cyIcon);
    // Taking borders off an empty rectangle gives it a negative height, so subtracting that height
    // adds them. At -2, text 16 high makes a bar of 16 + 4 + 2 = 22.
    CRect rectInsets(0, 0, 0, 0);
    CalcInsideRect(rectInsets, bHorz);
    // The width is simply larger than any row; RecalcLayout works with the client width the bar
    // really gets.
    return CSize(32767, cyText + 4 - rectInsets.Height());
}

void CZaraStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CZaraControlBar::OnSize(nType, cx, cy);
    RecalcLayout();
    // A new width moves the panes behind a stretch pane, so the whole bar is repainted, not just
    // the strip that was uncovered.
    Invalidate();
    UpdateWindow();
}

LRESULT CZaraStatusBar::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    // With WM_SETFONT the font stays the sender's, so the handle is kept but never deleted here. A
    // null handle brings back the library's regular font through GetCurrentFont.
    m_hFont = reinterpret_cast<HFONT>(wParam);
    RecalcLayout();
    if (lParam != 0) {
        Invalidate();
        UpdateWindow();
    }
    return 0;
}

LRESULT CZaraStatusBar::OnGetFont(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(GetCurrentFont());
}

void CZaraStatusBar::OnSettingChange(UINT /*uFlags*/, LPCTSTR /*lpszSection*/)
{
    RecalcLayout();
}

void CZaraStatusBar::OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct)
{
    CZaraControlBar::OnStyleChanged(nStyleType, lpStyleStruct);
    // Only a grip bit that has just been added calls for a layout here, as it takes room from the
    // panes.
    if (nStyleType == GWL_STYLE && (lpStyleStruct->styleNew & kSizeGrip) && !(lpStyleStruct->styleOld & kSizeGrip))
        RecalcLayout();
}

// ---------------------------------------------------------------------------
// Painting

void CZaraStatusBar::DoPaint(CDC* pDCPaint)
{
    // The bar is composed off screen, so background, panes and size box appear together without
    // flicker.
    CZaraMemDC memDC(*pDCPaint, this);
    CDC* pDC = &memDC.GetDC();

    // The base class paints first, since the panes are drawn on top of its background.
    CZaraControlBar::DoPaint(pDC);

    HGDIOBJ hOldFont = ::SelectObject(pDC->GetSafeHdc(), GetCurrentFont());
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOldText = pDC->SetTextColor(g_globalData.m_clrBtnText);
    const COLORREF clrOldBk = pDC->SetBkColor(g_globalData.m_clrBtnFace);
    for (int i = 0; i < m_nElementCount; ++i)
        OnDrawPane(pDC, &Panes()[i]);
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
    if (!m_rectSizeBox.IsRectEmpty())
        CZaraVisualManager::GetInstance()->OnDrawStatusBarSizeBox(pDC, this, m_rectSizeBox);
    pDC->SetTextColor(clrOldText);
    pDC->SetBkColor(clrOldBk);
    pDC->SetBkMode(nOldMode);
}

void CZaraStatusBar::OnDrawPane(CDC* pDC, CZaraStatusBarPaneInfo* pPane)
{
    CRect rect(pPane->rect);
    if (rect.IsRectEmpty() || !pDC->RectVisible(rect))
        return;
    if (pPane->clrBackground != (COLORREF)-1) {
        CBrush brush(pPane->clrBackground);
        pDC->FillRect(rect, &brush);
    }
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    pLook->OnDrawStatusBarPaneBorder(pDC, this, rect, pPane->nID, pPane->nStyle);
    // Borderless panes use their full rectangle; the others keep clear of the frame the look has
    // just drawn.
    if (!(pPane->nStyle & SBPS_NOBORDERS))
        rect.DeflateRect(2, 1);

    // The icon is centred: 16 high in a space of 20 it starts 2 down. One taller than the space
    // starts at the top and not above it. A plain icon is frame 0 of its list.
    if (pPane->hImageList != nullptr && pPane->cxIcon > 0)
        ImageList_DrawEx(pPane->hImageList, pPane->nCurrFrame, pDC->GetSafeHdc(), rect.left,
                         rect.top + std::max(0, (rect.Height() - pPane->cyIcon) / 2), pPane->cxIcon, pPane->cyIcon,
                         CLR_NONE, CLR_NONE, ILD_NORMAL);

    CRect rectText(rect);
    // The 4 between icon and text is the same one RecalcLayout adds to the width.
    rectText.left += pPane->cxIcon + (pPane->cxIcon > 0 ? 4 : 0);
    // A positive total turns the pane into a progress bar, which replaces the text but leaves the
    // icon in place.
    if (pPane->nProgressTotal > 0) {
        CRect rectProgress(rectText);
        rectProgress.DeflateRect(1, 1);
        pLook->OnDrawStatusBarProgress(pDC, this, rectProgress, pPane->nProgressTotal, pPane->nProgressCurr,
                                       pPane->clrProgressBar == (COLORREF)-1 ? g_globalData.m_clrHilite
                                                                             : pPane->clrProgressBar,
                                       pPane->clrProgressBarDest, pPane->clrProgressText, pPane->bProgressText);
    } else if (pPane->lpszText != nullptr && pPane->cxText > 0) {
        const COLORREF clrOld = pDC->SetTextColor(pLook->GetStatusBarPaneTextColor(this, pPane));
        // DT_NOPREFIX shows an ampersand as it is, since pane text has no access keys.
        pDC->DrawText(pPane->lpszText, -1, rectText, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        pDC->SetTextColor(clrOld);
    }
}

// ---------------------------------------------------------------------------
// Window text: the message pane

LRESULT CZaraStatusBar::OnSetText(WPARAM, LPARAM lParam)
{
    // The window text lives in the first pane with ID 0. Without such a pane there is nowhere to
    // put it and the answer is -1.
    const int nIndex = CommandToIndex(0);
    if (nIndex < 0)
        return -1;
    return SetPaneText(nIndex, reinterpret_cast<LPCWSTR>(lParam), TRUE) ? 0 : -1;
}

// Answers the characters copied, without the terminating zero, as every
// window does: GetWindowText relies on it.
LRESULT CZaraStatusBar::OnGetText(WPARAM wParam, LPARAM lParam)
{
    // wParam counts the terminating zero as well, so a buffer of 4 takes three characters: "Ready"
    // becomes "Rea" and the answer is 3.
    const int nMaxCount = static_cast<int>(wParam);
    LPWSTR lpszBuffer = reinterpret_cast<LPWSTR>(lParam);
    if (nMaxCount <= 0 || lpszBuffer == nullptr)
        return 0;
    const CZaraStatusBarPaneInfo* pPane = GetPaneRecord(CommandToIndex(0));
    int nLen = pPane != nullptr && pPane->lpszText != nullptr ? static_cast<int>(std::wcslen(pPane->lpszText)) : 0;
    if (nLen >= nMaxCount)
        nLen = nMaxCount - 1;
    if (nLen > 0)
        std::wmemcpy(lpszBuffer, pPane->lpszText, static_cast<size_t>(nLen));
    lpszBuffer[nLen] = 0;
    return nLen;
}

LRESULT CZaraStatusBar::OnGetTextLength(WPARAM, LPARAM)
{
    // Reads the same pane as OnGetText, so a buffer sized by this answer plus one holds the whole
    // text.
    const CZaraStatusBarPaneInfo* pPane = GetPaneRecord(CommandToIndex(0));
    return pPane != nullptr && pPane->lpszText != nullptr ? static_cast<LRESULT>(std::wcslen(pPane->lpszText)) : 0;
}

// ---------------------------------------------------------------------------
// Command UI, size box, mouse

void CZaraStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CZaraStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(m_nElementCount);
    // Each pane's ID goes through command routing to pTarget. The command object carries both
    // index and ID, because handlers know the ID while the bar is changed by index.
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        state.m_nID = Panes()[state.m_nIndex].nID;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
    // Also updates real controls that are children of the bar.
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

LRESULT CZaraStatusBar::OnNcHitTest(CPoint point)
{
    // Without a size box the bar has no sizing zone, and the default answer stands.
    if (m_cxSizeBox == 0)
        return static_cast<LRESULT>(Default());
    CRect rect;
    GetClientRect(rect);
    CRect rectInside(rect);
    CalcInsideRect(rectInside, TRUE);
    // Only the left and right borders are taken off; the zone keeps the full client height, so the
    // very bottom edge can be grabbed too.
    rect.left = rectInside.left;
    rect.right = rectInside.right;
    // Takes back the 1 that RecalcLayout added to the scroll bar width.
    const int cx = std::min(m_cxSizeBox - 1, rect.Height());
    CRect rectBox(rect.right - cx, rect.top, rect.right, rect.bottom);
    ClientToScreen(rectBox);
    // In a mirrored window the box lies at the left, so the other bottom corner is reported.
    // Either code makes the system start a size command on the bar, which OnSysCommand passes to
    // the frame.
    if (rectBox.PtInRect(point))
        return (GetExStyle() & WS_EX_LAYOUTRTL) ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
    return static_cast<LRESULT>(Default());
}

void CZaraStatusBar::OnSysCommand(UINT nID, LPARAM lParam)
{
    CWnd* pFrame = GetParentFrameWindow(this);
    // The low four bits of a system command carry the sizing direction, so they are masked off for
    // the test. The frame receives nID whole: 0xF008 is SC_SIZE from the bottom right corner.
    if (m_cxSizeBox > 0 && (nID & 0xFFF0) == SC_SIZE && pFrame != nullptr) {
        pFrame->SendMessage(WM_SYSCOMMAND, nID, lParam);
        return;
    }
    Default();
}

void CZaraStatusBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // A double click acts as the command with the pane's ID, but only if m_bPaneDoubleClick is set
    // and the click hits a pane. It is posted, so the owner runs it after this handler has
    // finished.
    const CZaraStatusBarPaneInfo* pPane = HitTest(point);
    if (m_bPaneDoubleClick && pPane != nullptr && GetOwner() != nullptr)
        GetOwner()->PostMessage(WM_COMMAND, pPane->nID, 0);
    CZaraControlBar::OnLButtonDblClk(nFlags, point);
}

void CZaraStatusBar::OnShowWindow(BOOL bShow, UINT nStatus)
{
    Default();
    (void)bShow;
    (void)nStatus;
    CWnd* pFrame = GetParentFrameWindow(this);
    // With a look that draws the frame's border, the frame is told when the bar appears or
    // disappears. Posting lets the change of visibility finish first; m_bNoLookNotify suppresses
    // the message.
    if (!m_bNoLookNotify && pFrame != nullptr && CZaraVisualManager::GetInstance()->IsOwnerDrawFrameBorder())
        pFrame->PostMessage(ZARA_CHANGEVISUALMANAGER, 0, 0);
}

// ---------------------------------------------------------------------------
// Tooltips

BOOL CZaraStatusBar::PreTranslateMessage(MSG* pMsg)
{
    switch (pMsg->message) {
    case WM_NCLBUTTONDOWN: case WM_NCLBUTTONUP: case WM_NCRBUTTONDOWN: case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN: case WM_NCMBUTTONUP: case WM_KEYDOWN: case WM_SYSKEYDOWN: case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        // The tooltip control does not see the bar's messages by itself. Relayed moves start its
        // timing, and clicks and keys let it hide the tip.
        if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
            m_pToolTip->SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(pMsg));
        break;
    default:
        break;
    }
    return CZaraControlBar::PreTranslateMessage(pMsg);
}

void CZaraStatusBar::UpdateTooltips()
{
    if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr)
        return;
    // Tool IDs are the pane index + 1, and OnNeedTipText reverses this.
    for (int i = 0; i < m_nElementCount; ++i) {
        TOOLINFOW ti = {};
        ti.cbSize = sizeof(ti);
        ti.hwnd = GetSafeHwnd();
        ti.uId = static_cast<UINT_PTR>(i + 1);
        // The old tool goes first, so adding never leaves two for one pane. Deleting a tool that
        // was not registered does nothing.
        m_pToolTip->SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
        const CZaraStatusBarPaneInfo& pane = Panes()[i];
        if (pane.lpszToolTip == nullptr)
            continue;
        ti.rect = pane.rect;
        // The text is asked for when the tip shows, through TTN_NEEDTEXT, so a changed string
        // needs no update of the tool.
        ti.lpszText = LPSTR_TEXTCALLBACKW;
        m_pToolTip->SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    }
}

BOOL CZaraStatusBar::OnNeedTipText(UINT /*id*/, NMHDR* pNMH, LRESULT* /*pResult*/)
{
    const int nIndex = static_cast<int>(pNMH->idFrom) - 1;
    const CZaraStatusBarPaneInfo* pPane = GetPaneRecord(nIndex);
    // FALSE lets the search for a handler go on, for tools that are not panes or whose tip has
    // been cleared.
    if (nIndex < 0 || pPane == nullptr || pPane->lpszToolTip == nullptr)
        return FALSE;
    CString& strTip = SharedTipBuffer();
    strTip = pPane->lpszToolTip;
    TooltipFactory::Manager* pManager = TooltipFactory::GetManager();
    // The description goes to the manager just before the tip is shown, as the tool itself carries
    // only the main text.
    if (pPane->lpszToolTipDescription != nullptr && pManager != nullptr && m_pToolTip != nullptr)
        pManager->SetDescription(m_pToolTip, pPane->lpszToolTipDescription);
    reinterpret_cast<NMTTDISPINFOW*>(pNMH)->lpszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(strTip));
    return TRUE;
}

LRESULT CZaraStatusBar::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    // Only a request with the low bit set makes the tooltip again. The new control starts without
    // tools, so they are all registered anew.
    if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr && (wParam & 0x1)) {
        TooltipFactory::Destroy(m_pToolTip);
        TooltipFactory::Create(m_pToolTip, this, 1);
        UpdateTooltips();
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Accessibility: child id = pane index + 1

int CZaraStatusBar::AccPaneIndex(const VARIANT& varChild) const
{
    // Answers -1 for the bar itself, -2 for an ID that names nothing, and otherwise the pane
    // index. With three panes the IDs 1 to 3 give 0 to 2, and 4 gives -2.
    if (varChild.vt != VT_I4)
        return -2;
    if (varChild.lVal == CHILDID_SELF)
        return -1;
    if (varChild.lVal < 0 || varChild.lVal > m_nElementCount)
        return -2;
    return varChild.lVal - 1;
}

HRESULT CZaraStatusBar::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    *pcountChildren = m_nElementCount;
    return S_OK;
}

HRESULT CZaraStatusBar::get_accChild(VARIANT /*varChild*/, IDispatch** ppdispChild)
{
    // Panes have no accessible object of their own. S_FALSE sends the client back to the bar, to
    // be asked with the child ID.
    return ppdispChild == nullptr ? E_INVALIDARG : S_FALSE;
}

HRESULT CZaraStatusBar::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == nullptr)
        return E_INVALIDARG;
    const int nIndex = AccPaneIndex(varChild);
    if (nIndex == -1) {
        CString strText;
        // GetWindowText arrives at OnGetText, so the bar is named after its message pane, with a
        // fixed name when that is empty.
        GetWindowText(strText);
        *pszName = (strText.IsEmpty() ? CString(L"StatusBar") : strText).AllocSysString();
        return S_OK;
    }
    if (nIndex < 0)
        return S_FALSE;
    *pszName = GetPaneText(nIndex).AllocSysString();
    return S_OK;
}

HRESULT CZaraStatusBar::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    if (pszDescription == nullptr || (varChild.vt != VT_I4 && varChild.lVal != 0))
        return E_INVALIDARG;
    const int nIndex = AccPaneIndex(varChild);
    if (nIndex == -1) {
        *pszDescription = CString(L"StatusBar").AllocSysString();
        return S_OK;
    }
    // Both an unknown ID and a wrong variant type end here, as AccPaneIndex gives -2 for either.
    if (nIndex < 0)
        return S_FALSE;
    *pszDescription = GetTipText(nIndex).AllocSysString();
    return S_OK;
}

HRESULT CZaraStatusBar::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == nullptr || (varChild.vt != VT_I4 && varChild.lVal != 0))
        return E_INVALIDARG;
    const int nIndex = AccPaneIndex(varChild);
    if (nIndex == -2)
        return S_FALSE;
    pvarRole->vt = VT_I4;
    pvarRole->lVal = nIndex == -1 ? ROLE_SYSTEM_STATUSBAR : ROLE_SYSTEM_STATICTEXT;
    return S_OK;
}

HRESULT CZaraStatusBar::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == nullptr)
        return E_INVALIDARG;
    if (varChild.vt != VT_I4)
        return S_FALSE;
    pvarState->vt = VT_I4;
    // 0 means no special state, and every child ID gets the same answer without a range check.
    pvarState->lVal = 0;
    return S_OK;
}

HRESULT CZaraStatusBar::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr)
        return E_INVALIDARG;
    const int nIndex = AccPaneIndex(varChild);
    CRect rect;
    if (nIndex == -1) {
        GetWindowRect(rect);
    } else if (nIndex >= 0) {
        // Pane rectangles are in client coordinates, while accessibility clients expect screen
        // coordinates.
        rect = Panes()[nIndex].rect;
        ClientToScreen(rect);
    } else {
        return S_FALSE;
    }
    *pxLeft = rect.left;
    *pyTop = rect.top;
    *pcxWidth = rect.Width();
    *pcyHeight = rect.Height();
    return S_OK;
}

HRESULT CZaraStatusBar::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    CPoint pt(xLeft, yTop);
    ScreenToClient(&pt);
    pvarChild->vt = VT_I4;
    // The bar itself is the answer for the gaps between panes, the size box and points outside; a
    // pane that is hit replaces it.
    pvarChild->lVal = CHILDID_SELF;
    // HitTest answers a pointer into the record array, so its distance from the start is the pane
    // index, and 1 more is the child ID.
    if (const CZaraStatusBarPaneInfo* pPane = HitTest(pt))
        pvarChild->lVal = static_cast<long>(pPane - Panes()) + 1;
    return S_OK;
}
