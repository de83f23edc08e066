#include "CZaraGroup.h"

#include "CZaraGlobalData.h"
#include "CZaraVisualManager.h"

IMPLEMENT_DYNAMIC(CZaraGroup, CButton)

CZaraGroup::CZaraGroup() : m_bOwnerDrawn(FALSE), m_bVisualManagerStyle(FALSE), m_bOnGlass(FALSE) {}

CZaraGroup::~CZaraGroup() {}

BEGIN_MESSAGE_MAP(CZaraGroup, CButton)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROLVMMODE, &CZaraGroup::OnSetControlVMMode)
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROLAERO, &CZaraGroup::OnSetControlAero)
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
    rectFrame.top += sizeText.cy / 2;
    pDC->Draw3dRect(rectFrame, g_globalData.m_clrBtnShadow, g_globalData.m_clrBtnHilite);
    rectFrame.DeflateRect(1, 1);
    pDC->Draw3dRect(rectFrame, g_globalData.m_clrBtnHilite, g_globalData.m_clrBtnShadow);
    if (!strText.IsEmpty()) {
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

void CZaraGroup::OnPaint()
{
    if (!m_bOwnerDrawn) {
        Default();
        return;
    }
    CPaintDC dc(this);  // validates: the dialog draws the frame
}

BOOL CZaraGroup::OnEraseBkgnd(CDC* pDC)
{
    if (m_bOwnerDrawn)
        return TRUE;
    return CButton::OnEraseBkgnd(pDC);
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
