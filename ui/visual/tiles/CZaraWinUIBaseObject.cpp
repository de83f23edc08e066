/*
 * Holds the state that tiles, captions and buttons share, and falls back on the owning view for
 * focus, caption colour and layout. The owner pointer starts as NULL, so the methods that reach
 * through it test it first. CreateView turns the stored runtime class into a window placed over
 * the owner's tile area.
 */
#include "CZaraWinUIBaseObject.h"

#include "CZaraGraphicsManager.h"
#include "CZaraVisualContainer.h"
#include "CZaraVisualContainerCtrl.h"
#include "CZaraVisualCtrl.h"
#include "CZaraWinUITiles.h"

IMPLEMENT_DYNAMIC(CZaraWinUIBaseObject, CObject)

CZaraWinUIBaseObject::CZaraWinUIBaseObject()
    : m_pOwner(NULL), m_bIsVisible(TRUE), m_pViewClass(NULL), m_nViewID(0)
{
}

CZaraWinUIBaseObject::~CZaraWinUIBaseObject() {}

// These hooks do nothing here, so a derived class overrides just the ones it needs.
void CZaraWinUIBaseObject::OnChangeRect(const CZaraRect&) {}
void CZaraWinUIBaseObject::SaveCustomProps(CString&) {}
void CZaraWinUIBaseObject::LoadCustomProps(const CString&) {}
void CZaraWinUIBaseObject::OnAfterLoad() {}

CString CZaraWinUIBaseObject::GetAccName() const { return m_strName.IsEmpty() ? m_strToolTip : m_strName; }

int CZaraWinUIBaseObject::GetAccState() const
{
    int nState = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    if (m_pOwner != NULL && m_pOwner->GetFocusedObject() == this)
        nState |= STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED;
    return nState;
}

void CZaraWinUIBaseObject::SetVisible(BOOL bVisible)
{
    m_bIsVisible = bVisible;
    // Emptied on showing as well as on hiding: the object has no place until the owner's next
    // layout, which SetDirty asks for.
    m_rect.SetRectEmpty();
    if (m_pOwner != NULL)
        m_pOwner->SetDirty(TRUE, FALSE);
}

void CZaraWinUIBaseObject::SetView(CRuntimeClass* pViewClass, UINT nViewID, LPCTSTR lpszViewTitle)
{
    m_pViewClass = pViewClass;
    m_nViewID = nViewID;
    m_strViewTitle = lpszViewTitle == NULL ? _T("") : lpszViewTitle;
}

CZaraColor CZaraWinUIBaseObject::GetCaptionTextColor(BOOL bHighlighted) const
{
    CZaraColor clr = m_clrText;
    if (IsNoColor(clr) && m_pOwner != NULL)
        clr = m_pOwner->GetCaptionBrush().GetColor();
    if (bHighlighted)
        clr.MakeLighter(0.1);
    return clr;
}

void CZaraWinUIBaseObject::DrawFocusFrame(CZaraGraphicsManager* pGM, const CZaraRect& rectFrame,
                                          double dblInset) const
{
    if (m_pOwner == NULL || m_pOwner->GetFocusedObject() != this)
        return;
    CZaraRect rect(rectFrame);
    rect.DeflateRect(CZaraSize(dblInset, dblInset));
    pGM->DrawRectangle(rect, m_pOwner->GetFocusBrush(), 1.0, &m_pOwner->GetFocusStrokeStyle());
}

CWnd* CZaraWinUIBaseObject::CreateView()
{
    if (m_pViewClass == NULL || m_pOwner == NULL)
        return NULL;
    // The class may come from a document or the stored tiles state: only a
    // window class is ever made.
    if (!m_pViewClass->IsDerivedFrom(RUNTIME_CLASS(CWnd)))
        return NULL;
    // Creation can fail by an exception or by a NULL result, as with a class that is not
    // dynamically creatable; both end in a NULL return.
    CObject* pObject = NULL;
    try {
        pObject = m_pViewClass->CreateObject();
    } catch (CException* pException) {
        pException->Delete();
        pObject = NULL;
    }
    if (pObject == NULL)
        return NULL;
    // The object itself is tested too, because the static_cast below checks nothing.
    if (!pObject->IsKindOf(RUNTIME_CLASS(CWnd))) {
        delete pObject;
        return NULL;
    }
    CWnd* pWnd = static_cast<CWnd*>(pObject);
    const CRect rect(m_pOwner->GetTileArea().ToRect());
    if (pWnd->IsKindOf(RUNTIME_CLASS(CZaraBaseVisualCtrl))) {
        CZaraBaseVisualCtrl* pCtrl = static_cast<CZaraBaseVisualCtrl*>(pWnd);
        // A container view takes its layout from the resource of the view id.
        if (m_nViewID != 0 && pWnd->IsKindOf(RUNTIME_CLASS(CZaraVisualContainerCtrl))) {
            // Loaded ahead of the Create call below; when there is no container, the view is
            // created without this step.
            CZaraVisualContainer* pContainer = static_cast<CZaraVisualContainerCtrl*>(pWnd)->GetVisualContainer();
            if (pContainer != NULL)
                pContainer->LoadFromXML(m_nViewID);
        }
        if (!pCtrl->Create(rect, m_pOwner->GetOwner(), 1, WS_CHILD)) {
            delete pWnd;
            return NULL;
        }
        return pWnd;
    }
    // Any other window class is left to the owner to create, with this object passed along.
    m_pOwner->CreateCustomView(pWnd, this);
    return pWnd;
}
