/*
 * Hosts a dialog as a backstage page and makes it only when the element first gets a non-empty
 * rectangle. OnAfterChangeRect drives the work: it has CreateFormWnd build the form, splits the
 * rectangle into a caption strip and the form's area, places the picture and moves the window,
 * with OnShowForm called before and after as a hook for derived classes. OnDraw later paints the
 * strip recorded in m_rectCaption. The form holds a pointer to one of the element's two pictures,
 * so OnChangeVisualManager must renew that pointer whenever it rebuilds the tinted copy.
 */
#include "CZaraRibbonBackstageViewItemForm.h"

#include "CZaraDialog.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraRibbonBackstagePagePrint.h"
#include "CZaraRibbonBackstagePageRecent.h"
#include "CZaraRibbonBackstageViewPanel.h"
#include "CZaraRibbonPanel.h"
#include "CZaraVisualManager.h"
#include "ZaraCaptionFonts.h"

#include <algorithm>
#include <oleacc.h>

IMPLEMENT_DYNCREATE(CZaraRibbonBackstageViewItemForm, CZaraBaseRibbonElement)

CZaraRibbonBackstageViewItemForm::CZaraRibbonBackstageViewItemForm()
    : m_pWndForm(nullptr), m_nDlgTemplateID(0), m_pDlgClass(RUNTIME_CLASS(CZaraDialog)), m_sizeDlg(0, 0),
      m_sizeImage(0, 0), m_clrTintBase((COLORREF)-1), m_bImageMirror(FALSE), m_nRecentPageOptions(0xFFFF),
      m_nMaxZoom(100), m_rectCaption(0, 0, 0, 0)
{
}

// Delegates to the default constructor first, so members not named here start with the same
// defaults in both.
CZaraRibbonBackstageViewItemForm::CZaraRibbonBackstageViewItemForm(UINT nDlgTemplateID, CRuntimeClass* pDlgClass,
                                                                   CSize sizeImage)
    : CZaraRibbonBackstageViewItemForm()
{
    m_nDlgTemplateID = nDlgTemplateID;
    m_pDlgClass = pDlgClass != nullptr ? pDlgClass : RUNTIME_CLASS(CZaraDialog);
    m_sizeImage = sizeImage;
}

CZaraRibbonBackstageViewItemForm::~CZaraRibbonBackstageViewItemForm()
{
    // The element owns the form. Its window is destroyed while the object is still whole, because
    // by the time the CWnd destructor ran the derived dialog's part would be gone.
    if (m_pWndForm != nullptr) {
        if (m_pWndForm->GetSafeHwnd() != nullptr)
            m_pWndForm->DestroyWindow();
        delete m_pWndForm;
    }
}

int CZaraRibbonBackstageViewItemForm::GetCaptionHeight()
{
    // A window DC for null is the whole screen's, so the height can be measured before the form or
    // its parent exists. With a font 32 high and a scaled margin of 10 the strip is 42.
    CWindowDC dc(nullptr);
    CFont* pOld = dc.SelectObject(&zara::LargeCaptionFont());
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(pOld);
    return tm.tmHeight + DpiScaleValue(10);
}

void CZaraRibbonBackstageViewItemForm::CopyFrom(const CZaraBaseRibbonElement& s)
{
    CZaraBaseRibbonElement::CopyFrom(s);
    auto* pSrc = DYNAMIC_DOWNCAST(CZaraRibbonBackstageViewItemForm, const_cast<CZaraBaseRibbonElement*>(&s));
    if (pSrc == nullptr)
        return;
    // Only the recipe and the pictures are copied. m_pWndForm is left out, since two elements
    // holding one form would both delete it; the copy makes its own when it is laid out.
    m_nDlgTemplateID = pSrc->m_nDlgTemplateID;
    m_pDlgClass = pSrc->m_pDlgClass;
    m_sizeImage = pSrc->m_sizeImage;
    m_Image.Clear();
    pSrc->m_Image.CopyTo(m_Image);
    m_ImageTinted.Clear();
    pSrc->m_ImageTinted.CopyTo(m_ImageTinted);
    m_clrTintBase = pSrc->m_clrTintBase;
    m_bImageMirror = pSrc->m_bImageMirror;
    m_nRecentPageOptions = pSrc->m_nRecentPageOptions;
    m_nMaxZoom = pSrc->m_nMaxZoom;
}

CWnd* CZaraRibbonBackstageViewItemForm::CreateFormWnd()
{
    CZaraDialog* pForm = nullptr;
    // A derived class goes through CreateObject and so must support dynamic creation. A null
    // class, or one not derived from CZaraDialog, leaves pForm null and the page without a form.
    if (m_pDlgClass == RUNTIME_CLASS(CZaraDialog)) {
        pForm = new CZaraDialog;
    } else if (m_pDlgClass != nullptr && m_pDlgClass->IsDerivedFrom(RUNTIME_CLASS(CZaraDialog))) {
        pForm = DYNAMIC_DOWNCAST(CZaraDialog, m_pDlgClass->CreateObject());
    }
    if (pForm == nullptr)
        return nullptr;
    // Options and zoom go in before Create, so they are in place when the dialog initializes
    // itself.
    if (auto* pRecent = DYNAMIC_DOWNCAST(CZaraRibbonBackstagePageRecent, pForm))
        pRecent->SetOptions(m_nRecentPageOptions);
    if (auto* pPrint = DYNAMIC_DOWNCAST(CZaraRibbonBackstagePagePrint, pForm))
        pPrint->SetMaxZoom(m_nMaxZoom);
    // A hosted form is a backstage page: its background carries on the ribbon's picture.
    pForm->m_bIsBackstagePage = TRUE;
    if (!pForm->Create(m_nDlgTemplateID, GetAccParentWnd())) {
        // The form has not been stored in m_pWndForm yet, so the destructor would not free it.
        delete pForm;
        return nullptr;
    }
    pForm->EnableVisualManagerStyle(TRUE, FALSE, nullptr);
    pForm->m_DialogImpl.EnableBackstageMode();
    pForm->m_pFormImage = GetFormImage();
    CRect rect;
    pForm->GetWindowRect(rect);
    m_sizeDlg = rect.Size();
    // The caption strip counts as part of the page's size: a 400 by 300 dialog with a strip of 42
    // is reported by GetRegularSize as 400 by 342.
    m_sizeDlg.cy += GetCaptionHeight();
    return pForm;
}

void CZaraRibbonBackstageViewItemForm::SetImageRect(int nLeft, int nTop, int nRight, int nBottom)
{
    if (auto* pForm = DYNAMIC_DOWNCAST(CZaraDialog, m_pWndForm))
        pForm->m_rectFormImage.SetRect(nLeft, nTop, nRight, nBottom);
}

void CZaraRibbonBackstageViewItemForm::OnAfterChangeRect(CDC* pDC)
{
    OnShowForm(FALSE);
    CZaraBaseRibbonElement::OnAfterChangeRect(pDC);
    m_rectCaption.SetRectEmpty();
    // An empty rectangle means the page is not on show. The form is hidden but kept, so its
    // contents are still there next time; the caption text is dropped and has to be set again.
    if (m_rect.IsRectEmpty()) {
        if (m_pWndForm != nullptr && m_pWndForm->GetSafeHwnd() != nullptr)
            m_pWndForm->ShowWindow(SW_HIDE);
        m_strCaption.Empty();
        return;
    }
    BOOL bCreated = FALSE;
    if (m_pWndForm == nullptr) {
        m_pWndForm = CreateFormWnd();
        if (m_pWndForm == nullptr)
            return;
        bCreated = TRUE;
        // The call at the top of this method came before there was a form, so a derived class gets
        // its FALSE call again now that one exists.
        OnShowForm(FALSE);
        CWnd* pParent = GetAccParentWnd();
        const BOOL bRTL = pParent != nullptr && (pParent->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        // m_bImageMirror records which way the picture faces now, so it is flipped only when the
        // parent's direction differs. The tinted copy is made from the picture and has to be
        // rebuilt after the flip.
        if (m_Image.GetCount() > 0 && bRTL != m_bImageMirror) {
            m_bImageMirror = bRTL;
            m_Image.MirrorAll();
            OnChangeVisualManager();
        }
        if (auto* pForm = DYNAMIC_DOWNCAST(CZaraDialog, m_pWndForm))
            pForm->m_DialogImpl.SetupGestures(TRUE);
    }

    CRect rectForm = m_rect;
    auto* pPanel = DYNAMIC_DOWNCAST(CZaraRibbonBackstageViewPanel, GetParentPanel());
    if (pPanel != nullptr && pDC != nullptr) {
        // With a transition effect the panel decides about the caption, otherwise the element's
        // text does. With a rectangle from 100 down and a strip of 42, the caption takes 100 to
        // 142 and the form starts at 142.
        const BOOL bCaption = pPanel->GetTransitionEffect() != 0 ? pPanel->IsShowPageCaption() : !m_strText.IsEmpty();
        if (bCaption) {
            m_rectCaption = rectForm;
            m_rectCaption.bottom = m_rectCaption.top + GetCaptionHeight();
            rectForm.top = m_rectCaption.bottom;
        }
    }
    if (m_sizeImage != CSize(0, 0)) {
        // The corner is that of the larger of form and area, in each direction. With m_sizeDlg 500
        // by 400, an area of 700 by 360 and a picture of 120 by 80, it lands at 580, 320 to 700,
        // 400.
        const int cx = std::max<int>(m_sizeDlg.cx, rectForm.Width());
        const int cy = std::max<int>(m_sizeDlg.cy, rectForm.Height());
        SetImageRect(cx - m_sizeImage.cx, cy - m_sizeImage.cy, cx, cy);
    } else {
        SetImageRect(0, 0, 0, 0);
    }
    m_pWndForm->SetWindowPos(nullptr, rectForm.left, rectForm.top, rectForm.Width(), rectForm.Height() + 1,
                             SWP_NOZORDER | SWP_NOACTIVATE);
    if (!m_pWndForm->IsWindowVisible())
        m_pWndForm->ShowWindow(SW_SHOWNOACTIVATE);
    OnShowForm(TRUE);
    // The form's size became known only in this pass. WM_SIZE is posted, not sent, so the parent
    // lays itself out again after this layout has finished instead of re-entering it.
    if (bCreated) {
        CWnd* pParent = pPanel != nullptr ? pPanel->GetParentWnd() : GetAccParentWnd();
        if (pParent != nullptr && pParent->GetSafeHwnd() != nullptr) {
            CRect rectClient;
            pParent->GetClientRect(rectClient);
            pParent->PostMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rectClient.Width(), rectClient.Height()));
            pParent->RedrawWindow(m_rectCaption);
        }
    }
    m_pWndForm->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CZaraRibbonBackstageViewItemForm::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rectCaption.IsRectEmpty())
        return;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    pLook->OnFillBackstageBackground(pDC, m_pWndForm, m_rectCaption);
    CFont* pOldFont = pDC->SelectObject(&zara::LargeCaptionFont());
    const COLORREF clrOld = pDC->SetTextColor(pLook->GetBackstageTextColor());
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rectText = m_rectCaption;
    rectText.DeflateRect(DpiScaleValue(10), 0);
    // A caption set through SetCaptionText wins over the element's own text.
    const CString& strText = m_strCaption.IsEmpty() ? m_strText : m_strCaption;
    pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    // The DC belongs to the caller, so mode, colour and font go back as they were.
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
    pDC->SelectObject(pOldFont);
}

void CZaraRibbonBackstageViewItemForm::OnChangeVisualManager()
{
    if (m_clrTintBase == (COLORREF)-1 || m_Image.GetCount() == 0)
        return;
    // Always from the picture itself, never from an earlier tint.
    m_ImageTinted.Clear();
    // When the look gives no colour, the tinted list stays empty and GetFormImage falls back to
    // the plain picture.
    const COLORREF clrTint = CZaraVisualManager::GetInstance()->GetMainButtonColor();
    if (clrTint != (COLORREF)-1 && m_Image.CopyTo(m_ImageTinted))
        m_ImageTinted.AdjustColors(m_clrTintBase, clrTint);
    // A form made under the previous look would keep a copy that is gone.
    if (auto* pForm = DYNAMIC_DOWNCAST(CZaraDialog, m_pWndForm))
        pForm->m_pFormImage = GetFormImage();
}

CZaraToolBarImages* CZaraRibbonBackstageViewItemForm::GetFormImage()
{
    return m_ImageTinted.GetCount() > 0 ? &m_ImageTinted : &m_Image;
}

BOOL CZaraRibbonBackstageViewItemForm::FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data)
{
    data.Clear();
    data.m_strName = m_strText.IsEmpty() ? CString(L"Ribbon Backstage View") : m_strText;
    data.m_nRole = ROLE_SYSTEM_PANE;
    data.m_dwState = STATE_SYSTEM_READONLY;
    // m_rect is in the parent's client coordinates, while accessibility wants screen coordinates.
    CRect rect = m_rect;
    if (pParent != nullptr && pParent->GetSafeHwnd() != nullptr)
        pParent->ClientToScreen(&rect);
    data.m_rectLocation = rect;
    return TRUE;
}
