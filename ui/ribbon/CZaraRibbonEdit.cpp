/*
 * Puts a text box on the ribbon, with an optional label, image, spin buttons and clear button. The
 * element owns these windows and creates them late: RepositionControls makes the box once there is
 * a rectangle and a host window, and until then OnDraw paints the text itself. m_strEdit holds the
 * text, and SetEditText passes it to the window and to the command's other edits. MeasureSize
 * leaves the margin and label width that layout and drawing use later. Setting text or moving the
 * focus can destroy the element, so those paths hold a CZaraAliveCheck.
 */
#include "CZaraRibbonEdit.h"

#include "CZaraAliveCheck.h"
#include "CZaraClearButton.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonEditCtrl.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraRibbonSpinButtonCtrl.h"
#include "CZaraToolTipCtrl.h"
#include "CZaraVisualManager.h"
#include "ZaraControlsResource.h"
#include "ZaraLookToolbarsTable.h"
#include "ZaraRibbonResource.h"

#include <afxext.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

IMPLEMENT_DYNCREATE(CZaraRibbonEdit, CZaraRibbonButton)

CZaraRibbonEdit::CZaraRibbonEdit()
{
    CommonInit();
}

CZaraRibbonEdit::CZaraRibbonEdit(UINT nID, int nWidth, LPCTSTR lpszLabel, int nImage)
{
    CommonInit();
    m_nID = nID;
    // Both modes start with the same width; SetWidth changes one at a time.
    m_nWidth = m_nWidthFloaty = nWidth;
    m_nSmallImageIndex = nImage;
    SetText(lpszLabel);
}

// The windows hold a reference to this element, so they must go before it does.
CZaraRibbonEdit::~CZaraRibbonEdit()
{
    DestroyCtrl();
}

void CZaraRibbonEdit::CommonInit()
{
    m_bEdit = FALSE;
    m_pWndEdit = nullptr;
    m_nWidth = m_nWidthFloaty = 0;
    m_bHasDropDownList = FALSE;
    m_bHasSpinButtons = FALSE;
    // Placeholder limits until EnableSpinButtons sets real ones; they are read only when a spin
    // control is created.
    m_nMin = m_nMax = INT_MAX;
    m_nAlign = 0;
    m_nLabelImageWidth = 0;
    m_bNotifyCommand = TRUE;
    m_bSearchMode = FALSE;
    m_bWidthInPixels = FALSE;
    m_bAutoComplete = FALSE;
    // Only a value above 0 caps the width, so -1 means no cap; likewise a text limit of 0 is never
    // sent to the box.
    m_nMaxWidth = -1;
    m_nTextLimit = 0;
    m_bReadOnly = FALSE;
    m_nChangeReason = 0;
    m_szMargin = CSize(2, 3);
    m_nExtraValue = 1;
}

void CZaraRibbonEdit::SetWidth(int nWidth, BOOL bInToolbarMode)
{
    (bInToolbarMode ? m_nWidthFloaty : m_nWidth) = nWidth;
}

void CZaraRibbonEdit::SetEditText(const CString& strText)
{
    // A control given a text runs its search, which may close the frame or
    // empty a panel: this edit or the others of the command may go with it.
    CZaraAliveCheck alive(Lifeline());
    if (m_strEdit != strText) {
        // Stored before the window gets it, so that a change notification raised by SetWindowText
        // already finds the new text here.
        m_strEdit = strText;
        if (m_pWndEdit != nullptr && m_pWndEdit->GetSafeHwnd() != nullptr) {
            m_pWndEdit->SetWindowText(m_strEdit);
            if (alive.IsGone())
                return;
        }
        Redraw();
    }
    // The copies already being told keep the mark, so the text is handed on once.
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    if (m_bReserved || pBar == nullptr)
        return;
    CZaraRibbonElementArray arElements;
    pBar->GetElementsByID(m_nID, arElements, TRUE);
    std::vector<CZaraRibbonEdit*> others;
    std::vector<std::unique_ptr<CZaraAliveCheck>> othersAlive;
    for (INT_PTR i = 0; i < arElements.GetSize(); ++i) {
        auto* pOther = DYNAMIC_DOWNCAST(CZaraRibbonEdit, arElements[i]);
        if (pOther == nullptr || pOther == this)
            continue;
        // All pointers and their checks are gathered before the first text is handed on, since any
        // of those calls may destroy an edit further down the list.
        others.push_back(pOther);
        othersAlive.push_back(std::make_unique<CZaraAliveCheck>(pOther->Lifeline()));
    }
    for (size_t i = 0; i < others.size(); ++i) {
        if (othersAlive[i]->IsGone())
            continue;
        CZaraRibbonEdit* pOther = others[i];
        // With edits A, B and C of one command, a call on A marks B and sets it; B stops at its
        // own m_bReserved test instead of calling A and C back. Then C gets the same.
        pOther->m_bReserved = TRUE;
        pOther->SetEditText(strText);
        // The edit that started this may be gone as well, and its m_nChangeReason is read below.
        if (alive.IsGone())
            return;
        if (othersAlive[i]->IsGone())
            continue;
        pOther->m_bReserved = FALSE;
        pOther->m_nChangeReason = m_nChangeReason;
    }
}

// Width of the box alone, without label and image. The cap applies after scaling, so it is in real
// pixels: a width of 80 scaled to 120 under a cap of 100 gives 100.
int CZaraRibbonEdit::GetEditBoxWidth() const
{
    int nWidth = m_bToolbarMode ? m_nWidthFloaty : m_nWidth;
    if (!m_bWidthInPixels && !m_bIsSearchResult && g_globalData.m_dblScale > 1.0)
        nWidth = DpiScaleValue(nWidth);
    if (m_nMaxWidth > 0)
        nWidth = std::min(nWidth, m_nMaxWidth);
    // A justified edit without a label fills its whole rectangle. This relies on the label width
    // that the last MeasureSize left behind.
    if (m_bJustified && m_nLabelImageWidth == 0)
        nWidth = m_rect.Width();
    return nWidth;
}

CSize CZaraRibbonEdit::GetIntermediateSize(CDC* pDC)
{
    return MeasureSize(pDC, TRUE);
}

CSize CZaraRibbonEdit::GetCompactSize(CDC* pDC)
{
    return MeasureSize(pDC, FALSE);
}

// Measures and also sets state: m_szMargin.cy and m_nLabelImageWidth are kept for GetEditBoxWidth,
// RepositionControls and OnDraw, so measuring has to come before layout.
CSize CZaraRibbonEdit::MeasureSize(CDC* pDC, BOOL bWithLabelText)
{
    int nWidth = GetEditBoxWidth();
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    int nTextHeight = tm.tmHeight;
    // An even text height keeps the margins above and below equal when the target height is even
    // too.
    if (nTextHeight % 2 != 0)
        ++nTextHeight;
    // In a category the box lines up with the small images beside it.
    if (m_pParent != nullptr) {
        // With a 16-pixel image the target is 22; a text height of 15 has become 16, so the margin
        // is 3 and the box 22 high. Text too tall for the target still gets a margin of 2.
        const int nTarget = m_pParent->GetImageSize(FALSE).cy + 6;
        m_szMargin.cy = std::max(2, (nTarget - nTextHeight) / 2);
    }
    int nHeight = nTextHeight + 2 * m_szMargin.cy;

    // Starts from zero, which is what quick access and toolbar mode keep, as they show no label.
    // Elsewhere an image 16 wide with a margin of 2 adds 20 and a label 40 wide adds 44, so a box
    // of 80 asks for 144.
    m_nLabelImageWidth = 0;
    if (!m_bQuickAccessMode && !m_bToolbarMode) {
        const CSize sizeImage = GetImageSize(kSmallImage);
        if (sizeImage.cx > 0 && sizeImage.cy > 0) {
            m_nLabelImageWidth += sizeImage.cx + 2 * m_szMargin.cx;
            nHeight = std::max(nHeight, (int)sizeImage.cy);
        }
        const int nLabelWidth = bWithLabelText ? m_sizeTextRight.cx : 0;
        if (nLabelWidth > 0) {
            m_nLabelImageWidth += nLabelWidth + 2 * m_szMargin.cx;
            nHeight = std::max(nHeight, nTextHeight);
        }
    }
    nWidth += m_nLabelImageWidth;
    return CSize(nWidth, nHeight - 1 + m_sizeExtra.cy);
}

void CZaraRibbonEdit::CopyFrom(const CZaraBaseRibbonElement& src)
{
    CZaraRibbonButton::CopyFrom(src);
    const auto* pSrc = DYNAMIC_DOWNCAST(CZaraRibbonEdit, const_cast<CZaraBaseRibbonElement*>(&src));
    if (pSrc == nullptr)
        return;
    m_strEdit = pSrc->m_strEdit;
    // The old windows were built with the old settings, such as alignment, spin range and text
    // limit; the next RepositionControls builds new ones from the copied values.
    DestroyCtrl();
    m_nWidth = pSrc->m_nWidth;
    m_nWidthFloaty = pSrc->m_nWidthFloaty;
    m_bHasSpinButtons = pSrc->m_bHasSpinButtons;
    m_bHasDropDownList = pSrc->m_bHasDropDownList;
    m_nMin = pSrc->m_nMin;
    m_nMax = pSrc->m_nMax;
    m_nAlign = pSrc->m_nAlign;
    m_nLabelImageWidth = pSrc->m_nLabelImageWidth;
    m_bSearchMode = pSrc->m_bSearchMode;
    m_strSearchPrompt = pSrc->m_strSearchPrompt;
    m_ImageSearch.Clear();
    const_cast<CZaraToolBarImages&>(pSrc->m_ImageSearch).CopyTo(m_ImageSearch);
    m_bWidthInPixels = pSrc->m_bWidthInPixels;
    m_bAutoComplete = pSrc->m_bAutoComplete;
    m_nTextLimit = pSrc->m_nTextLimit;
    m_bReadOnly = pSrc->m_bReadOnly;
    m_bAlternateFace = pSrc->m_bAlternateFace;
}

// ---- the control

CWnd* CZaraRibbonEdit::GetEditCtrl() const
{
    return m_pWndEdit;
}

namespace {

// Takes the pointer by reference so that the member ends up null. The delete relies on the window
// class not deleting itself when its window is destroyed.
template <class TWnd>
void DestroyOwnWindow(TWnd*& pWnd)
{
    if (pWnd == nullptr)
        return;
    pWnd->DestroyWindow();
    delete pWnd;
    pWnd = nullptr;
}

// Shows or hides one of the edit's windows when it has one.
void ShowOwnWindow(CWnd* pWnd, BOOL bShow)
{
    // Shown without activation, so that laying out the ribbon does not take the activation from
    // the window the user works in.
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
        pWnd->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
}

}  // namespace

// Safe to call repeatedly, since the pointers are nulled. A later layout with a non-empty
// rectangle creates the windows again.
void CZaraRibbonEdit::DestroyCtrl()
{
    DestroyOwnWindow(m_pWndEdit);
    DestroyOwnWindow(m_pWndSpin);
    DestroyOwnWindow(m_pBtnClear);
}

// Only records the wish. The spin control is created together with the box in CreateEdit, so this
// must be called before the box exists.
void CZaraRibbonEdit::EnableSpinButtons(int nMin, int nMax)
{
    m_bHasSpinButtons = TRUE;
    m_nMin = nMin;
    m_nMax = nMax;
}

void CZaraRibbonEdit::EnableSearchMode(BOOL bEnable, LPCTSTR lpszPrompt)
{
    m_bSearchMode = bEnable;
    // A null prompt, or switching the mode off, leaves an empty string.
    m_strSearchPrompt = bEnable && lpszPrompt != nullptr ? lpszPrompt : L"";
    m_ImageSearch.Clear();
    if (!bEnable)
        return;
    m_ImageSearch.SetImageSize(CSize(15, 15));
    m_ImageSearch.SetTransparentColor(g_globalData.m_clrBtnFace);
    const BOOL bHiColor = g_globalData.m_bHiColorGlyphs && g_globalData.m_nBitsPerPixel >= 16;
    // The plain bitmap serves both displays below 16 bits per pixel and a PNG that fails to load.
    if (!bHiColor || !m_ImageSearch.Load(IDB_ZARA_EDIT_SEARCH_PNG))
        m_ImageSearch.Load(IDB_ZARA_EDIT_SEARCH);
    g_globalUtils.ScaleToolBarImages(m_ImageSearch);
}

void CZaraRibbonEdit::UpdateClearButton()
{
    // While the box is hidden the clear button is left as it is. The style bit is tested instead
    // of IsWindowVisible, so a box in a hidden host still counts as shown.
    if (m_pBtnClear == nullptr || m_pBtnClear->GetSafeHwnd() == nullptr || m_pWndEdit == nullptr ||
        m_pWndEdit->GetSafeHwnd() == nullptr || (m_pWndEdit->GetStyle() & WS_VISIBLE) == 0)
        return;
    ShowOwnWindow(m_pBtnClear, !m_strEdit.IsEmpty());
}

void CZaraRibbonEdit::CreateSpinButton(CZaraRibbonEditCtrl* pWndEdit, CWnd* pWndParent)
{
    auto* pSpin = new CZaraRibbonSpinButtonCtrl(this);
    if (!pSpin->Create(WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS | UDS_ALIGNRIGHT | UDS_SETBUDDYINT, CRect(0, 0, 0, 0),
                       pWndParent, m_nID)) {
        // On failure m_pWndSpin stays null and the box works without spin buttons.
        delete pSpin;
        return;
    }
    pSpin->SendMessage(UDM_SETBUDDY, (WPARAM)pWndEdit->GetSafeHwnd());
    // The 32-bit message is used so that limits beyond 16 bits survive.
    pSpin->SendMessage(UDM_SETRANGE32, (WPARAM)m_nMin, (LPARAM)m_nMax);
    pSpin->m_bVisualManagerStyle = TRUE;
    m_pWndSpin = pSpin;
}

BOOL CZaraRibbonEdit::FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data)
{
    CZaraRibbonButton::FillAccessibleData(pParent, data);
    data.m_strValue = m_strEdit;
    if (IsCommandAreaHighlighted()) {
        data.m_nRole = ROLE_SYSTEM_PUSHBUTTON;
        data.m_dwState = 0;
    } else {
        data.m_nRole = ROLE_SYSTEM_TEXT;
    }
    // Added last, because the branch above may have reset the whole state to 0.
    if (m_bIsFocused)
        data.m_dwState |= STATE_SYSTEM_FOCUSED;
    return TRUE;
}

void CZaraRibbonEdit::OnAfterChangeRect(CDC* pDC)
{
    // The base goes first, since the controls are placed from the rectangles it leaves.
    CZaraRibbonButton::OnAfterChangeRect(pDC);
    RepositionControls();
}

// Builds the box and its companions, all as children of the same host, and returns null when the
// box cannot be made. A companion that fails is dropped without failing the box.
CZaraRibbonEditCtrl* CZaraRibbonEdit::CreateEdit(CWnd* pWndParent, DWORD dwEditStyle)
{
    if (m_bReadOnly)
        dwEditStyle |= ES_READONLY;
    // Registers the rich edit window class, without which Create below would fail; checked before
    // anything is allocated.
    if (!AfxInitRichEdit2())
        return nullptr;
    auto* pWndEdit = new CZaraRibbonEditCtrl(*this);
    if (!pWndEdit->Create(dwEditStyle, CRect(0, 0, 0, 0), pWndParent, m_nID)) {
        delete pWndEdit;
        return nullptr;
    }
    if (m_bHasSpinButtons)
        CreateSpinButton(pWndEdit, pWndParent);
    if (m_bSearchMode && m_pBtnClear == nullptr) {
        auto* pClear = new CZaraClearButton(*this);
        // Created without WS_VISIBLE: it appears only once there is text to clear.
        if (pClear->Create(L"", WS_CHILD, CRect(0, 0, 0, 0), pWndParent, (UINT)-1)) {
            pClear->m_bFocusFrame = FALSE;
            pClear->SetMouseCursor(g_globalData.GetHandCursor());
            const BOOL bHiColor = g_globalData.m_bHiColorGlyphs && g_globalData.m_nBitsPerPixel >= 16;
            pClear->SetImage(bHiColor ? IDB_ZARA_EDIT_CLEAR_PNG : IDB_ZARA_EDIT_CLEAR);
            pClear->ScaleImages();
            pClear->m_bOnGlass = IsOnCaptionGlass(pWndParent);
            m_pBtnClear = pClear;
        } else {
            delete pClear;
        }
    }
    if (m_nTextLimit > 0)
        pWndEdit->SendMessage(EM_EXLIMITTEXT, 0, m_nTextLimit);
    AddToolTipTool(pWndEdit);
    return pWndEdit;
}

// Brings the windows in line with m_rect: hides them for an empty rectangle, creates the box on
// first need, then moves everything. The windows survive being hidden, so the typed text and the
// selection stay.
void CZaraRibbonEdit::RepositionControls()
{
    if (m_rect.IsRectEmpty()) {
        ShowOwnWindow(m_pWndEdit, FALSE);
        ShowOwnWindow(m_pWndSpin, FALSE);
        ShowOwnWindow(m_pBtnClear, FALSE);
        return;
    }
    m_nGroupPosition = 1;
    const CRect rectCommandOld = m_rectCommand;
    m_rectCommand = m_rect;

    if (m_pWndEdit == nullptr) {
        static const DWORD kAlign[] = {ES_LEFT, ES_CENTER, ES_RIGHT};
        // An alignment outside 0 to 2 falls back to left.
        const DWORD dwStyle = kAlign[m_nAlign >= 0 && m_nAlign <= 2 ? m_nAlign : 0] | WS_CHILD | WS_TABSTOP |
                              ES_WANTRETURN | ES_AUTOHSCROLL;
        // A copy shown in a popup keeps its ribbon bar but lives in the
        // popup's menu bar, whose coordinates its rectangle is in.
        CWnd* pWndParent = GetParentMenuBar();
        if (pWndParent == nullptr || pWndParent->GetSafeHwnd() == nullptr)
            pWndParent = GetParentRibbonBar();
        // No host window yet: nothing is created, and the next layout tries again.
        if (pWndParent == nullptr || pWndParent->GetSafeHwnd() == nullptr)
            return;
        m_pWndEdit = CreateEdit(pWndParent, dwStyle);
        if (m_pWndEdit == nullptr)
            return;
        // A new control shows the automatic text colour.
        m_clrText = (COLORREF)-1;
        // Must come before the text is set, as a rich edit refuses to change its text mode once it
        // holds text.
        m_pWndEdit->SendMessage(EM_SETTEXTMODE, TM_PLAINTEXT);
        // A rich edit reports changes only when its event mask asks for them; the bits already set
        // are kept.
        m_pWndEdit->SetEventMask(m_pWndEdit->GetEventMask() | ENM_CHANGE);
        OnChangeFont();
        m_pWndEdit->SetWindowText(m_strEdit);
    }
    // Avoids needless moves and flicker. A box just created is not visible yet, so it always
    // passes on to be placed.
    if (rectCommandOld == m_rectCommand && m_pWndEdit->IsWindowVisible())
        return;

    CRect rectEdit = m_rectCommand;
    rectEdit.DeflateRect(0, m_sizeExtra.cy / 2);
    // The box stands at the right end, after label and image. For a rectangle from 0 to 200 and a
    // width of 120 it starts at 80, and a margin of 2 leaves 82 to 198.
    rectEdit.left = rectEdit.right - GetEditBoxWidth();
    if (m_bHasSpinButtons) {
        rectEdit.left += m_szMargin.cx;
        rectEdit.DeflateRect(0, m_szMargin.cy);
        rectEdit.right -= 2;
    } else {
        rectEdit.DeflateRect(m_szMargin.cx, m_szMargin.cy);
    }
    // Leaves a square as wide as the element is high: on the right for the search or clear
    // picture, on the left for the light bulb. With a height of 22, a box ending at 198 now ends
    // at 176.
    if (m_bSearchMode)
        rectEdit.right -= m_rect.Height();
    else if (IsCommandsSearch())
        rectEdit.left += m_rect.Height();
    m_pWndEdit->SetWindowPos(nullptr, rectEdit.left, rectEdit.top, rectEdit.Width(), rectEdit.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE);
    m_pWndEdit->ShowWindow(SW_SHOWNOACTIVATE);

    if (m_pWndSpin != nullptr && m_pWndSpin->GetSafeHwnd() != nullptr) {
        // The spin control places itself right of its buddy.
        m_pWndSpin->m_bQuickAccessMode = m_bQuickAccessMode;
        // Sent again after the move: the box has just got its full width back, and a right-aligned
        // spin control takes its room out of the buddy when the buddy is set.
        m_pWndSpin->SendMessage(UDM_SETBUDDY, (WPARAM)m_pWndEdit->GetSafeHwnd());
        m_pWndSpin->ShowWindow(SW_SHOWNOACTIVATE);
    }
    if (m_bSearchMode && m_pBtnClear != nullptr && m_pBtnClear->GetSafeHwnd() != nullptr) {
        // With a height of 22 the button is 19 pixels square and runs from 20 pixels to 1 pixel
        // short of the right edge, within the room taken from the box.
        const int nSide = m_rect.Height() - 3;
        m_pBtnClear->SetWindowPos(nullptr, m_rect.right - m_rect.Height() + 2, m_rect.top + 1, nSide, nSide,
                                  SWP_NOZORDER | SWP_NOACTIVATE);
        ShowOwnWindow(m_pBtnClear, !m_strEdit.IsEmpty());
    }
}

void CZaraRibbonEdit::OnShow(BOOL bShow)
{
    ShowOwnWindow(m_pWndEdit, bShow);
    ShowOwnWindow(m_pWndSpin, bShow);
    // Without text there is nothing to clear, so the button stays hidden even when the element is
    // shown.
    ShowOwnWindow(m_pBtnClear, bShow && !m_strEdit.IsEmpty());
}

// Gives the box the bar's font. The bar keeps owning the font, so the handle must stay valid while
// the box uses it.
void CZaraRibbonEdit::OnChangeFont()
{
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    if (m_pWndEdit == nullptr || m_pWndEdit->GetSafeHwnd() == nullptr || pBar == nullptr ||
        pBar->GetSafeHwnd() == nullptr)
        return;
    m_pWndEdit->SendMessage(WM_SETFONT, pBar->SendMessage(WM_GETFONT), TRUE);
}

void CZaraRibbonEdit::OnEnable(BOOL bEnable)
{
    // The casts give the list one element type; windows that were never created are skipped.
    for (CWnd* pWnd : {static_cast<CWnd*>(m_pWndEdit), static_cast<CWnd*>(m_pWndSpin), static_cast<CWnd*>(m_pBtnClear)})
        if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
            pWnd->EnableWindow(bEnable);
}

void CZaraRibbonEdit::Redraw()
{
    CZaraRibbonButton::Redraw();
    // The controls are windows of their own, so repainting the element's area does not reach them.
    // RDW_UPDATENOW paints them before this returns.
    for (CWnd* pWnd : {static_cast<CWnd*>(m_pWndEdit), static_cast<CWnd*>(m_pWndSpin), static_cast<CWnd*>(m_pBtnClear)})
        if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && pWnd->IsWindowVisible())
            pWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CZaraRibbonEdit::OnSetFocus(BOOL bSet)
{
    if (m_pWndEdit == nullptr || m_pWndEdit->GetSafeHwnd() == nullptr || !m_pWndEdit->IsWindowVisible())
        return;
    // The window losing the focus is told, and an edit's box sends its
    // command then: the frame may close with this element. Its callers ask
    // the box whether it still stands.
    CZaraAliveCheck alive(m_pWndEdit, Lifeline());
    if (bSet) {
        m_pWndEdit->SetFocus();
        if (alive.IsGone())
            return;
        // Selecting everything lets the first typed character replace the old text.
        m_pWndEdit->SetSel(0, -1);
    } else {
        CWnd* pParent = m_pWndEdit->GetParent();
        if (auto* pBar = DYNAMIC_DOWNCAST(CZaraRibbonBar, pParent)) {
            // Marked before the focus moves, so that the bar already finds the mark when the focus
            // arrives.
            pBar->SetFocusReturned(TRUE);
            pBar->SetFocus();
        } else if (DYNAMIC_DOWNCAST(CZaraRibbonPanelMenuBar, pParent) != nullptr && pParent->GetParent() != nullptr) {
            pParent->GetParent()->SetFocus();
        }
        if (alive.IsGone())
            return;
        // Reached only when the element outlived the focus change; from here on its members are
        // touched again.
        m_bEdit = FALSE;
        m_pWndEdit->SetSel(0, 0);
        Redraw();
    }
    m_pWndEdit->RedrawWindow();
}

void CZaraRibbonEdit::OnHighlight(BOOL bHighlight)
{
    if (m_pWndEdit == nullptr || m_pWndEdit->GetSafeHwnd() == nullptr || !m_pWndEdit->IsWindowVisible())
        return;
    // The box paints itself, so it needs its own copy of the highlight state.
    m_pWndEdit->m_bIsHighlighted = bHighlight;
    m_pWndEdit->RedrawWindow();
}

// TRUE only when the click ended an edit in progress. After OnSetFocus no member is read, because
// losing the focus may have destroyed the element.
BOOL CZaraRibbonEdit::ProcessClickOutside(CPoint point)
{
    if (m_rect.PtInRect(point) || !m_bEdit || m_bIsFocused)
        return FALSE;
    OnSetFocus(FALSE);
    return TRUE;
}

// A key tip moves the keyboard into the box, or opens a kind's list.
BOOL CZaraRibbonEdit::OnKey(BOOL bIsMenuKey)
{
    if (m_bIsDisabled)
        return FALSE;
    // An element that is not laid out has no box to enter, so the base decides.
    if (m_rect.IsRectEmpty())
        return CZaraBaseRibbonElement::OnKey(bIsMenuKey);
    if (CZaraRibbonBar* pBar = GetParentRibbonBar())
        pBar->HideKeyTips();
    if (bIsMenuKey || m_pWndEdit == nullptr) {
        DropDownList();
        return TRUE;
    }
    // The box that had the keyboard hands its text on as it loses it, and
    // the search that runs may close the frame with this box: the bar's
    // key handler asks its own window after.
    CZaraAliveCheck alive(m_pWndEdit, Lifeline());
    m_pWndEdit->SetFocus();
    if (alive.IsGone())
        return TRUE;
    // The whole text is selected for overtyping; an empty box needs no selection.
    if (!m_strEdit.IsEmpty())
        m_pWndEdit->SetSel(0, -1);
    return TRUE;
}

// ---- drawing

void CZaraRibbonEdit::OnDrawLabelAndImage(CDC* pDC)
{
    // Matches MeasureSize, which reserves no room for label and image in these modes.
    if (m_bQuickAccessMode || m_bToolbarMode)
        return;
    const CSize sizeImage = GetImageSize(kSmallImage);
    int xLabel = m_rect.left + m_szMargin.cx;
    if (sizeImage.cx > 0 && sizeImage.cy > 0) {
        // An image taller than the element starts at the top edge instead of above it.
        const CRect rectImage(CPoint(m_rect.left + m_szMargin.cx,
                                     m_rect.top + std::max(0, (int)(m_rect.Height() - sizeImage.cy) / 2)),
                              sizeImage);
        DrawImage(pDC, kSmallImage, rectImage);
        xLabel = rectImage.right + m_szMargin.cx;
    }
    if (m_strText.IsEmpty() || m_bCompactMode || pDC->GetTextExtent(m_strText).cx <= 0)
        return;
    CRect rectLabel(xLabel, m_rect.top, m_rect.right, m_rect.bottom);
    UINT uiFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    // Centred or right-aligned labels need the room beside the box, not the whole width. With a
    // right edge of 200, a box of 80, a margin of 2 and an empty m_rectMenu, the label ends at 200
    // - 84 = 116.
    if (!m_bIsSearchResult && (m_nAlign == 1 || m_nAlign == 2)) {
        int nBox = m_bWidthInPixels ? m_nWidth : DpiScaleValue(m_nWidth);
        nBox += 2 * m_szMargin.cx;
        if (m_nMaxWidth > 0)
            nBox = std::min(nBox, m_nMaxWidth);
        rectLabel.right -= nBox + m_rectMenu.Width();
        uiFormat |= m_nAlign == 1 ? DT_CENTER : DT_RIGHT;
        if (sizeImage.cx <= 0)
            rectLabel.left -= m_nAlign == 1 ? m_szMargin.cx / 2 : m_szMargin.cx;
    }
    // The enabled case reads the current colour, so the restore below is right in both cases.
    const COLORREF clrOld =
        m_bIsDisabled ? pDC->SetTextColor(CZaraVisualManager::GetInstance()->GetToolbarDisabledTextColor())
                      : pDC->GetTextColor();
    DoDrawText(pDC, m_strText, rectLabel, uiFormat);
    pDC->SetTextColor(clrOld);
}

void CZaraRibbonEdit::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rect.IsRectEmpty())
        return;
    OnDrawLabelAndImage(pDC);

    // The look reads its rectangles from the element, so these are narrowed to the box for the
    // painting and put back at the end. Nothing in between may return early.
    const CRect rectSaved = m_rect;
    const CRect rectCommandSaved = m_rectCommand;
    const BOOL bHighlightedSaved = m_bIsHighlighted;
    if (m_bIsFocused)
        m_bIsHighlighted = TRUE;
    // Tested after the focus, so a disabled edit never looks highlighted.
    if (m_bIsDisabled)
        m_bIsHighlighted = FALSE;
    m_rect.bottom--;
    m_rectCommand.bottom--;
    m_rect.left = m_rectCommand.left = m_rect.right - GetEditBoxWidth();

    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    pLook->OnFillRibbonButton(pDC, this);
    if (m_pWndEdit == nullptr) {
        // Until the control exists the box shows the text itself.
        CRect rectText = m_rectCommand;
        rectText.DeflateRect(m_szMargin.cx, m_szMargin.cy);
        UINT uiFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
        if (!m_bIsSearchResult)
            uiFormat |= m_nAlign == 1 ? DT_CENTER : m_nAlign == 2 ? DT_RIGHT : 0;
        DoDrawText(pDC, m_strEdit, rectText, uiFormat);
    }
    // The picture takes the same square as the clear button, which is hidden while the text is
    // empty.
    if (m_bSearchMode && m_strEdit.IsEmpty() && m_ImageSearch.GetCount() > 0) {
        const CRect rectSearch(m_rect.right - rectSaved.Height(), m_rect.top, m_rect.right, m_rect.bottom);
        m_ImageSearch.DrawAligned(pDC, rectSearch, 0, ImageAlignHorzCenter, ImageAlignVertCenter, CRect(0, 0, 0, 0), m_bIsDisabled ? 127 : 255);
    }
    if (IsCommandsSearch()) {
        UpdateLightBulbImage();
        const CRect rectBulb(m_rect.left, m_rect.top, m_rect.left + rectSaved.Height(), m_rect.bottom);
        m_ImageLightBulb.DrawAligned(pDC, rectBulb, 0, ImageAlignHorzCenter, ImageAlignVertCenter);
    }
    pLook->OnDrawRibbonButtonBorder(pDC, this);

    m_rect = rectSaved;
    m_rectCommand = rectCommandSaved;
    m_bIsHighlighted = bHighlightedSaved;
}

void CZaraRibbonEdit::OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL /*bIsSelected*/,
                                   BOOL /*bHighlighted*/)
{
    if (pDC == nullptr)
        return;
    const BOOL bDisabledSaved = m_bIsDisabled;
    // The row is drawn as enabled, whatever the state of the command; the flag is put back after
    // the last call to the look.
    m_bIsDisabled = FALSE;
    const CSize sizeImage = GetImageSize(kSmallImage);
    if (sizeImage.cx > 0 && sizeImage.cy > 0) {
        CRect rectColumn(rect.left, rect.top, rect.left + nTextOffset, rect.bottom);
        rectColumn.DeflateRect(1, 0);
        const CRect rectImage(CPoint(rectColumn.left + (rectColumn.Width() - sizeImage.cx) / 2,
                                     rectColumn.top + (rectColumn.Height() - sizeImage.cy) / 2),
                              sizeImage);
        DrawImage(pDC, kSmallImage, rectImage);
    }
    // A box of its own at the right end of the row.
    CRect rectBox = rect;
    // The box is twice as wide as the row is high. In a row 200 wide and 20 high it spans 160 to
    // 200, then 161 to 199 after the inset, and the text stops before it.
    rectBox.left = rectBox.right - 2 * rect.Height();
    rectBox.DeflateRect(1, 1);
    CRect rectText(rect.left + nTextOffset, rect.top, rectBox.left, rect.bottom);
    rectText.DeflateRect(DpiScaleValue(3), 0);
    pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);

    const CRect rectSaved = m_rect;
    const CRect rectCommandSaved = m_rectCommand;
    m_rect = rectBox;
    m_rectCommand = rectBox;
    // Leaves a strip on the right for the drop arrow, which the drop-down branch below fills.
    m_rectCommand.right -= DpiScaleValue(15);
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    pLook->OnFillRibbonButton(pDC, this);
    pLook->OnDrawRibbonButtonBorder(pDC, this);
    if (!m_bHasDropDownList) {
        // An I-beam: bars along the top and bottom, a line down the middle.
        CRect rectBeam = rectBox;
        rectBeam.DeflateRect(3, 3);
        rectBeam.bottom--;
        const int x = rectBeam.CenterPoint().x;
        CPen* pOldPen = (CPen*)pDC->SelectStockObject(BLACK_PEN);
        pDC->MoveTo(x - 3, rectBeam.top);
        // LineTo leaves out its end point, so the bar covers x - 3 to x + 3, seven pixels centred
        // on the stem.
        pDC->LineTo(x + 4, rectBeam.top);
        pDC->MoveTo(x, rectBeam.top);
        pDC->LineTo(x, rectBeam.bottom);
        pDC->MoveTo(x - 3, rectBeam.bottom);
        pDC->LineTo(x + 4, rectBeam.bottom);
        // A stock pen is not deleted; putting the old pen back is enough.
        pDC->SelectObject(pOldPen);
    } else {
        CRect rectDrop(m_rectCommand.right, rectBox.top, rectBox.right, rectBox.bottom);
        rectDrop.DeflateRect(1, 1);
        const zara::ControlComboButton button(FALSE, TRUE);
        pLook->OnDrawComboDropButton(pDC, rectDrop, FALSE, FALSE, FALSE, button.Get());
    }
    m_rect = rectSaved;
    m_rectCommand = rectCommandSaved;
    m_bIsDisabled = bDisabledSaved;
}

void CZaraRibbonEdit::OnRTLChanged(BOOL /*bIsRTL*/)
{
    // The old command rectangle is dropped, since RepositionControls skips the move when it equals
    // the new one.
    m_rectCommand.SetRectEmpty();
    m_rectMenu.SetRectEmpty();
    if (m_rect.IsRectEmpty() || m_pWndEdit == nullptr || m_pWndEdit->GetSafeHwnd() == nullptr ||
        !m_pWndEdit->IsWindowVisible())
        return;
    CWnd* pHost = m_pWndEdit->GetParent();
    if (pHost == nullptr)
        return;
    // m_rect is in the coordinates of the box's parent, so the device context comes from that
    // window.
    CClientDC dc(pHost);
    OnAfterChangeRect(&dc);
}

// ---- tooltips

void CZaraRibbonEdit::AddToolTips()
{
    // CreateEdit registers a new box by itself; this registers one that already exists.
    if (m_pWndEdit != nullptr && m_pWndEdit->GetSafeHwnd() != nullptr)
        AddToolTipTool(m_pWndEdit);
}

namespace {

// The tooltip of the window an edit's control sits in (the ribbon bar or
// a popup's panel menu bar), when it has one.
CToolTipCtrl* HostToolTip(CWnd* pCtrl)
{
    CWnd* pParent = pCtrl != nullptr ? pCtrl->GetParent() : nullptr;
    CToolTipCtrl* pTip = nullptr;
    if (auto* pBar = DYNAMIC_DOWNCAST(CZaraRibbonBar, pParent))
        pTip = pBar->GetToolTip();
    else if (auto* pMenuBar = DYNAMIC_DOWNCAST(CZaraRibbonPanelMenuBar, pParent))
        pTip = pMenuBar->GetToolTip();
    // Null also covers a tooltip object whose window is not there, so callers need a single test.
    return pTip != nullptr && pTip->GetSafeHwnd() != nullptr ? pTip : nullptr;
}

}  // namespace

void CZaraRibbonEdit::AddToolTipTool(CWnd* pCtrl)
{
    CToolTipCtrl* pTip = HostToolTip(pCtrl);
    if (pTip == nullptr)
        return;
    TOOLINFOW ti = {};
    ti.cbSize = sizeof(ti);
    // The whole control is the tool, named by its handle; its text is asked
    // for when the tip shows. The host relays the mouse to its tooltip.
    ti.uFlags = TTF_IDISHWND;
    ti.hwnd = pCtrl->GetParent()->GetSafeHwnd();
    ti.uId = (UINT_PTR)pCtrl->GetSafeHwnd();
    ti.lpszText = LPSTR_TEXTCALLBACKW;
    pTip->SendMessage(TTM_ADDTOOLW, 0, (LPARAM)&ti);
}

void CZaraRibbonEdit::RemoveToolTipTool()
{
    CToolTipCtrl* pTip = HostToolTip(m_pWndEdit);
    if (pTip == nullptr)
        return;
    TOOLINFOW ti = {};
    ti.cbSize = sizeof(ti);
    ti.uFlags = TTF_IDISHWND;
    ti.hwnd = m_pWndEdit->GetParent()->GetSafeHwnd();
    // A tooltip finds a tool by its parent window and id together, so both must match what
    // AddToolTipTool gave. The box must therefore still exist under the same parent.
    ti.uId = (UINT_PTR)m_pWndEdit->GetSafeHwnd();
    pTip->SendMessage(TTM_DELTOOLW, 0, (LPARAM)&ti);
}

void CZaraRibbonEdit::UpdateLightBulbImage()
{
    const COLORREF clr = CZaraVisualManager::GetInstance()->GetRibbonEditPromptColor(m_pWndEdit, FALSE, FALSE);
    // The picture is rebuilt only when the prompt colour changes. It is then loaded afresh,
    // because the recolouring below starts from black and would not fit a bulb already tinted.
    if (clr == m_clrLightBulb && m_ImageLightBulb.GetCount() > 0)
        return;
    m_ImageLightBulb.Clear();
    m_ImageLightBulb.SetImageSize(CSize(16, 16));
    // The colour is not recorded on failure and the list stays empty, so the next drawing tries
    // again.
    if (!m_ImageLightBulb.Load(IDB_ZARA_RIBBON_LIGHT_BULB))
        return;
    // From the vector form, so the scaling below redraws the bulb at its
    // size instead of stretching the 16 x 16 picture.
    m_ImageLightBulb.UpdateSvgImages();
    // Drawn in black: the shift from black lands on the colour itself.
    m_ImageLightBulb.AdjustColors(RGB(0, 0, 0), clr);
    g_globalUtils.ScaleToolBarImages(m_ImageLightBulb);
    m_clrLightBulb = clr;
}

BOOL CZaraRibbonEdit::IsOnCaptionGlass(CWnd* pParent) const
{
    if (!m_bQuickAccessMode)
        return FALSE;
    // In a popup the parent is not the ribbon bar, so the cast gives null and the answer is FALSE.
    const auto* pBar = DYNAMIC_DOWNCAST(CZaraRibbonBar, pParent);
    return pBar != nullptr && pBar->IsQuickAccessOnGlass();
}
