// The tree view in the current look, and the border painting it shares with
// the list control.

#include "CZaraTreeCtrl.h"

#include "CZaraGlobalData.h"
#include "CZaraVisualManager.h"
#include "CZaraWnd.h"
#include "ZaraControlMessages.h"

namespace {

// The bit of InternalScrollBarControlMask that selects tree controls for library-drawn scroll
// bars.
constexpr DWORD TreeScrollBarBit = 0x1;
// Does two jobs: in TVM_SETBKCOLOR and TVM_SETTEXTCOLOR, -1 tells the tree to use the system
// colour, and as an answer from the look it means that no colour is supplied.
constexpr COLORREF NoColor = (COLORREF)-1;

BOOL HasBorder(CWnd* pWnd)
{
    return (pWnd->GetStyle() & WS_BORDER) != 0 || (pWnd->GetExStyle() & WS_EX_CLIENTEDGE) != 0;
}

}  // namespace

namespace zara {

void PaintLookNcBorder(CWnd* pWnd, BOOL bVisualManagerStyle)
{
    if (bVisualManagerStyle && HasBorder(pWnd))
        CZaraVisualManager::GetInstance()->OnDrawControlNcBorder(pWnd);
}

LRESULT PrintLookBorder(CWnd* pWnd, BOOL bVisualManagerStyle, WPARAM wParam, LPARAM lParam, LRESULT lDefault)
{
    // lDefault is already the outcome of the default handling, so returning it here leaves a plain
    // or borderless control's printout as the system made it.
    if (!bVisualManagerStyle || (lParam & PRF_NONCLIENT) == 0 || !HasBorder(pWnd))
        return lDefault;
    CRect rect;
    pWnd->GetWindowRect(rect);
    // The DC's origin stands for the window's corner, not the screen's: a window at
    // (100,50)-(300,250) becomes (0,0)-(200,200).
    rect.OffsetRect(-rect.TopLeft());
    CZaraVisualManager::GetInstance()->OnDrawControlBorder(CDC::FromHandle((HDC)wParam), rect, pWnd, FALSE);
    return 0;
}

}  // namespace zara

IMPLEMENT_DYNAMIC(CZaraTreeCtrl, CTreeCtrl)

BEGIN_MESSAGE_MAP(CZaraTreeCtrl, CTreeCtrl)
    ON_WM_ERASEBKGND()
    ON_WM_CREATE()
    ON_WM_NCPAINT()
    ON_MESSAGE(WM_PRINT, &CZaraTreeCtrl::OnPrint)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CZaraTreeCtrl::OnCustomDraw)
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROLVMMODE, &CZaraTreeCtrl::OnSetControlVMMode)
    ON_REGISTERED_MESSAGE(ZARA_CHANGEVISUALMANAGER, &CZaraTreeCtrl::OnChangeVisualManager)
END_MESSAGE_MAP()

CZaraTreeCtrl::CZaraTreeCtrl() : m_bVisualManagerStyle(FALSE) {}

CZaraTreeCtrl::~CZaraTreeCtrl() = default;

// Pushes three colours into the native control by message. They stay there until replaced, so this
// must run again whenever the style or the look changes.
void CZaraTreeCtrl::ApplyColors()
{
    // A style set before creation only stores the flag; OnCreate or PreSubclassWindow then applies
    // the colours.
    if (GetSafeHwnd() == nullptr)
        return;
    COLORREF clrFill = NoColor;
    COLORREF clrText = NoColor;
    // The line colour has its own default value, CLR_DEFAULT, where the other two messages take
    // -1.
    COLORREF clrLine = CLR_DEFAULT;
    if (m_bVisualManagerStyle) {
        CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
        clrFill = pLook->GetTreeControlFillColor(this, FALSE, FALSE, FALSE);
        clrText = pLook->GetTreeControlTextColor(this, FALSE, FALSE, FALSE);
        clrLine = pLook->GetTreeControlLineColor(this, FALSE, FALSE, FALSE);
    }
    SendMessage(TVM_SETBKCOLOR, 0, (LPARAM)clrFill);
    SendMessage(TVM_SETTEXTCOLOR, 0, (LPARAM)clrText);
    SendMessage(TVM_SETLINECOLOR, 0, (LPARAM)clrLine);
    // RDW_FRAME is needed because the border also depends on the style; without it only the client
    // area would repaint.
    RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CZaraTreeCtrl::IsInternalScrollBarThemed()
{
    return (InternalScrollBarControlMask & TreeScrollBarBit) != 0 && m_bVisualManagerStyle;
}

BOOL CZaraTreeCtrl::OnThumbTrack(BOOL bVert, int nPos)
{
    // The tree itself then scrolls to the position the message carries.
    if (bVert)
        SetScrollPos(SB_VERT, nPos, TRUE);
    return FALSE;
}

// Names the messages after which the tree's scroll position or range may differ, for the scroll
// bar wrapper.
BOOL CZaraTreeCtrl::IsScrollInfoChangingMessage(UINT message, WPARAM, LPARAM)
{
    if (message == WM_PAINT || message == WM_MOUSEWHEEL)
        return TRUE;
    // Asking for the extended style below sends this message.
    if (message == TVM_GETEXTENDEDSTYLE)
        return FALSE;
    // Keyboard messages count only for a double-buffered tree. GetExtendedStyle sends a message
    // itself, hence the early answer for TVM_GETEXTENDEDSTYLE above, which stops the two from
    // calling each other endlessly.
    if (message >= WM_KEYDOWN && message <= WM_UNICHAR)
        return (GetExtendedStyle() & TVS_EX_DOUBLEBUFFER) != 0;
    return FALSE;
}

void CZaraTreeCtrl::PreSubclassWindow()
{
    TZaraInternalScrollBarWrapperWnd<CTreeCtrl>::PreSubclassWindow();
    // Serves a tree attached to an existing window, which gets no WM_CREATE through this class.
    if (m_bVisualManagerStyle)
        ApplyColors();
}

int CZaraTreeCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (TZaraInternalScrollBarWrapperWnd<CTreeCtrl>::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_bVisualManagerStyle)
        ApplyColors();
    return 0;
}

BOOL CZaraTreeCtrl::OnEraseBkgnd(CDC* pDC)
{
    // Old systems do not fill the tree with its background colour.
    if (m_bVisualManagerStyle && (g_globalData.m_bIsWin9x || g_globalData.m_bIsWinNT4)) {
        const COLORREF clr = CZaraVisualManager::GetInstance()->GetTreeControlFillColor(this, FALSE, FALSE, FALSE);
        // If the look has no fill colour, the base class erases as usual.
        if (clr != NoColor) {
            CRect rect;
            GetClientRect(rect);
            pDC->FillSolidRect(rect, clr);
            return TRUE;
        }
    }
    return TZaraInternalScrollBarWrapperWnd<CTreeCtrl>::OnEraseBkgnd(pDC);
}

void CZaraTreeCtrl::OnNcPaint()
{
    // The system paints the frame and scroll bars first; in the other order it would paint over
    // the look's border.
    Default();
    zara::PaintLookNcBorder(this, m_bVisualManagerStyle);
}

LRESULT CZaraTreeCtrl::OnPrint(WPARAM wParam, LPARAM lParam)
{
    return zara::PrintLookBorder(this, m_bVisualManagerStyle, wParam, lParam, Default());
}

// Works in two stages: the prepaint answer asks for a notification per item, and each item's
// prepaint then receives its colours. Without the first answer the second stage would not arrive.
void CZaraTreeCtrl::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = CDRF_DODEFAULT;
    if (!m_bVisualManagerStyle)
        return;
    NMTVCUSTOMDRAW* pDraw = reinterpret_cast<NMTVCUSTOMDRAW*>(pNMHDR);
    if (pDraw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *pResult = CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
        return;
    }
    if (pDraw->nmcd.dwDrawStage != CDDS_ITEMPREPAINT)
        return;
    BOOL bSelected = FALSE;
    BOOL bFocused = FALSE;
    const BOOL bDisabled = !IsWindowEnabled();
    // A disabled tree shows no item as selected; its items differ only through bDisabled.
    if (!bDisabled) {
        const UINT nState =
            GetItemState((HTREEITEM)pDraw->nmcd.dwItemSpec, TVIS_SELECTED | TVIS_DROPHILITED);
        if ((nState & (TVIS_SELECTED | TVIS_DROPHILITED)) != 0) {
            // A drop target is coloured like a focused selection even while another window has the
            // focus. A plain selection without focus shows only with TVS_SHOWSELALWAYS, and then
            // as selected but not focused.
            if (GetFocus() == this || (nState & TVIS_DROPHILITED) != 0) {
                bSelected = TRUE;
                bFocused = TRUE;
            } else
                bSelected = (GetStyle() & TVS_SHOWSELALWAYS) != 0;
        }
    }
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const COLORREF clrFill = pLook->GetTreeControlFillColor(this, bSelected, bFocused, bDisabled);
    if (clrFill != NoColor)
        pDraw->clrTextBk = clrFill;
    const COLORREF clrText = pLook->GetTreeControlTextColor(this, bSelected, bFocused, bDisabled);
    if (clrText != NoColor)
        pDraw->clrText = clrText;
}

LRESULT CZaraTreeCtrl::OnSetControlVMMode(WPARAM wParam, LPARAM)
{
    // Must be stored before ApplyColors, which reads it; with zero the call puts the system
    // colours back.
    m_bVisualManagerStyle = (BOOL)wParam;
    ApplyColors();
    return 0;
}

LRESULT CZaraTreeCtrl::OnChangeVisualManager(WPARAM, LPARAM)
{
    ApplyColors();
    return 0;
}
