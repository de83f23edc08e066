/*
 * Hosts a CZaraEdit control inside a visual container. Text and colours are kept in the object and
 * pushed to the control when it exists, so they can be set before CreateHostedWnd builds it.
 * UpdateWndPos then places the control, keeping a single-line edit no taller than its font needs.
 */
#include "CZaraEditVisualObject.h"

#include <algorithm>

#include "CZaraFontSelector.h"
#include "CZaraVisualContainer.h"

IMPLEMENT_DYNCREATE(CZaraEditVisualObject, CZaraWndHostVisualObject)

CZaraEditVisualObject::CZaraEditVisualObject(CZaraVisualContainer* pParent, CRuntimeClass* pWndClass)
    : CZaraWndHostVisualObject(pParent, pWndClass)
{
}

CZaraEdit* CZaraEditVisualObject::GetEditCtrl() { return DYNAMIC_DOWNCAST(CZaraEdit, GetHostedWnd()); }

void CZaraEditVisualObject::SetText(const CString& strText)
{
    m_strText = strText;
    if (m_pWnd != NULL && m_pWnd->GetSafeHwnd() != NULL)
        m_pWnd->SetWindowText(strText);
}

void CZaraEditVisualObject::SetColors(COLORREF clrBackground, COLORREF clrText, COLORREF clrPrompt,
                                      COLORREF clrBorder, COLORREF clrBorderFocused)
{
    m_EditColors.clrBackground = clrBackground;
    m_EditColors.clrText = clrText;
    m_EditColors.clrPrompt = clrPrompt;
    m_EditColors.clrBorder = clrBorder;
    m_EditColors.clrBorderFocused = clrBorderFocused;
    CZaraEdit* pEdit = DYNAMIC_DOWNCAST(CZaraEdit, m_pWnd);
    if (pEdit != NULL && pEdit->GetSafeHwnd() != NULL)
        pEdit->SetColors(m_EditColors, TRUE);
}

CWnd* CZaraEditVisualObject::CreateHostedWnd(const CRect& rect, UINT nID, CWnd* pParent)
{
    CZaraEdit* pEdit = NULL;
    if (m_pWndClass != NULL) {
        // The check is what makes the static_cast below valid, as CreateObject returns a plain
        // CObject pointer.
        if (!m_pWndClass->IsDerivedFrom(RUNTIME_CLASS(CZaraEdit)))
            return NULL;
        pEdit = static_cast<CZaraEdit*>(m_pWndClass->CreateObject());
        if (pEdit == NULL)
            return NULL;
    } else {
        pEdit = new CZaraEdit;
    }
    pEdit->SetColors(m_EditColors, TRUE);
    pEdit->m_bVisualManagerStyle = TRUE;
    // Until Create succeeds nobody else holds the control, so a failure deletes it here.
    if (!pEdit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, rect, pParent, nID)) {
        delete pEdit;
        return NULL;
    }
    pEdit->ModifyStyleEx(0, WS_EX_CLIENTEDGE);
    pEdit->SetPrompt(m_strName, (COLORREF)-1, TRUE);
    // Applies text that SetText stored before there was a window.
    pEdit->SetWindowText(m_strText);
    return pEdit;
}

void CZaraEditVisualObject::UpdateWndPos()
{
    CZaraEdit* pEdit = DYNAMIC_DOWNCAST(CZaraEdit, GetHostedWnd());
    if (pEdit == NULL || pEdit->GetSafeHwnd() == NULL) {
        CZaraWndHostVisualObject::UpdateWndPos();
        return;
    }
    if (m_pParentContainer != NULL && m_pParentContainer->IsLayoutSuspended())
        return;
    const CZaraRect rectSaved = m_rect;
    if ((pEdit->GetStyle() & ES_MULTILINE) == 0) {
        CClientDC dc(pEdit);
        CZaraFontSelector fontSelector(dc, pEdit->GetFont());
        TEXTMETRIC tm = {};
        dc.GetTextMetrics(&tm);
        // A font height of 16 gives at most 24; an object only 20 high keeps 20.
        const int nHeight = std::min((int)m_rect.Height(), (int)tm.tmHeight + 8);
        m_rect.bottom = m_rect.top + nHeight;
    }
    CZaraWndHostVisualObject::UpdateWndPos();
    // The smaller height was meant for the base class call alone, so the object's own rectangle is
    // put back.
    m_rect = rectSaved;
}
