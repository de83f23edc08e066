/*
 * Empties the linked edit on a click and gives it the focus back, so the user can type on at once.
 * The button keeps only a reference, so the edit must outlive it.
 */
#include "CZaraClearButton.h"

#include "CZaraRibbonEdit.h"
#include "CZaraRibbonEditCtrl.h"
#include "CZaraVisualManager.h"

IMPLEMENT_DYNAMIC(CZaraClearButton, CZaraButton)

BEGIN_MESSAGE_MAP(CZaraClearButton, CZaraButton)
    ON_CONTROL_REFLECT(BN_CLICKED, &CZaraClearButton::OnClicked)
END_MESSAGE_MAP()

CZaraClearButton::CZaraClearButton(CZaraRibbonEdit& edit) : m_edit(edit) {}

void CZaraClearButton::OnClicked()
{
    if (CWnd* pCtrl = m_edit.GetEditCtrl(); pCtrl != nullptr && pCtrl->GetSafeHwnd() != nullptr)
        pCtrl->SetFocus();
    m_edit.SetEditText(CString());
}

void CZaraClearButton::OnFillBackground(CDC* pDC, const CRect& rectClient)
{
    // Lit while the edit is being typed in.
    const BOOL bHighlighted = m_bHot;
    CWnd* pCtrl = m_edit.GetEditCtrl();
    // m_bHot is raised just for the drawing call and then restored, so that real mouse tracking is
    // not disturbed.
    if (pCtrl != nullptr && pCtrl->GetSafeHwnd() != nullptr && CWnd::GetFocus() == pCtrl)
        m_bHot = TRUE;
    CZaraVisualManager::GetInstance()->OnDrawEditClearButton(pDC, this, rectClient);
    m_bHot = bHighlighted;
}
