/*
 * Paints a group box itself or leaves it to the system, as the style flags and the own text colour
 * decide. OnPaint asks IsOwnPainted; when the control takes over, DoPaint prepares the DC and
 * DrawFrameAndCaption draws with the font kept from subclassing or WM_SETFONT. The mode messages
 * just store their flag, so a change shows at the next paint. New text or a new enabled state
 * repaints the parent's area, because the background under the frame is the parent's. DrawFrame is
 * a separate path that draws into a DC and rectangle given by its caller.
 */
#include "CZaraGroup.h"

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMemDC.h"
#include "CZaraVisualManager.h"

IMPLEMENT_DYNAMIC(CZaraGroup, CButton)

CZaraGroup::CZaraGroup()
    : m_bOwnerDrawn(FALSE), m_bVisualManagerStyle(FALSE), m_bOnGlass(FALSE), m_hFont(nullptr),
      m_clrText((COLORREF)-1)
{
}

CZaraGroup::~CZaraGroup() {}

BEGIN_MESSAGE_MAP(CZaraGroup, CButton)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_ENABLE()
    ON_WM_DESTROY()
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROLVMMODE, &CZaraGroup::OnSetControlVMMode)
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROLAERO, &CZaraGroup::OnSetControlAero)
    ON_MESSAGE(WM_UPDATEUISTATE, &CZaraGroup::OnUpdateUIState)
    ON_MESSAGE(WM_SETTEXT, &CZaraGroup::OnSetText)
    ON_MESSAGE(WM_PRINTCLIENT, &CZaraGroup::OnPrintClient)
    ON_MESSAGE(WM_SETFONT, &CZaraGroup::OnSetFont)
END_MESSAGE_MAP()

void CZaraGroup::DrawFrame(CDC* pDC, const CRect& rect)
{
    CString strText;
    GetWindowText(strText);
    HFONT hFont = (HFONT)SendMessage(WM_GETFONT);
    HGDIOBJ hOldFont =
        ::SelectObject(pDC->GetSafeHdc(), hFont != nullptr ? hFont : (HFONT)::GetStockObject(DEFAULT_GUI_FONT));
    const CSize sizeText = strText.IsEmpty() ? CSize(0, 0) : pDC->GetTextExtent(strText);
    CRect rectFrame = rect;
    // The top line runs through the middle of the caption: a 16-pixel caption moves it down 8.
    // Without a caption the height is 0 and the frame keeps the full rectangle.
    rectFrame.top += sizeText.cy / 2;
    pDC->Draw3dRect(rectFrame, g_globalData.m_clrBtnShadow, g_globalData.m_clrBtnHilite);
    rectFrame.DeflateRect(1, 1);
    // The same two colours swapped, one pixel further in, turn the two rectangles into an etched
    // line.
    pDC->Draw3dRect(rectFrame, g_globalData.m_clrBtnHilite, g_globalData.m_clrBtnShadow);
    if (!strText.IsEmpty()) {
        // The box is 4 pixels wider than the caption; with the later shift of 2 the frame line
        // stops 2 pixels short of the text on either side.
        CRect rectText(rect.left + 8, rect.top, rect.left + 12 + sizeText.cx, rect.top + sizeText.cy);
        CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
        CBrush* pBrush = pLook->GetDialogBackgroundBrush(GetParent());
        if (pBrush != nullptr)
            pDC->FillRect(rectText, pBrush);
        else
            pDC->FillSolidRect(rectText, g_globalData.m_clrBtnFace);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(IsWindowEnabled() ? pLook->GetDialogTextColor(GetParent())
                                            : pLook->GetToolbarDisabledTextColor());
        rectText.left += 2;
        pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_LEFT | DT_TOP);
    }
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
}

BOOL CZaraGroup::IsOwnPainted() const
{
    // A hidden frame counts too: otherwise the system would draw the frame that DoPaint leaves
    // out.
    return m_bVisualManagerStyle || m_bOnGlass || m_clrText != (COLORREF)-1 || m_bOwnerDrawn;
}

void CZaraGroup::PreSubclassWindow()
{
    HFONT hFont = nullptr;
    // The window may have got its font before it was subclassed, when OnSetFont could not see the
    // message.
    if (g_globalUtils.GetWndFont(GetSafeHwnd(), hFont))
        m_hFont = hFont;
    CButton::PreSubclassWindow();
}

void CZaraGroup::OnPaint()
{
    // Default has to run before a CPaintDC exists, since BeginPaint would validate the update
    // region and leave the system nothing to paint.
    if (g_globalData.m_bIsWin9x || !IsOwnPainted()) {
        Default();
        return;
    }
    CPaintDC dc(this);
    DoPaint(&dc);
}

BOOL CZaraGroup::OnEraseBkgnd(CDC* pDC)
{
    if (g_globalData.m_bIsWin9x)
        return CButton::OnEraseBkgnd(pDC);
    // Claims the erase without drawing, so what the parent painted here stays visible inside the
    // frame.
    return TRUE;
}

void CZaraGroup::RedrawInParent()
{
    CWnd* pParent = GetParent();
    if (pParent == nullptr || pParent->GetSafeHwnd() == nullptr)
        return;
    // The background behind the frame belongs to the parent.
    CRect rect;
    GetWindowRect(rect);
    pParent->ScreenToClient(rect);
    pParent->RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CZaraGroup::OnEnable(BOOL bEnable)
{
    CButton::OnEnable(bEnable);
    RedrawInParent();
}

void CZaraGroup::OnDestroy()
{
    m_hFont = nullptr;
    CButton::OnDestroy();
}

LRESULT CZaraGroup::OnUpdateUIState(WPARAM, LPARAM) { return 0; }

LRESULT CZaraGroup::OnSetText(WPARAM, LPARAM)
{
    // The system stores the new text first; the redraw then reads it back with GetWindowText.
    const LRESULT l = Default();
    RedrawInParent();
    return l;
}

LRESULT CZaraGroup::OnPrintClient(WPARAM wp, LPARAM lp)
{
    if (m_bOwnerDrawn || (lp & PRF_CLIENT) == 0)
        return 0;
    if (!m_bVisualManagerStyle && !m_bOnGlass)
        return Default();
    DoPaint(CDC::FromHandle((HDC)wp));
    return 0;
}

LRESULT CZaraGroup::OnSetFont(WPARAM wp, LPARAM)
{
    m_hFont = (HFONT)wp;
    return Default();
}

void CZaraGroup::DoPaint(CDC* pDCPaint)
{
    CRect rectClient;
    GetClientRect(rectClient);
    CZaraMemDC* pMemDC = nullptr;
    CDC* pDC = pDCPaint;
    if (m_bOnGlass) {
        pMemDC = new CZaraMemDC(*pDCPaint, this);
        pDC = &pMemDC->GetDC();
        // The memory DC starts without the parent's picture, so that goes in before the frame.
        g_globalData.DrawParentBackground(this, pDC);
    }
    if (!m_bOwnerDrawn)
        DrawFrameAndCaption(pDC, rectClient);
    // Freed after the drawing because pDC points to the DC inside it; off glass it is null and the
    // delete does nothing.
    delete pMemDC;
}

void CZaraGroup::DrawFrameAndCaption(CDC* pDC, const CRect& rect)
{
    CString strText;
    GetWindowText(strText);
    // The font is not owned and may have been deleted by its owner; the stock font then takes
    // over.
    if (m_hFont != nullptr && ::GetObjectType(m_hFont) != OBJ_FONT)
        m_hFont = nullptr;
    HGDIOBJ hOldFont =
        ::SelectObject(pDC->GetSafeHdc(), m_hFont != nullptr ? m_hFont : ::GetStockObject(DEFAULT_GUI_FONT));
    const int nOldBkMode = pDC->SetBkMode(TRANSPARENT);
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    COLORREF clrText;
    if (m_bVisualManagerStyle) {
        // Disabled wins over an own colour, and an own colour wins over the look's.
        clrText = !IsWindowEnabled()                ? pLook->GetToolbarDisabledTextColor()
                  : m_clrText != (COLORREF)-1 ? m_clrText
                                              : pLook->GetDialogTextColor(GetParent());
    } else {
        clrText = !IsWindowEnabled()                ? g_globalData.m_clrGrayedText
                  : m_clrText != (COLORREF)-1 ? m_clrText
                                              : pLook->CZaraVisualManager::GetRibbonTextColor(GetParent());
    }
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    if (m_bVisualManagerStyle)
        pLook->OnDrawGroup(pDC, this, rect, strText);
    else
        pLook->CZaraVisualManager::OnDrawGroup(pDC, this, rect, strText);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldBkMode);
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
}

LRESULT CZaraGroup::OnSetControlVMMode(WPARAM wp, LPARAM)
{
    m_bVisualManagerStyle = (BOOL)wp;
    return 0;
}

LRESULT CZaraGroup::OnSetControlAero(WPARAM wp, LPARAM)
{
    m_bOnGlass = (BOOL)wp;
    return 0;
}
