/*
 * Extends an edit control with a button beside its client area, prompt and notice texts, its own
 * colours and drawing on glass. Button setters store their settings and end in UpdateBrowseLayout,
 * whose frame change makes OnNcCalcSize reserve a strip; DrawFrameButton paints that strip and
 * records the rectangles the mouse code tests. Hovering takes the mouse capture, a press lasts
 * until release or cancellation, and browsing starts only after the press has ended. Client
 * painting stays with the default control unless glass, a prompt, a notice or a revealed password
 * calls for DrawClientText.
 */
#include "CZaraEdit.h"
#include "CZaraAliveCheck.h"

#include "AfxMsgMap.h"
#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMemDC.h"
#include "CZaraToolTipCtrl.h"
#include "CZaraVisualManager.h"
#include "CZaraWnd.h"
#include "TooltipFactory.h"
#include "ZaraControlsLookTable.h"
#include "ZaraLookToolbarsTable.h"
#include "ZaraControlsResource.h"

IMPLEMENT_DYNAMIC(CZaraEdit, CEdit)

BEGIN_MESSAGE_MAP(CZaraEdit, CEdit)
    ON_WM_CREATE()
    ON_MESSAGE(CZaraEdit::WM_ZARA_EDIT_RECALC_FRAME, &CZaraEdit::OnRecalcFrame)
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_NCHITTEST()
    ON_WM_NCMOUSEMOVE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_SETCURSOR()
    ON_WM_NCLBUTTONDBLCLK()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, &CZaraEdit::OnPrintClient)
    ON_MESSAGE(WM_PRINT, &CZaraEdit::OnPrint)
    ON_CONTROL_REFLECT_EX(EN_CHANGE, &CZaraEdit::OnChange)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_DESTROY()
    ON_WM_KEYDOWN()
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROLVMMODE, &CZaraEdit::OnSetControlVMMode)
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROLAERO, &CZaraEdit::OnSetControlAero)
    ON_NOTIFY_EX_RANGE(TTN_GETDISPINFOW, 0, 0xFFFF, &CZaraEdit::OnToolTipText)
END_MESSAGE_MAP()

HWND(WINAPI* CZaraEdit::s_pfnGetFocus)() = ::GetFocus;

namespace edit_impl {

// Marks a colour that is not set. It cannot clash with an RGB value, whose high byte is zero.
const COLORREF None = (COLORREF)-1;
// The tooltip type of the edit's own tooltip.
const UINT EditTooltipType = 1;
// The multi-line edits' bit of the control mask.
const DWORD EditScrollBarBit = 0x10;

BOOL UseHiColorImages() { return g_globalData.m_bHiColorGlyphs && g_globalData.m_nBitsPerPixel >= 16; }

// Draws one image of a strip centred in the rectangle; a negative offset
// becomes 0.
void DrawCentred(CZaraToolBarImages& images, CDC* pDC, const CRect& rect, int nImage, BOOL bEnabled)
{
    // A 16 by 15 image in a 20 by 21 rectangle starts 2 pixels right of and 3 below the
    // rectangle's corner.
    const CSize size = images.GetImageSize();
    const int x = rect.left + std::max(0, (rect.Width() - (int)size.cx) / 2);
    const int y = rect.top + std::max(0, (rect.Height() - (int)size.cy) / 2);
    CZaraDrawState ds;
    if (images.PrepareDraw(ds)) {
        images.Draw(pDC, x, y, nImage, FALSE, !bEnabled);
        images.EndDraw(ds);
    }
}

CBrush* BrushOf(HBRUSH hbr) { return CBrush::FromHandle(hbr); }

}  // namespace edit_impl

// m_bEmpty starts TRUE because there is no window text yet; PreSubclassWindow and OnCreate read
// the real state.
CZaraEdit::CZaraEdit()
    : m_bVisualManagerStyle(FALSE), m_bOnGlass(FALSE), m_bSpinBuddy(FALSE), m_clrBackground(edit_impl::None),
      m_clrText(edit_impl::None), m_clrPromptDefault(edit_impl::None), m_clrBorder(edit_impl::None),
      m_clrBorderFocused(edit_impl::None), m_rectButton(0, 0, 0, 0), m_bButtonPressed(FALSE), m_bButtonHot(FALSE),
      m_bButtonCaptured(FALSE), m_nBrowseMode(EBM_NONE), m_bStockImages(TRUE), m_sizeImage(0, 0),
      m_nButtonWidth(DpiScaleValue(20)), m_bSearchBox(FALSE), m_bHasPrompt(FALSE), m_clrPrompt(edit_impl::None),
      m_clrNotice(edit_impl::None), m_bEmpty(TRUE), m_pToolTip(nullptr), m_bPromptClipped(FALSE),
      m_bPrinting(FALSE), m_bNoBrowseReadOnly(FALSE), m_bLayoutPending(FALSE), m_pPopupDlg(nullptr),
      m_pCalcPopup(nullptr), m_lstCalcCommands(10), m_lstCalcExtCommands(10),
      m_bWholeControlButton(FALSE), m_rectButtonHot(0, 0, 0, 0), m_bRevealByPasswordChar(FALSE), m_chPassword(L'*'),
      m_pAutoCompleteList(nullptr), m_bSettingFromList(FALSE), m_bLastKeyPrintable(FALSE), m_pCompletionSource(nullptr)
{
    zara::controls::LinkLookTable();
}

CZaraEdit::~CZaraEdit() {}

// ---- set-up

void CZaraEdit::EnableBrowseButton(BOOL bEnable, LPCTSTR lpszLabel)
{
    m_nBrowseMode = bEnable ? EBM_CUSTOM : EBM_NONE;
    m_strButtonLabel = lpszLabel != nullptr ? lpszLabel : L"";
    // DrawBrowseButton prefers an image to the label, so an earlier image has to go for the label
    // to show.
    m_imgButton.Clear();
    m_sizeImage = CSize(0, 0);
    UpdateBrowseLayout();
}

void CZaraEdit::LoadImage(CZaraToolBarImages& images, UINT uiHiColorID, UINT uiID, CSize sizeImage,
                          COLORREF clrTransparent)
{
    images.Clear();
    images.SetImageSize(sizeImage);
    images.SetTransparentColor(clrTransparent);
    // The high-colour resource is only a preference: if it does not load, uiID is used. Scaling
    // comes last because it works on the loaded images.
    if (!images.Load(edit_impl::UseHiColorImages() ? uiHiColorID : uiID))
        images.Load(uiID);
    g_globalUtils.ScaleToolBarImages(images);
}

void CZaraEdit::LoadStockButtonImages()
{
    LoadImage(m_imgButton, IDB_ZARA_EDIT_BUTTONS_PNG, IDB_ZARA_EDIT_BUTTONS, CSize(16, 15), RGB(255, 0, 255));
    // With no image loaded the size is zero, which lets UpdateBrowseLayout fall back to the
    // minimum button width.
    m_sizeImage = m_imgButton.GetCount() > 0 ? CSize(m_imgButton.GetImageSize()) : CSize(0, 0);
    m_bStockImages = TRUE;
}

void CZaraEdit::SetBrowseButtonImage(HBITMAP hBitmap, BOOL bAutoDestroy, COLORREF clrTransparent)
{
    m_imgButton.Clear();
    m_sizeImage = CSize(0, 0);
    BITMAP bmp = {};
    // GetObjectW doubles as a check that the handle really is a bitmap. If it fails, the button is
    // left without an image.
    if (hBitmap != nullptr && ::GetObjectW(hBitmap, sizeof(bmp), &bmp) != 0) {
        m_imgButton.SetImageSize(CSize(bmp.bmWidth, abs(bmp.bmHeight)));
        m_imgButton.SetTransparentColor(clrTransparent);
        if (m_imgButton.AddImage(hBitmap, TRUE) >= 0) {
            g_globalUtils.ScaleToolBarImages(m_imgButton);
            m_sizeImage = m_imgButton.GetImageSize();
        }
    }
    // The caller's bitmap is deleted on request even when it could not be used, so with
    // bAutoDestroy the caller must not touch the handle again.
    if (hBitmap != nullptr && bAutoDestroy)
        ::DeleteObject(hBitmap);
    // DrawBrowseButton now takes image 0 in every mode instead of choosing from the stock strip.
    m_bStockImages = FALSE;
    UpdateBrowseLayout();
}

void CZaraEdit::SetBrowseMode(EditBrowseMode mode)
{
    m_nBrowseMode = mode;
    // Either branch discards an image set earlier, so SetBrowseButtonImage has to be called after
    // this method, not before it.
    if (mode == EBM_CALCULATOR || mode == EBM_FILE || mode == EBM_FOLDER || mode == EBM_PASSWORD) {
        LoadStockButtonImages();
    } else {
        m_imgButton.Clear();
        m_sizeImage = CSize(0, 0);
    }
    UpdateBrowseLayout();
}

void CZaraEdit::SetCalculatorMode(const CStringList* plstAdditionalCommands, const CList<UINT, UINT>* plstExtCommands,
                                  LPCTSTR lpszFormat)
{
    // Null command lists leave the stored lists empty, whereas a null format keeps the one from an
    // earlier call.
    m_lstCalcCommands.RemoveAll();
    m_lstCalcExtCommands.RemoveAll();
    if (plstAdditionalCommands != nullptr)
        m_lstCalcCommands.AddTail(const_cast<CStringList*>(plstAdditionalCommands));
    if (plstExtCommands != nullptr)
        m_lstCalcExtCommands.AddTail(const_cast<CList<UINT, UINT>*>(plstExtCommands));
    if (lpszFormat != nullptr)
        m_strCalcFormat = lpszFormat;
    SetBrowseMode(EBM_CALCULATOR);
}

// There are two ways to reveal: removing the password character while the button is held, or
// leaving it in place and having DrawClientText paint the plain text over the control.
void CZaraEdit::EnablePasswordReveal(BOOL bByPasswordChar)
{
    m_bRevealByPasswordChar = bByPasswordChar;
    SetBrowseMode(EBM_PASSWORD);
}

void CZaraEdit::SetSearchBox(BOOL bEnable, LPCTSTR lpszPrompt, COLORREF clrPrompt, BOOL bRedraw)
{
    m_bSearchBox = bEnable;
    if (bEnable) {
        m_strPrompt = lpszPrompt != nullptr ? lpszPrompt : L"";
        m_clrPrompt = clrPrompt;
        // The images are loaded once and kept across repeated calls; disabling the search box
        // clears them.
        if (m_imgSearch.GetCount() == 0)
            LoadImage(m_imgSearch, IDB_ZARA_EDIT_SEARCH_PNG, IDB_ZARA_EDIT_SEARCH, CSize(15, 15),
                      g_globalData.m_clrBtnFace);
        if (m_imgClear.GetCount() == 0)
            LoadImage(m_imgClear, IDB_ZARA_EDIT_CLEAR_PNG, IDB_ZARA_EDIT_CLEAR, CSize(12, 12),
                      g_globalData.m_clrBtnFace);
    } else {
        m_imgSearch.Clear();
        m_imgClear.Clear();
    }
    // This replaces whatever browse mode was set before: EBM_CUSTOM when enabling, EBM_NONE when
    // disabling.
    EnableBrowseButton(bEnable, L"...");
    if (bRedraw && GetSafeHwnd() != nullptr)
        RedrawFrame();
}

// Refreshes the cached flag and returns TRUE only if it flipped, so callers can skip a redraw
// while the text merely grows or shrinks.
BOOL CZaraEdit::ReadEmpty()
{
    const BOOL bOld = m_bEmpty;
    m_bEmpty = GetWindowTextLength() == 0;
    return bOld != m_bEmpty;
}

void CZaraEdit::SetPrompt(LPCTSTR lpszPrompt, COLORREF clrPrompt, BOOL bRedraw)
{
    const CString strPrompt = lpszPrompt != nullptr ? lpszPrompt : L"";
    const BOOL bChanged = strPrompt != m_strPrompt || clrPrompt != m_clrPrompt;
    m_strPrompt = strPrompt;
    m_clrPrompt = clrPrompt;
    // A notice alone counts too, because ShouldDrawPrompt and OnChange test this one flag for both
    // kinds of text.
    m_bHasPrompt = !m_strPrompt.IsEmpty() || !m_strNotice.IsEmpty();
    if (GetSafeHwnd() == nullptr)
        return;
    // A flip of the empty state matters even if the prompt is unchanged, since it decides whether
    // the prompt shows.
    const BOOL bEmptyChanged = ReadEmpty();
    if (bRedraw && (bChanged || bEmptyChanged))
        RedrawFrame();
}

void CZaraEdit::SetNotice(LPCTSTR lpszNotice, COLORREF clrNotice, BOOL bRedraw)
{
    const CString strNotice = lpszNotice != nullptr ? lpszNotice : L"";
    const BOOL bChanged = strNotice != m_strNotice || clrNotice != m_clrNotice;
    m_strNotice = strNotice;
    m_clrNotice = clrNotice;
    m_bHasPrompt = !m_strPrompt.IsEmpty() || !m_strNotice.IsEmpty();
    if (GetSafeHwnd() == nullptr)
        return;
    ReadEmpty();
    if (bRedraw && bChanged)
        RedrawFrame();
}

void CZaraEdit::SetColors(const CZaraEditColors& colors, BOOL bRedraw)
{
    m_clrBackground = colors.clrBackground;
    m_clrText = colors.clrText;
    m_clrPromptDefault = colors.clrPrompt;
    m_clrBorder = colors.clrBorder;
    m_clrBorderFocused = colors.clrBorderFocused;
    // The old brush must go before a new one is created. Without a background colour the handle
    // stays null, which the painting code tests to pick another brush.
    m_brBackground.DeleteObject();
    if (m_clrBackground != edit_impl::None)
        m_brBackground.CreateSolidBrush(m_clrBackground);
    if (bRedraw && GetSafeHwnd() != nullptr)
        RedrawFrame();
}

void CZaraEdit::SetButtonTip(LPCTSTR lpszTip, LPCTSTR lpszDescription)
{
    m_strButtonTip = lpszTip != nullptr ? lpszTip : L"";
    m_strButtonTipDescription = lpszDescription != nullptr ? lpszDescription : L"";
    // The layout step adds, moves or removes the button's tool, depending on whether the tip is
    // empty.
    UpdateBrowseLayout();
}

void CZaraEdit::SetNoBrowseReadOnly(BOOL bSet)
{
    m_bNoBrowseReadOnly = bSet;
    UpdateBrowseLayout();
}

void CZaraEdit::SetWholeControlButton(BOOL bSet)
{
    m_bWholeControlButton = bSet;
    UpdateBrowseLayout();
}

void CZaraEdit::RedrawFrame(UINT nFlags)
{
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, nFlags);
}

void CZaraEdit::EnsureToolTip()
{
    // The tooltip is created at first need, and created again if its window has gone.
    if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr)
        TooltipFactory::Create(m_pToolTip, this, edit_impl::EditTooltipType);
}

// Each tool is added once and then only moved: the control appends every
// added tool, so adding at each paint would grow its list without end.
void CZaraEdit::PlaceTool(UINT_PTR nTool, const CRect& rect)
{
    EnsureToolTip();
    if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr)
        return;
    CToolInfo info;
    // The tool is added with callback text, so OnToolTipText supplies the current wording each
    // time. That is why an existing tool needs only its rectangle updated.
    if (m_pToolTip->GetToolInfo(info, this, nTool))
        m_pToolTip->SetToolRect(this, nTool, rect);
    else
        m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, rect, nTool);
}

// ---- state

BOOL CZaraEdit::HasFocus() const { return GetSafeHwnd() != nullptr && s_pfnGetFocus() == GetSafeHwnd(); }

// TRUE only while the button is held and the pointer is over it, since OnMouseMove clears
// m_bButtonPressed when the pointer leaves. The password-character way is left out because the
// control then paints the plain text itself.
BOOL CZaraEdit::IsRevealing() const
{
    return m_nBrowseMode == EBM_PASSWORD && m_bButtonPressed && m_bButtonCaptured && !m_bRevealByPasswordChar;
}

// May return None, which tells the callers to use the look's border or the default one.
COLORREF CZaraEdit::BorderColor() const
{
    return HasFocus() && m_clrBorderFocused != edit_impl::None ? m_clrBorderFocused : m_clrBorder;
}

// Read-only text alone does not block the button; it does so only together with
// m_bNoBrowseReadOnly. Without a window there is no state to read and the answer is TRUE.
BOOL CZaraEdit::CanBrowse()
{
    if (GetSafeHwnd() == nullptr)
        return TRUE;
    if (!IsWindowEnabled())
        return FALSE;
    return !((GetStyle() & ES_READONLY) != 0 && m_bNoBrowseReadOnly);
}

// Before the window exists its style cannot be read, so only the control mask and the
// visual-manager flag decide. Afterwards single-line edits answer FALSE.
BOOL CZaraEdit::IsInternalScrollBarThemed()
{
    return (GetSafeHwnd() == nullptr || (GetStyle() & ES_MULTILINE) != 0) &&
           (InternalScrollBarControlMask & edit_impl::EditScrollBarBit) != 0 && m_bVisualManagerStyle;
}

// A notice shows even over existing text, while a prompt needs an empty control. Without focus, an
// edit holding "abc" draws a notice but not a prompt; with focus it draws neither.
BOOL CZaraEdit::ShouldDrawPrompt()
{
    return (m_bSearchBox || m_bHasPrompt) && ((m_bEmpty && !m_strPrompt.IsEmpty()) || !m_strNotice.IsEmpty()) &&
           !HasFocus();
}

// ---- button layout and frame

void CZaraEdit::UpdateBrowseLayout()
{
    // The request is only noted; PreSubclassWindow or OnCreate carries it out once there is a
    // window.
    if (GetSafeHwnd() == nullptr) {
        m_bLayoutPending = TRUE;
        return;
    }
    m_bLayoutPending = FALSE;
    // The width must be known before the frame change below, which makes OnNcCalcSize subtract it.
    // At a scale of 1 a 16-pixel image gives max(20, 16 + 8) = 24, and no image gives 20.
    m_nButtonWidth = std::max(DpiScaleValue(20), (int)m_sizeImage.cx + DpiScaleValue(8));
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    if (m_nBrowseMode == EBM_NONE) {
        // The mouse must find no button, nor its tip, where one was.
        m_rectButton.SetRectEmpty();
        m_rectButtonHot.SetRectEmpty();
        if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
            m_pToolTip->DelTool(this, ToolButton);
        return;
    }
    // This is a first estimate measured from the window's right edge. DrawFrameButton replaces it
    // with the exact place at the next frame paint.
    GetWindowRect(m_rectButton);
    ScreenToClient(m_rectButton);
    m_rectButton.left = m_rectButton.right - m_nButtonWidth;
    m_rectButtonHot = m_rectButton;

    if (m_strButtonTip.IsEmpty()) {
        if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
            m_pToolTip->DelTool(this, ToolButton);
        return;
    }
    PlaceTool(ToolButton, m_rectButton);
}

void CZaraEdit::PreSubclassWindow()
{
    TZaraInternalScrollBarWrapperWnd<CEdit>::PreSubclassWindow();
    m_bEmpty = GetWindowTextLength() == 0;
    // Setters may have run before the window existed. The posted message repeats the frame change
    // later, once the message queue is being served, by which time attaching or creating the
    // window is over.
    if (m_bLayoutPending) {
        UpdateBrowseLayout();
        PostMessage(WM_ZARA_EDIT_RECALC_FRAME);
    }
}

int CZaraEdit::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CEdit::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_bEmpty = GetWindowTextLength() == 0;
    // Skipped if PreSubclassWindow has already done the layout, because UpdateBrowseLayout clears
    // the flag.
    if (m_bLayoutPending) {
        UpdateBrowseLayout();
        PostMessage(WM_ZARA_EDIT_RECALC_FRAME);
    }
    return 0;
}

LRESULT CZaraEdit::OnRecalcFrame(WPARAM, LPARAM)
{
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    return 0;
}

void CZaraEdit::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    // Default must come first, as it turns the window rectangle into the client rectangle that is
    // then narrowed. A client area 200 wide with a button of 20 becomes 180; a spin buddy without
    // a button gives up 2 pixels.
    Default();
    if (HasButton())
        lpncsp->rgrc[0].right -= m_nButtonWidth;
    else if (m_bSpinBuddy)
        lpncsp->rgrc[0].right -= 2;
}

LRESULT CZaraEdit::OnNcHitTest(CPoint point)
{
    // The button lies outside the client area, and HTBORDER makes Windows report moves over it as
    // non-client ones, which OnNcMouseMove uses to detect hovering.
    if (HasButton()) {
        ScreenToClient(&point);
        if (m_rectButton.PtInRect(point))
            return HTBORDER;
    }
    return Default();
}

BOOL CZaraEdit::DrawBorder(CDC* pDC, BOOL bSpinStrip)
{
    const COLORREF clrBorder = BorderColor();
    const BOOL bBordered = (GetExStyle() & WS_EX_CLIENTEDGE) != 0 || (GetStyle() & WS_BORDER) != 0;
    if (!bBordered || !(IsThemed() || m_bOnGlass || clrBorder != edit_impl::None))
        return FALSE;
    CRect rect;
    GetWindowRect(rect);
    rect.OffsetRect(-rect.TopLeft());
    // These are the 2 pixels OnNcCalcSize reserves for a spin buddy. OnPrint passes FALSE and
    // draws the border at full width.
    if (bSpinStrip && m_bSpinBuddy && (GetExStyle() & WS_EX_RTLREADING) == 0)
        rect.right -= 2;
    if (clrBorder == edit_impl::None) {
        CZaraVisualManager::GetInstance()->OnDrawControlBorder(pDC, rect, this, m_bOnGlass);
        return TRUE;
    }
    // An own border colour draws two nested one-pixel outlines: the border colour outside and the
    // background colour inside, which together cover a two-pixel client edge.
    CZaraDrawManager dm(*pDC);
    dm.DrawRect(rect, edit_impl::None, clrBorder);
    rect.DeflateRect(1, 1);
    dm.DrawRect(rect, edit_impl::None, m_clrBackground != edit_impl::None ? m_clrBackground : ::GetSysColor(COLOR_WINDOW));
    return TRUE;
}

void CZaraEdit::OnNcPaint()
{
    // Default is needed for the standard scroll bars and for a frame that DrawBorder would leave
    // alone. In other cases it is skipped, as its frame would only be painted over.
    if ((GetStyle() & (WS_VSCROLL | WS_HSCROLL)) != 0 ||
        (!IsThemed() && !m_bOnGlass && BorderColor() == edit_impl::None))
        Default();
    CWindowDC dc(this);
    DrawBorder(&dc, TRUE);
    if (HasButton())
        DrawFrameButton(&dc, FALSE);
}

// Works out the button from the present client area and stores the result, so every frame paint
// also brings the mouse rectangles up to date.
void CZaraEdit::DrawFrameButton(CDC* pDC, BOOL bNoClip)
{
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    CRect rectButton(rectClient.right, rectClient.top, rectClient.right + m_nButtonWidth, rectClient.bottom);
    if ((GetStyle() & ES_MULTILINE) != 0) {
        // In a multi-line edit the button stays at the top and is no taller than it is wide: with
        // a client height of 100 and a width of 20, it is 20 by 20.
        rectButton.bottom = std::min(rectButton.bottom, rectButton.top + m_nButtonWidth);
        // A standard vertical scroll bar sits between the client area and the reserved strip, so
        // the button has to step over it.
        if ((GetStyle() & WS_VSCROLL) != 0 &&
            !(IsInternalScrollBarThemed() && CZaraVisualManager::GetInstance()->IsOwnerDrawScrollBar()))
            rectButton.OffsetRect(::GetSystemMetrics(SM_CXVSCROLL), 0);
    }
    CRect rectWindow;
    GetWindowRect(rectWindow);
    // Three coordinate systems meet here: the rectangle is built in screen coordinates, painted
    // relative to the window's corner, and stored in client coordinates for the mouse code.
    CRect rect = rectButton;
    rect.OffsetRect(-rectWindow.TopLeft());
    if (!bNoClip)
        pDC->IntersectClipRect(rect);
    // The button keeps its pressed look for as long as a popup dialog is open.
    DrawBrowseButton(pDC, rect, m_bButtonPressed || m_pPopupDlg != nullptr, m_bButtonHot);
    pDC->SelectClipRgn(nullptr);

    ScreenToClient(rectButton);
    m_rectButton = rectButton;
    // With a whole-control button the hot rectangle covers the entire window, while m_rectButton
    // remains the strip used by OnNcHitTest.
    if (m_bWholeControlButton) {
        ScreenToClient(rectWindow);
        m_rectButtonHot = rectWindow;
    } else {
        m_rectButtonHot = m_rectButton;
    }
}

// The order sets the precedence: glass first, then the background from SetColors, then the look,
// then the system brushes.
void CZaraEdit::FillButtonFace(CDC* pDC, CRect rect)
{
    const BOOL bEnabled = CanBrowse();
    if (m_bOnGlass) {
        CZaraDrawManager dm(*pDC);
        dm.DrawRect(rect, ::GetSysColor(bEnabled ? COLOR_WINDOW : COLOR_BTNFACE), edit_impl::None);
    } else if (m_brBackground.GetSafeHandle() != nullptr) {
        pDC->FillRect(rect, &m_brBackground);
    } else if (IsThemed()) {
        pDC->FillRect(rect, CZaraVisualManager::GetInstance()->GetEditBackgroundBrush(this));
    } else {
        pDC->FillRect(rect, bEnabled ? &g_globalData.m_brWindow : &g_globalData.m_brBtnFace);
    }
}

void CZaraEdit::DrawBrowseButton(CDC* pDC, CRect rect, BOOL bPressed, BOOL bHot)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const BOOL bEnabled = CanBrowse();
    // While the search box is empty, its image is drawn on a plain face without pressed or hot
    // states. Once there is text, the clear image further down takes over, with those states.
    if (m_bSearchBox && m_imgSearch.GetCount() > 0 && m_bEmpty) {
        FillButtonFace(pDC, rect);
        edit_impl::DrawCentred(m_imgSearch, pDC, rect, 0, bEnabled);
        return;
    }
    const CZaraVisualManager::ButtonState state = bPressed ? CZaraVisualManager::BtnStatePressed
                                                  : bHot   ? CZaraVisualManager::BtnStateHighlighted
                                                           : CZaraVisualManager::BtnStateRegular;
    COLORREF clrText = IsThemed() ? g_globalData.m_clrBarText : ::GetSysColor(COLOR_BTNTEXT);
    // In the high-contrast schemes a disabled button keeps the normal text colour instead of
    // turning grey.
    if (!bEnabled && !g_globalData.m_bIsBlackHighContrast && !g_globalData.m_bIsWhiteHighContrast)
        clrText = ::GetSysColor(COLOR_GRAYTEXT);
    if (m_nBrowseMode != EBM_PASSWORD) {
        // FALSE from the look ends the drawing here, so neither image nor label is put on top.
        if (!pLook->OnDrawBrowseButton(pDC, rect, this, state, clrText))
            return;
    } else {
        FillButtonFace(pDC, rect);
    }
    const BOOL bShift = bPressed && pLook->IsToolbarTextMargin();
    if (m_bSearchBox && m_imgClear.GetCount() > 0 && !m_bEmpty) {
        if (bShift)
            rect.OffsetRect(1, 1);
        edit_impl::DrawCentred(m_imgClear, pDC, rect, 0, TRUE);
        return;
    }
    if (m_nBrowseMode == EBM_POPUP) {
        // Marked as a control's drop button, not a toolbar combo's.
        const zara::ControlComboButton button(TRUE);
        // If the unthemed WinXP drawing reports failure, the qualified call runs the base class
        // version and bypasses any override in the current look.
        if (IsThemed())
            pLook->OnDrawComboDropButton(pDC, rect, !bEnabled, bPressed, bHot, button.Get());
        else if (!pLook->DrawComboDropButtonWinXP(pDC, rect, !bEnabled, bPressed, bHot))
            pLook->CZaraVisualManager::OnDrawComboDropButton(pDC, rect, !bEnabled, bPressed, bHot, button.Get());
        return;
    }
    if (m_imgButton.GetCount() > 0) {
        // The stock strip holds several pictures, so the mode selects one: file takes 1,
        // calculator 2, password 3 and folder 0. Images set by the caller use index 0.
        int nImage = 0;
        if (m_bStockImages)
            nImage = m_nBrowseMode == EBM_CALCULATOR ? 2
                     : m_nBrowseMode == EBM_FILE     ? 1
                     : m_nBrowseMode == EBM_PASSWORD ? 3
                                                     : 0;
        if (bShift)
            rect.OffsetRect(1, 1);
        // Composition on glass uses the alpha channel, which needs 32-bit images.
        if (m_bOnGlass)
            m_imgButton.ConvertTo32Bit();
        edit_impl::DrawCentred(m_imgButton, pDC, rect, nImage, bEnabled);
        return;
    }
    if (m_strButtonLabel.IsEmpty())
        return;
    CFont* pOldFont = pDC->SelectObject(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
    CRect rectText = rect;
    // The text sits a little above the middle and moves when pressed: a button from 0,0 to 20,20
    // gives a text area from 1,0 to 19,16, or from 2,1 to 20,17 when pressed.
    rectText.InflateRect(-1, -2);
    rectText.OffsetRect(0, -2);
    if (bPressed)
        rectText.OffsetRect(1, 1);
    const UINT nFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    // GDI text output does not maintain alpha, so on glass the look draws the label.
    if (m_bOnGlass) {
        pLook->OnDrawControlText(pDC, m_strButtonLabel, rectText, nFormat, 0, clrText);
    } else {
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF clrOld = pDC->SetTextColor(clrText);
        pDC->DrawText(m_strButtonLabel, rectText, nFormat);
        pDC->SetTextColor(clrOld);
        pDC->SetBkMode(nOldMode);
    }
    pDC->SelectObject(pOldFont);
}

// ---- the button and the mouse

void CZaraEdit::OnNcMouseMove(UINT, CPoint point)
{
    // Taking the capture on hover lets OnMouseMove notice the pointer leaving, even outside the
    // window. It also makes the next click arrive as a client message in OnLButtonDown, although
    // the button is outside the client area.
    if (!m_bButtonCaptured && !m_bButtonHot) {
        ScreenToClient(&point);
        if (m_rectButtonHot.PtInRect(point) && CanBrowse()) {
            SetCapture();
            m_bButtonHot = TRUE;
            RedrawFrame(RDW_INVALIDATE | RDW_FRAME);
        }
    }
    Default();
}

void CZaraEdit::OnMouseMove(UINT, CPoint point)
{
    const BOOL bInside = m_rectButtonHot.PtInRect(point);
    if (m_bButtonCaptured) {
        // During a press the look follows the pointer: dragging off the button raises it and
        // dragging back presses it again. A password painted by DrawClientText is hidden and shown
        // along with it.
        if (bInside != m_bButtonPressed) {
            m_bButtonPressed = bInside;
            RedrawFrame(RDW_INVALIDATE | RDW_FRAME);
        }
        return;
    }
    if (m_bButtonHot) {
        if (!bInside) {
            m_bButtonHot = FALSE;
            ReleaseCapture();
            RedrawFrame(RDW_INVALIDATE | RDW_FRAME);
        }
    } else if (m_bWholeControlButton && bInside && CanBrowse()) {
        // Over the client area no non-client move is sent, so a whole-control button has to start
        // its hover state here.
        SetCapture();
        m_bButtonHot = TRUE;
        RedrawFrame(RDW_INVALIDATE | RDW_FRAME);
    }
    Default();
}

void CZaraEdit::OnLButtonDown(UINT, CPoint point)
{
    if (!HasButton() || !m_rectButtonHot.PtInRect(point) || !CanBrowse()) {
        Default();
        return;
    }
    // The parent hears of the focus at once and may close the edit's dialog.
    const CZaraAliveCheck alive(this);
    SetFocus();
    // The object's members may no longer exist at this point, so nothing may be read or written
    // before returning.
    if (alive.IsGone())
        return;
    // m_bButtonPressed follows the pointer, while m_bButtonCaptured stays TRUE until the press is
    // released or cancelled.
    m_bButtonPressed = TRUE;
    m_bButtonCaptured = TRUE;
    if (m_nBrowseMode == EBM_PASSWORD) {
        if (m_bRevealByPasswordChar) {
            // The character is saved first so that EndButtonPress can put back exactly the one
            // that was in use.
            m_chPassword = (WCHAR)SendMessage(EM_GETPASSWORDCHAR);
            SendMessage(EM_SETPASSWORDCHAR, 0);
        } else {
            // Windows counts HideCaret calls, so each one needs the matching ShowCaret in
            // EndButtonPress or the caret stays hidden.
            HideCaret();
        }
    }
    SetCapture();
    RedrawFrame(RDW_INVALIDATE | RDW_FRAME);
}

void CZaraEdit::EndButtonPress()
{
    // The flags are cleared before the redraw, so IsRevealing is already FALSE when the control
    // paints and the plain password disappears.
    m_bButtonPressed = m_bButtonHot = m_bButtonCaptured = FALSE;
    if (m_nBrowseMode == EBM_PASSWORD) {
        if (m_bRevealByPasswordChar)
            SendMessage(EM_SETPASSWORDCHAR, m_chPassword);
        else
            ShowCaret();
    }
    RedrawFrame(RDW_INVALIDATE | RDW_FRAME);
}

void CZaraEdit::OnLButtonUp(UINT, CPoint point)
{
    if (!m_bButtonCaptured) {
        Default();
        return;
    }
    ReleaseCapture();
    EndButtonPress();
    // Browsing comes last, with the capture released and the button up. Letting go outside the hot
    // rectangle ends the press without browsing.
    if (m_rectButtonHot.PtInRect(point))
        DoBrowse();
}

void CZaraEdit::OnCancelMode()
{
    Default();
    CloseAutoCompleteList();
    if (CanBrowse() && CWnd::GetCapture() == this)
        ReleaseCapture();
    // Remembered before the flags are cleared, because the password state and the caret may be
    // restored only if a press had changed them.
    const BOOL bWasPressed = m_bButtonCaptured;
    m_bButtonPressed = m_bButtonHot = m_bButtonCaptured = FALSE;
    if (bWasPressed && m_nBrowseMode == EBM_PASSWORD) {
        m_bButtonCaptured = TRUE;  // restores the password like a release
        EndButtonPress();
    } else {
        RedrawFrame(RDW_INVALIDATE | RDW_FRAME);
    }
}

BOOL CZaraEdit::OnSetCursor(CWnd*, UINT, UINT)
{
    if (!m_bWholeControlButton)
        return (BOOL)Default();
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    return TRUE;
}

// The button reports itself as a border; this empty handler keeps double clicks there away from
// default processing.
void CZaraEdit::OnNcLButtonDblClk(UINT, CPoint) {}


void CZaraEdit::ClosePopupDialog(BOOL, LPARAM)
{
    if (m_pPopupDlg != nullptr) {
        // Posting lets the current message finish before the frame closes. The pointer is cleared
        // at once, so the redraw below already shows the button up.
        if (CWnd* pFrame = m_pPopupDlg->GetParent())
            pFrame->PostMessage(WM_CLOSE);
        m_pPopupDlg = nullptr;
    }
    RedrawFrame();
}

void CZaraEdit::OnPopupDialogDestroyed()
{
    m_pPopupDlg = nullptr;
    RedrawFrame();
}

// ---- prompt, notice and revealed password

void CZaraEdit::OnPaint()
{
    // Each paint starts with no clipped text; DrawClientText sets the flag again if the text is
    // too wide.
    m_bPromptClipped = FALSE;
    const BOOL bDrawPrompt = ShouldDrawPrompt();
    // Default does its own BeginPaint, so either it or the buffered painting below handles the
    // message, never both.
    if (!m_bOnGlass && !bDrawPrompt && !IsRevealing()) {
        Default();
        return;
    }
    CPaintDC dc(this);
    CZaraMemDC memDC(dc, this, 255);
    DrawClientText(&memDC.GetDC(), bDrawPrompt);
}

void CZaraEdit::DrawClientText(CDC* pDC, BOOL bDrawPrompt, BOOL)
{
    const BOOL bReveal = IsRevealing();
    const auto printSelf = [this, pDC](BOOL bMultiline) {
        // The flag makes OnPrintClient pass the message to the default control. On glass, or with
        // a prompt or notice, it would otherwise call DrawClientText again without end.
        m_bPrinting = TRUE;
        if (bMultiline)
            SendMessage(WM_PRINT, (WPARAM)pDC->GetSafeHdc(), PRF_CLIENT | PRF_ERASEBKGND);
        SendMessage(WM_PRINTCLIENT, (WPARAM)pDC->GetSafeHdc(), PRF_CLIENT);
        m_bPrinting = FALSE;
    };
    if (!bDrawPrompt && !bReveal) {
        printSelf(FALSE);
        return;
    }
    CRect rectClient;
    GetClientRect(rectClient);
    const BOOL bEnabled = IsWindowEnabled();
    const BOOL bReadOnly = (GetStyle() & ES_READONLY) != 0;
    // Existing text is covered by a fill, so that a notice or revealed password is not drawn on
    // top of it. An empty control can simply print its own background.
    if (GetWindowTextLength() > 0) {
        CBrush* pBrush;
        if (m_brBackground.GetSafeHandle() != nullptr)
            pBrush = &m_brBackground;
        else if (!IsThemed() || !bEnabled)
            pBrush = bEnabled && !bReadOnly ? &g_globalData.m_brWindow : &g_globalData.m_brBtnFace;
        else if (bReadOnly)
            pBrush = CZaraVisualManager::GetInstance()->GetDialogBackgroundBrush(GetParent());
        else
            pBrush = CZaraVisualManager::GetInstance()->GetEditBackgroundBrush(this);
        pDC->FillRect(rectClient, pBrush);
    } else {
        printSelf((GetStyle() & ES_MULTILINE) != 0);
    }

    // The colour falls through in steps: the colour given with the text, then the prompt colour
    // from SetColors, then the look's or the global default.
    COLORREF clrText = !m_strNotice.IsEmpty() ? m_clrNotice : m_clrPrompt;
    if (clrText == edit_impl::None)
        clrText = m_clrPromptDefault;
    if (clrText == edit_impl::None)
        clrText = IsThemed() ? CZaraVisualManager::GetInstance()->GetEditPromptColor() : g_globalData.m_clrLightGrayText;

    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(CFont::FromHandle((HFONT)SendMessage(WM_GETFONT)));
    CRect rect = rectClient;
    // The low word of EM_GETMARGINS is the left margin, so the drawn text starts near where typed
    // text would.
    rect.left += LOWORD(SendMessage(EM_GETMARGINS));
    if ((GetStyle() & WS_BORDER) != 0 || (GetExStyle() & WS_EX_CLIENTEDGE) != 0)
        rect.DeflateRect(1, 1);
    rect.left += DpiScaleValue(2);
    // DT_NOPREFIX shows an ampersand as it is. Single-line text that does not fit ends in an
    // ellipsis, while multi-line text wraps.
    UINT nFormat = (GetStyle() & ES_MULTILINE) != 0 ? (DT_WORDBREAK | DT_NOPREFIX)
                                                     : (DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    if ((GetExStyle() & WS_EX_RIGHT) != 0)
        nFormat |= DT_RIGHT;
    CString strText = !m_strNotice.IsEmpty() ? m_strNotice : m_strPrompt;
    // Revealing takes precedence over prompt and notice: the real text replaces the one chosen
    // above.
    if (bReveal) {
        GetWindowText(strText);
        if (IsThemed() || m_clrText != edit_impl::None)
            clrText = m_clrText != edit_impl::None ? m_clrText
                                                   : CZaraVisualManager::GetInstance()->GetEditTextColor(this);
    }
    CSize sizeText(0, 0);
    ::GetTextExtentPoint32W(pDC->GetSafeHdc(), strText, strText.GetLength(), &sizeText);
    // The text is measured as one line, so 120 pixels of text in a rectangle 96 wide count as
    // clipped. The tool stays registered when the text fits again; m_bPromptClipped then keeps its
    // tip from showing.
    if (sizeText.cx > rect.Width()) {
        m_bPromptClipped = TRUE;
        PlaceTool(ToolPrompt, rect);
    }
    if (m_bOnGlass) {
        CZaraVisualManager::GetInstance()->OnDrawControlText(pDC, strText, rect, nFormat, 0, clrText);
    } else {
        const COLORREF clrOld = pDC->SetTextColor(clrText);
        pDC->DrawText(strText, rect, nFormat);
        pDC->SetTextColor(clrOld);
    }
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);
}

LRESULT CZaraEdit::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    // m_bPrinting is set when the request comes from DrawClientText itself, which wants the plain
    // control output and therefore gets Default.
    if ((lParam & PRF_CLIENT) != 0 && !m_bPrinting) {
        const BOOL bDrawPrompt = ShouldDrawPrompt();
        if (m_bOnGlass || bDrawPrompt) {
            DrawClientText(CDC::FromHandle((HDC)wParam), bDrawPrompt, TRUE);
            return 0;
        }
    }
    return Default();
}

LRESULT CZaraEdit::OnPrint(WPARAM wParam, LPARAM lParam)
{
    if ((lParam & PRF_NONCLIENT) != 0) {
        CDC* pDC = CDC::FromHandle((HDC)wParam);
        DrawBorder(pDC, FALSE);
        if (HasButton())
            DrawFrameButton(pDC, TRUE);
    }
    return Default();
}

BOOL CZaraEdit::OnChange()
{
    if (m_bOnGlass) {
        Invalidate(FALSE);
        UpdateWindow();
    }
    // Gone: handled, so that nothing hands the change on through it.
    if (!OnChangeAutoComplete())
        return TRUE;
    if (m_bSearchBox || m_bHasPrompt) {
        const BOOL bEmptyChanged = ReadEmpty();
        // A change to the text withdraws the notice. SetNotice redraws in that case, so a separate
        // redraw is needed only when the control became empty or stopped being so.
        if (!m_strNotice.IsEmpty())
            SetNotice(nullptr, m_clrNotice, TRUE);
        else if (bEmptyChanged)
            RedrawFrame();
    }
    // FALSE lets the reflected EN_CHANGE go on to the parent as well.
    return FALSE;
}

HBRUSH CZaraEdit::CtlColor(CDC* pDC, UINT)
{
    // A null brush means the control has no colouring of its own, which leaves the choice to the
    // parent.
    if (!IsThemed() && m_clrText == edit_impl::None && m_brBackground.GetSafeHandle() == nullptr)
        return nullptr;
    CBrush* pBrush = m_brBackground.GetSafeHandle() != nullptr
                         ? &m_brBackground
                         : CZaraVisualManager::GetInstance()->GetEditBackgroundBrush(this);
    // The text background colour is taken from the brush, so that the cells behind the characters
    // match the filled area.
    LOGBRUSH lb = {};
    ::GetObjectW(pBrush->GetSafeHandle(), sizeof(lb), &lb);
    pDC->SetBkColor(lb.lbColor);
    const BOOL bEnabled = IsWindowEnabled();
    if ((GetStyle() & ES_READONLY) != 0 || !bEnabled)
        pDC->SetTextColor(bEnabled ? g_globalData.m_clrBarText
                                   : CZaraVisualManager::GetInstance()->GetEditTextColor(this));
    else
        pDC->SetTextColor(m_clrText != edit_impl::None ? m_clrText
                                                       : CZaraVisualManager::GetInstance()->GetEditTextColor(this));
    return (HBRUSH)pBrush->GetSafeHandle();
}

// ---- focus, modes and tooltips

void CZaraEdit::OnSetFocus(CWnd*)
{
    // The parent hears of the focus at once and may close the edit's dialog.
    const CZaraAliveCheck alive(this);
    Default();
    if (alive.IsGone())
        return;
    // Default creates the caret on receiving the focus, so it can be removed only afterwards. A
    // whole-control button shows none.
    if (m_bWholeControlButton)
        ::DestroyCaret();
    // The frame change repaints the border, whose colour depends on the focus.
    if (IsThemed())
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // The prompt goes with the focus.
    if (m_bSearchBox || m_bHasPrompt)
        Invalidate();
}

void CZaraEdit::OnKillFocus(CWnd*)
{
    const CZaraAliveCheck alive(this);
    // FALSE ends the handler at once, before Default or any member is used. The check after
    // Default covers a parent that destroys the edit while hearing of the lost focus.
    if (!TakeAutoCompleteSelection())
        return;
    Default();
    if (alive.IsGone())
        return;
    if (IsThemed())
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (m_bSearchBox || m_bHasPrompt)
        Invalidate();
}

void CZaraEdit::OnDestroy()
{
    // Popups, list and tooltip are closed while this window still exists, before Default handles
    // its destruction.
    CloseBrowsePopups();
    CloseAutoCompleteList();
    TooltipFactory::Destroy(m_pToolTip);
    Default();
}

LRESULT CZaraEdit::OnSetControlVMMode(WPARAM wParam, LPARAM)
{
    m_bVisualManagerStyle = (BOOL)wParam;
    return 0;
}

LRESULT CZaraEdit::OnSetControlAero(WPARAM wParam, LPARAM)
{
    m_bOnGlass = (BOOL)wParam;
    return 0;
}

BOOL CZaraEdit::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT*)
{
    // The handler is registered for a whole range of ids, so requests from other tooltips are
    // turned away by their window handle.
    if (m_pToolTip == nullptr || pNMHDR->hwndFrom != m_pToolTip->GetSafeHwnd())
        return FALSE;
    NMTTDISPINFOW* pInfo = (NMTTDISPINFOW*)pNMHDR;
    // The tooltip reads the text through the pointer after this method has returned, so a local
    // string would be gone by then. The buffer is shared by all edits and holds only the latest
    // answer.
    static CString s_strText;
    if (pNMHDR->idFrom == ToolPrompt) {
        if (!m_bPromptClipped)
            return FALSE;
        s_strText = !m_strNotice.IsEmpty() ? m_strNotice : m_strPrompt;
        pInfo->lpszText = (LPWSTR)(LPCWSTR)s_strText;
        return TRUE;
    }
    if (pNMHDR->idFrom == ToolButton) {
        s_strText = m_strButtonTip;
        pInfo->lpszText = (LPWSTR)(LPCWSTR)s_strText;
        if (CZaraToolTipCtrl* pTip = DYNAMIC_DOWNCAST(CZaraToolTipCtrl, m_pToolTip))
            pTip->SetDescription(m_strButtonTipDescription);
    }
    // For the button the text is already filled in, yet FALSE lets the notification travel on to
    // further handlers.
    return FALSE;
}

BOOL CZaraEdit::PreTranslateMessage(MSG* pMsg)
{
    // Rejected characters are stopped before they are dispatched, so the edit never receives them.
    if (pMsg->message == WM_CHAR && m_nBrowseMode == EBM_CALCULATOR && !AcceptCalculatorChar((UINT)pMsg->wParam)) {
        ::MessageBeep((UINT)-1);
        return TRUE;
    }
    // Alt+Down and Alt+Right open the browse action from the keyboard. The password button is left
    // out because it works by being held.
    if (pMsg->message == WM_SYSKEYDOWN && (pMsg->wParam == VK_DOWN || pMsg->wParam == VK_RIGHT) &&
        m_nBrowseMode != EBM_NONE && m_nBrowseMode != EBM_PASSWORD) {
        DoBrowse();
        return TRUE;
    }
    switch (pMsg->message) {
    case WM_SYSKEYDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
        // The tooltip does not see the edit's mouse messages by itself; relaying them is what lets
        // it time and show its tips.
        if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
            m_pToolTip->RelayEvent(pMsg);
        break;
    default:
        break;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

void CZaraEdit::RefreshOnGlass()
{
    Invalidate(FALSE);
    UpdateWindow();
}

LRESULT CZaraEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The handle is copied because processing a message may destroy the window, and possibly this
    // object. After the call only the copy is used until IsWindow confirms the window.
    const HWND hwnd = GetSafeHwnd();
    // An edit can redraw its text directly on mouse and key input, without WM_PAINT. On glass that
    // bypasses DrawClientText, so signs of such a change trigger a full repaint.
    const BOOL bWatchCaret = m_bOnGlass && ((message >= WM_MOUSEFIRST && message <= WM_MOUSEHWHEEL) ||
                                            (message >= WM_KEYFIRST && message <= WM_KEYLAST));
    POINT ptCaret = {};
    if (bWatchCaret)
        ::GetCaretPos(&ptCaret);
    const LRESULT lResult = TZaraInternalScrollBarWrapperWnd<CEdit>::WindowProc(message, wParam, lParam);
    if (!::IsWindow(hwnd))
        return lResult;
    if (bWatchCaret) {
        POINT ptNow = {};
        ::GetCaretPos(&ptNow);
        // EM_GETSEL packs start and end into one value: a caret at position 3 gives 3 in both
        // halves, which is not 0 and repaints. Only a caret at the very start that has not moved
        // skips it.
        if (::SendMessageW(hwnd, EM_GETSEL, 0, 0) != 0 || ptNow.x != ptCaret.x || ptNow.y != ptCaret.y)
            RefreshOnGlass();
    } else if (message == EM_SETSEL && m_bOnGlass) {
        RefreshOnGlass();
    } else if (message == WM_SETTEXT && (GetStyle() & ES_MULTILINE) != 0 && (m_bSearchBox || m_bHasPrompt)) {
        // A multi-line edit sends no EN_CHANGE for WM_SETTEXT.
        if (CWnd* pOwner = GetOwner())
            pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), EN_CHANGE), (LPARAM)hwnd);
    }
    return lResult;
}
