#include "CZaraTabButton.h"

#include "CZaraTabWnd.h"
#include "CZaraVisualManager.h"
#include "MenuGlyphSet.h"

IMPLEMENT_DYNAMIC(CZaraTabButton, CButton)

BEGIN_MESSAGE_MAP(CZaraTabButton, CButton)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_CANCELMODE()
ON_WM_TIMER()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {
const UINT_PTR kRepeatTimer = 1;
}

CZaraTabButton::CZaraTabButton()
    : m_bPushed(FALSE),
      m_bHighlighted(FALSE),
      m_nGlyphState(0),
      m_nGlyph(-1),
      m_nDisabledGlyph(-1),
      m_nDisabledState(0),
      m_nAutoRepeatTimeDelay(0),
      m_pToolTip(nullptr)
{
}

CZaraTabButton::~CZaraTabButton()
{
    if (m_pToolTip != nullptr) {
        if (m_pToolTip->GetSafeHwnd() != nullptr)
            m_pToolTip->DestroyWindow();
        delete m_pToolTip;
    }
}

BOOL CZaraTabButton::CreateIn(CWnd* pParent)
{
    return Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 0, 0), pParent, (UINT)-1);
}

void CZaraTabButton::SetStdImage(int nGlyph, int nState, int nDisabledGlyph, int nDisabledState)
{
    m_nGlyph = nGlyph;
    m_nGlyphState = nState;
    m_nDisabledGlyph = nDisabledGlyph;
    m_nDisabledState = nDisabledState;
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CZaraTabButton::SetAutoRepeatMode(int nTimeDelay)
{
    m_nAutoRepeatTimeDelay = nTimeDelay;
}

void CZaraTabButton::SetTooltip(LPCTSTR lpszToolTip)
{
    m_strTooltip = lpszToolTip != nullptr ? lpszToolTip : L"";
    if (GetSafeHwnd() == nullptr)
        return;
    if (m_pToolTip == nullptr) {
        m_pToolTip = new CToolTipCtrl;
        if (!m_pToolTip->Create(this)) {
            delete m_pToolTip;
            m_pToolTip = nullptr;
            return;
        }
        m_pToolTip->AddTool(this, m_strTooltip);
    } else {
        m_pToolTip->UpdateTipText(m_strTooltip, this);
    }
}

BOOL CZaraTabButton::PreTranslateMessage(MSG* pMsg)
{
    if (m_pToolTip->GetSafeHwnd() != nullptr && pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST)
        m_pToolTip->RelayEvent(pMsg);
    return CButton::PreTranslateMessage(pMsg);
}

void CZaraTabButton::OnFillBackground(CDC* pDC, const CRect& rectClient)
{
    CZaraBaseTabWnd* pTabWnd = DYNAMIC_DOWNCAST(CZaraBaseTabWnd, GetParent());
    CZaraVisualManager::GetInstance()->OnEraseTabsButton(pDC, rectClient, this, pTabWnd);
    // The tab window chooses the glyph colour for its own style and look.
    if (CZaraTabWnd* pTab = DYNAMIC_DOWNCAST(CZaraTabWnd, GetParent()))
        m_nGlyphState = pTab->GetButtonState(this);
}

void CZaraTabButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState)
{
    CZaraBaseTabWnd* pTabWnd = DYNAMIC_DOWNCAST(CZaraBaseTabWnd, GetParent());
    CZaraVisualManager::GetInstance()->OnDrawTabsButtonBorder(pDC, rectClient, this, uiState, pTabWnd);
}

void CZaraTabButton::Paint(CDC* pDC, const CRect& rectClient, UINT uiState)
{
    OnFillBackground(pDC, rectClient);
    CRect rect = rectClient;
    OnDrawBorder(pDC, rect, uiState);
    const BOOL bDisabled = (uiState & ODS_DISABLED) != 0;
    const int nGlyph = bDisabled && m_nDisabledGlyph >= 0 ? m_nDisabledGlyph : m_nGlyph;
    const int nState = bDisabled && m_nDisabledGlyph >= 0 ? m_nDisabledState : m_nGlyphState;
    if (nGlyph >= 0)
        MenuGlyphSet::Draw(pDC, nGlyph, rect, bDisabled && m_nDisabledGlyph < 0 ? MenuGlyphSet::StateGray : nState);
}

void CZaraTabButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    CRect rect(lpDrawItemStruct->rcItem);
    UINT uiState = lpDrawItemStruct->itemState;
    if (m_bPushed && m_bHighlighted)
        uiState |= ODS_SELECTED;
    Paint(pDC, rect, uiState);
}

BOOL CZaraTabButton::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

void CZaraTabButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_bPushed = TRUE;
    m_bHighlighted = TRUE;
    CButton::OnLButtonDown(nFlags, point);
    if (m_nAutoRepeatTimeDelay > 0) {
        GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), (LPARAM)GetSafeHwnd());
        SetTimer(kRepeatTimer, (UINT)m_nAutoRepeatTimeDelay, nullptr);
    }
}

void CZaraTabButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    const BOOL bRepeating = m_nAutoRepeatTimeDelay > 0;
    if (bRepeating) {
        KillTimer(kRepeatTimer);
        // The press already sent the command: release without a click.
        m_bPushed = FALSE;
        ReleaseCapture();
        SendMessage(BM_SETSTATE, FALSE);
        Invalidate();
        return;
    }
    m_bPushed = FALSE;
    CButton::OnLButtonUp(nFlags, point);
}

void CZaraTabButton::OnMouseMove(UINT nFlags, CPoint point)
{
    CRect rect;
    GetClientRect(rect);
    const BOOL bHot = rect.PtInRect(point);
    if (bHot != m_bHighlighted) {
        m_bHighlighted = bHot;
        Invalidate();
    }
    CButton::OnMouseMove(nFlags, point);
}

void CZaraTabButton::OnCancelMode()
{
    CButton::OnCancelMode();
    KillTimer(kRepeatTimer);
    m_bPushed = FALSE;
    m_bHighlighted = FALSE;
    if (GetCapture() == this)
        ReleaseCapture();
    Invalidate();
}

void CZaraTabButton::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kRepeatTimer && m_bPushed && m_bHighlighted && IsWindowEnabled())
        GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), (LPARAM)GetSafeHwnd());
    CButton::OnTimer(nIDEvent);
}
