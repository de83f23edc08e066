/*
 * Gives a window-less object its behaviour inside a host window: a rectangle, owned data values
 * and edit handles, with changes to them turned into repaints of the owner window. Setters such as
 * SetRect and SetValue store the new state, mark the object dirty and, when asked, go through
 * Redraw or RedrawRect to RedrawOwner. That paint is synchronous and may end with the object
 * deleted, so both report through m_lifeline whether it survived, and on FALSE a caller must not
 * touch the object again. BuildTrackers fills the handles that HitTest and DrawTracker read.
 */
#include "CZaraBaseVisualObject.h"

#include <tchar.h>

#include "CZaraAliveCheck.h"
#include "CZaraBaseVisualCtrl.h"
#include "CZaraEllipse.h"
#include "CZaraGestureConfig.h"
#include "CZaraGestureManager.h"
#include "CZaraGraphicsManager.h"
#include "CZaraPngImage.h"
#include "CZaraToolBarImages.h"
#include "CZaraVisualContainer.h"
#include "CZaraVisualDataObject.h"
#include "ZaraVisualExport.h"
#include "ZaraVisualMessages.h"

IMPLEMENT_DYNAMIC(CZaraBaseVisualObject, CCmdTarget)

namespace {

// Half the side of a handle, in the same units as the object's rectangle, so a handle is 8 by 8.
const double kTrackerHalf = 4.0;
// RDW_UPDATENOW makes the window paint before RedrawWindow returns, which is why Redraw and
// RedrawRect must check the object's life afterwards.
const UINT kRedrawFlags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME;

// A layered control repaints its whole image instead.
void RedrawOwner(CWnd* pWnd, const CZaraRect& rect)
{
    // The class test has to come before the static_cast, since a layered window need not be a
    // CZaraBaseVisualCtrl. On this path the rectangle is ignored.
    if ((pWnd->GetExStyle() & WS_EX_LAYERED) != 0 && pWnd->IsKindOf(RUNTIME_CLASS(CZaraBaseVisualCtrl))) {
        static_cast<CZaraBaseVisualCtrl*>(pWnd)->UpdateLayered();
        return;
    }
    const RECT rc = rect.ToRect();
    ::RedrawWindow(pWnd->GetSafeHwnd(), &rc, NULL, kRedrawFlags);
}

}  // namespace

UINT ZaraPostRedrawMessage() { return ZARA_POSTREDRAW; }

CZaraBaseVisualObject::CZaraBaseVisualObject(CZaraVisualContainer* pParent)
    : m_nID(0),
      m_nReserved(0),
      m_bIsVisible(TRUE),
      m_bIsPrinting(FALSE),
      m_nTransitionType(2),
      m_rectUnscaled(-1.0, -1.0, 0.0, 0.0),
      m_bIsScaling(FALSE),
      m_pWndOwner(NULL),
      m_bIsInteractive(FALSE),
      m_bIsEnabled(TRUE),
      m_pParentContainer(NULL),
      m_bIsAutoDestroy(TRUE),
      m_bIsDirty(TRUE),
      m_bRedrawEnabled(TRUE),
      m_bCacheImage(FALSE),
      m_bIsSelected(FALSE),
      m_dwEditFlags(0),
      m_bIsMouseOver(FALSE),
      m_sizeScaleRatio(1.0, 1.0),
      m_nClickAndHoldID(0),
      m_mapTrackers(10)
{
    // Add runs while the base part is still being constructed, so a virtual call it makes on this
    // object reaches the versions of this class and not those of the derived class.
    if (pParent != NULL)
        pParent->Add(this, TRUE);
}

CZaraBaseVisualObject::~CZaraBaseVisualObject() { RemoveAllData(); }

// Takes ownership: RemoveAllData deletes the object later, so it must come from new and must not
// be added twice. Returns its index, or -1 for NULL.
int CZaraBaseVisualObject::AddData(CZaraVisualDataObject* pObject)
{
    if (pObject == NULL)
        return -1;
    pObject->SetOwner(this);
    return static_cast<int>(m_arData.Add(pObject));
}

// Pointers fetched earlier with GetData dangle after this call.
void CZaraBaseVisualObject::RemoveAllData()
{
    for (INT_PTR i = 0; i < m_arData.GetSize(); ++i)
        delete m_arData[i];
    m_arData.RemoveAll();
}

CZaraVisualDataObject* CZaraBaseVisualObject::GetData(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_arData.GetSize() ? m_arData[nIndex] : NULL;
}

// A missing index gives 0.0, the same as a stored zero. Use GetData where the two must be told
// apart.
double CZaraBaseVisualObject::GetValue(int nIndex) const
{
    const CZaraVisualDataObject* pData = GetData(nIndex);
    return pData != NULL ? pData->GetValue() : 0.0;
}

// The CWnd object can exist before its window is created and after it is destroyed, so the pointer
// alone is not enough to paint or post.
BOOL CZaraBaseVisualObject::HasOwnerWindow() const { return m_pWndOwner != NULL && m_pWndOwner->GetSafeHwnd() != NULL; }

// m_rect and the handles are stored unscrolled and shifted only on use. With a scroll offset of y
// = 50, a top edge of 200 is at 150 in the window.
CZaraRect CZaraBaseVisualObject::ScrolledRect(const CZaraRect& rect) const { return rect - m_ptScrollOffset; }

CWnd* CZaraBaseVisualObject::SetOwner(CWnd* pWndOwner, BOOL bRedraw)
{
    SetDirty(TRUE, FALSE);
    CWnd* pPrev = m_pWndOwner;
    if (pWndOwner == pPrev)
        return pPrev;
    m_pWndOwner = pWndOwner;
    // The repaint may delete this object, so what follows uses the local pPrev and no member.
    if (bRedraw && HasOwnerWindow())
        Redraw();
    return pPrev;
}

void CZaraBaseVisualObject::SetRect(const CZaraRect& rect, BOOL bRedraw)
{
    // Stays as constructed when the rectangle does not change, so that only a real move repaints
    // the old place.
    CZaraRect rectPrev;
    if (rect != m_rect) {
        rectPrev = m_rect;
        // The copy must come before m_rectUnscaled is reset below: RestoreUnscaledRect passes that
        // very member by reference as rect.
        m_rect = rect;
        // A rectangle set from outside while the object is scaled makes the remembered unscaled
        // one obsolete. The value (-1, -1, 0, 0) marks it as not set, and RestoreUnscaledRect
        // tests for exactly that.
        if (!m_bIsScaling && m_sizeScaleRatio != CZaraSize(1.0, 1.0))
            m_rectUnscaled = CZaraRect(-1.0, -1.0, 0.0, 0.0);
        OnRectChanged(rectPrev);
        SetDirty(TRUE, FALSE);
    }
    // The handles are computed from m_rect, so a selected object has to build them again at the
    // new place.
    if (m_bIsSelected)
        SetSelected(TRUE);
    if (bRedraw) {
        // The old area is painted first to remove the object's former image. FALSE means that
        // paint deleted the object, so not even Redraw may be called.
        if (!rectPrev.IsRectEmpty() && !RedrawRect(rectPrev))
            return;
        Redraw();
    }
}

BOOL CZaraBaseVisualObject::SetValue(double dblValue, int nIndex, UINT uiAnimationTime, BOOL bRedraw)
{
    CZaraVisualDataObject* pData = GetData(nIndex);
    if (pData == NULL)
        return FALSE;

    const double dblRange = GetValueRange(nIndex);
    SetDirty(TRUE, FALSE);

    // The base GetValueRange returns 0, so values change at once unless a derived class supplies a
    // range.
    if (uiAnimationTime == 0 || dblRange == 0.0) {
        pData->SetValue(dblValue);
        // FALSE: the repaint closed the view and took the object with it.
        return !bRedraw || Redraw();
    }

    // The old value must be read before SetValue overwrites it, because the animation needs both
    // ends.
    const double dblOld = pData->GetValue();
    pData->SetValue(dblValue);
    // The duration grows with the range: a time of 100 and a range of 50 give 100 * 0.0001 * 50 =
    // 0.5. The final value is already stored, so if no animation starts, a single repaint is
    // enough to show it.
    if (!pData->StartAnimation(dblOld, dblValue, uiAnimationTime * 0.0001 * dblRange, m_nTransitionType) && bRedraw)
        return Redraw();
    return TRUE;
}

void CZaraBaseVisualObject::SetDirty(BOOL bDirty, BOOL bRedraw)
{
    m_bIsDirty = bDirty;
    if (bDirty && bRedraw)
        Redraw();
}

// Outside edit mode the call is ignored for selecting and deselecting alike. Selecting again is
// allowed and rebuilds the handles, which SetRect relies on.
void CZaraBaseVisualObject::SetSelected(BOOL bSet)
{
    if (!IsEditMode())
        return;
    if (bSet) {
        BuildTrackers(m_rect);
        m_bIsSelected = TRUE;
    } else {
        m_rectTrackers.SetRectEmpty();
        m_bIsSelected = FALSE;
        m_mapTrackers.RemoveAll();
    }
}

BOOL CZaraBaseVisualObject::Redraw()
{
    // TRUE here means that nothing was painted and the object therefore still exists, not that it
    // was drawn.
    if (!HasOwnerWindow() || !m_bRedrawEnabled)
        return TRUE;
    // The check has to be set up before the paint and lives on the stack, so it can still be asked
    // once the object is gone.
    CZaraAliveCheck alive(m_lifeline);
    RedrawOwner(m_pWndOwner, ScrolledRect(m_rect));
    return alive.IsAlive();
}

BOOL CZaraBaseVisualObject::RedrawRect(const CZaraRect& rect)
{
    if (!HasOwnerWindow() || rect.IsRectEmpty())
        return TRUE;
    CZaraAliveCheck alive(m_lifeline);
    RedrawOwner(m_pWndOwner, rect);
    return alive.IsAlive();
}

// Leaves the repaint to the owner's message handler, so the object cannot be deleted by a paint
// inside this call. The dirty flag travels in wParam.
void CZaraBaseVisualObject::PostRedraw(BOOL bSetDirty)
{
    if (!HasOwnerWindow() || m_rect.IsRectEmpty())
        return;
    m_pWndOwner->PostMessage(ZARA_POSTREDRAW, static_cast<WPARAM>(bSetDirty), 0);
}

void CZaraBaseVisualObject::Invalidate() { InvalidateRect(m_rect); }

void CZaraBaseVisualObject::InvalidateRect(const CZaraRect& rect)
{
    if (!HasOwnerWindow() || rect.IsRectEmpty())
        return;
    // Adds to the window's update region and returns; the painting waits for WM_PAINT or a call to
    // Update.
    const RECT rc = rect.ToRect();
    ::InvalidateRect(m_pWndOwner->GetSafeHwnd(), &rc, TRUE);
}

void CZaraBaseVisualObject::Update()
{
    if (HasOwnerWindow())
        ::UpdateWindow(m_pWndOwner->GetSafeHwnd());
}

void CZaraBaseVisualObject::GetDefaultSize(CZaraSize& size) { size = CZaraSize(); }

// Copies the settings and clones the data, but leaves the owner window and parent container of
// this object as they are. Hover and selection belong to the object on screen and start cleared.
void CZaraBaseVisualObject::CopyFrom(const CZaraBaseVisualObject& src)
{
    m_bIsDirty = TRUE;
    m_bIsSelected = FALSE;
    m_bIsMouseOver = FALSE;

    m_nID = src.m_nID;
    m_nReserved = src.m_nReserved;
    m_bIsInteractive = src.m_bIsInteractive;
    m_nTransitionType = src.m_nTransitionType;
    m_bIsVisible = src.m_bIsVisible;
    // Assigned directly and not through SetRect, so OnRectChanged is not called and no repaint
    // happens.
    m_rect = src.m_rect;
    m_bIsAutoDestroy = src.m_bIsAutoDestroy;
    m_bCacheImage = src.m_bCacheImage;
    m_dwEditFlags = src.m_dwEditFlags;
    m_sizeScaleRatio = src.m_sizeScaleRatio;
    m_rectUnscaled = src.m_rectUnscaled;
    m_bIsScaling = FALSE;

    // Copying from oneself must not delete the data it is about to copy.
    if (&src == this)
        return;
    RemoveAllData();
    // Each value is cloned because both objects delete their own data; AddData also makes this
    // object the owner of the clone.
    for (INT_PTR i = 0; i < src.m_arData.GetSize(); ++i)
        AddData(src.m_arData[i]->CreateCopy());
}

BOOL CZaraBaseVisualObject::OnMouseDown(int, const CZaraPoint&) { return FALSE; }
void CZaraBaseVisualObject::OnMouseUp(int, const CZaraPoint&) {}
BOOL CZaraBaseVisualObject::OnMouseDblClick(int, const CZaraPoint&) { return FALSE; }
void CZaraBaseVisualObject::OnMouseMove(const CZaraPoint&) {}
void CZaraBaseVisualObject::OnNcMouseMove(const CPoint&) {}
void CZaraBaseVisualObject::OnMouseLeave() {}
BOOL CZaraBaseVisualObject::OnMouseWheel(const CZaraPoint&, short) { return FALSE; }
void CZaraBaseVisualObject::OnCancelMode() {}
BOOL CZaraBaseVisualObject::OnGetToolTip(const CZaraPoint&, CString&, CString&) { return FALSE; }
int CZaraBaseVisualObject::OnQuery(const CZaraPoint&, int) { return -1; }
BOOL CZaraBaseVisualObject::GetGestureConfig(CZaraGestureConfig&) { return FALSE; }
BOOL CZaraBaseVisualObject::OnGestureEventZoom(const CZaraPoint&, double) { return FALSE; }
BOOL CZaraBaseVisualObject::OnGestureEventPan(const CZaraPoint&, const CZaraPoint&, CZaraSize&) { return FALSE; }
BOOL CZaraBaseVisualObject::OnGestureEventRotate(const CZaraPoint&, double) { return FALSE; }
BOOL CZaraBaseVisualObject::OnGestureEventTwoFingerTap(const CZaraPoint&) { return FALSE; }
BOOL CZaraBaseVisualObject::OnGestureEventPressAndTap(const CZaraPoint&, int) { return FALSE; }
BOOL CZaraBaseVisualObject::OnKeyboardDown(UINT, UINT, UINT) { return FALSE; }
BOOL CZaraBaseVisualObject::OnKeyboardUp(UINT, UINT, UINT) { return FALSE; }
void CZaraBaseVisualObject::OnScaleRatioChanged(const CZaraSize&) {}
void CZaraBaseVisualObject::OnClickAndHoldEvent(UINT, const CZaraPoint&) {}
void CZaraBaseVisualObject::OnScroll(CZaraVisualScrollBar*, double) {}
void CZaraBaseVisualObject::OnDataAnimationValueChanged(CZaraVisualDataObject*) {}
void CZaraBaseVisualObject::OnDataAnimationFinished(CZaraVisualDataObject*) {}
// A range of 0 tells SetValue to skip the animation.
double CZaraBaseVisualObject::GetValueRange(int) { return 0.0; }
void CZaraBaseVisualObject::OnRectChanged(const CZaraRect&) {}
void CZaraBaseVisualObject::OnAddedToContainer(CZaraVisualContainer*) {}

// Turns the hit code into a cursor, so the pointer shows what a drag would do. Plain client hits
// and misses return FALSE and leave the cursor unchanged.
BOOL CZaraBaseVisualObject::OnSetMouseCursor(const CZaraPoint& pt)
{
    LPCTSTR id = NULL;
    switch (HitTest(pt)) {
    case HTCAPTION: id = IDC_SIZEALL; break;
    case HTLEFT:
    case HTRIGHT: id = IDC_SIZEWE; break;
    case HTTOP:
    case HTBOTTOM: id = IDC_SIZENS; break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: id = IDC_SIZENWSE; break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: id = IDC_SIZENESW; break;
    default: return FALSE;
    }
    ::SetCursor(::LoadCursor(NULL, id));
    return TRUE;
}

int CZaraBaseVisualObject::HitTest(const CZaraPoint& pt)
{
    // Handles are tested before the body because they straddle the edge: half of each lies inside
    // the rectangle and would otherwise count as a move, and the other half lies outside it.
    if (m_bIsSelected) {
        POSITION pos = m_mapTrackers.GetStartPosition();
        while (pos != NULL) {
            UINT nCode = 0;
            CZaraRect rect;
            m_mapTrackers.GetNextAssoc(pos, nCode, rect);
            if (ScrolledRect(rect).PtInRect(pt))
                return static_cast<int>(nCode);
        }
    }
    // The rectangle may be stored with its sides swapped, and a point test needs left below right
    // and top below bottom.
    if (!ScrolledRect(m_rect.Normalized()).PtInRect(pt))
        return HTNOWHERE;
    // HTCAPTION stands for the movable body in edit mode; OnSetMouseCursor shows the move cursor
    // for it.
    return IsEditMode() && (m_dwEditFlags & EDIT_NO_MOVE) == 0 ? HTCAPTION : HTCLIENT;
}

CZaraRect CZaraBaseVisualObject::MakeTrackerRect(const CZaraPoint& pt)
{
    // The point (100, 50) gives (96, 46, 104, 54).
    return CZaraRect(pt.x - kTrackerHalf, pt.y - kTrackerHalf, pt.x + kTrackerHalf, pt.y + kTrackerHalf);
}

void CZaraBaseVisualObject::BuildTrackers(const CZaraRect& rect)
{
    m_mapTrackers.RemoveAll();
    CZaraSize size;
    GetDefaultSize(size);
    // A zero in either dimension of the default size switches the minimum off. With a minimum of
    // 40 by 20, a rectangle of 30 by 50 gets no handles. The absolute values let a rectangle with
    // swapped sides pass the same test.
    if (size.cx != 0.0 && size.cy != 0.0 &&
        (std::abs(rect.Width()) < size.cx || std::abs(rect.Height()) < size.cy))
        return;

    m_rectTrackers = rect;
    // The frame stays set, so DrawTracker still outlines an object that cannot be resized.
    if (m_dwEditFlags & EDIT_NO_RESIZE)
        return;

    const BOOL bLeft = (m_dwEditFlags & EDIT_NO_LEFT) == 0;
    const BOOL bRight = (m_dwEditFlags & EDIT_NO_RIGHT) == 0;
    const BOOL bTop = (m_dwEditFlags & EDIT_NO_TOP) == 0;
    const BOOL bBottom = (m_dwEditFlags & EDIT_NO_BOTTOM) == 0;
    const CZaraPoint c = rect.CenterPoint();

    struct Handle {
        UINT code;
        BOOL show;
        double x, y;
    };
    // A corner moves two sides and needs both to be free. EDIT_NO_LEFT, for example, removes the
    // left handle and both left corners, and five of the eight remain.
    const Handle handles[] = {
        {HTTOPLEFT, bLeft && bTop, rect.left, rect.top},
        {HTBOTTOMRIGHT, bRight && bBottom, rect.right, rect.bottom},
        {HTTOPRIGHT, bRight && bTop, rect.right, rect.top},
        {HTBOTTOMLEFT, bLeft && bBottom, rect.left, rect.bottom},
        {HTLEFT, bLeft, rect.left, c.y},
        {HTRIGHT, bRight, rect.right, c.y},
        {HTTOP, bTop, c.x, rect.top},
        {HTBOTTOM, bBottom, c.x, rect.bottom},
    };
    for (const Handle& h : handles) {
        if (h.show)
            m_mapTrackers.SetAt(h.code, MakeTrackerRect(h.x, h.y));
    }
}

void CZaraBaseVisualObject::DrawTracker(CZaraGraphicsManager* pGM, const CZaraBrush& brOutline,
                                        const CZaraBrush& brFill)
{
    if (pGM == NULL || m_rectTrackers.IsRectEmpty())
        return;
    pGM->DrawRectangle(ScrolledRect(m_rectTrackers), brOutline, 1.0);

    POSITION pos = m_mapTrackers.GetStartPosition();
    while (pos != NULL) {
        UINT nCode = 0;
        CZaraRect rect;
        m_mapTrackers.GetNextAssoc(pos, nCode, rect);
        rect = ScrolledRect(rect);
        // Corners are drawn as circles and side handles as squares, yet HitTest uses the full
        // rectangle for both.
        const BOOL bCorner = nCode == HTTOPLEFT || nCode == HTTOPRIGHT || nCode == HTBOTTOMLEFT ||
                             nCode == HTBOTTOMRIGHT;
        if (bCorner) {
            const CZaraEllipse ellipse(rect);
            pGM->FillEllipse(ellipse, brFill);
            pGM->DrawEllipse(ellipse, brOutline, 1.0);
        } else {
            pGM->FillRectangle(rect, brFill);
            pGM->DrawRectangle(rect, brOutline, 1.0);
        }
    }
}

void CZaraBaseVisualObject::SetScaleRatio(const CZaraSize& sizeScaleRatio)
{
    if (sizeScaleRatio == m_sizeScaleRatio)
        return;
    const CZaraSize sizeOld = m_sizeScaleRatio;
    // Stored before the hook runs, so an override reads the new ratio from the member and gets the
    // old one as its argument.
    m_sizeScaleRatio = sizeScaleRatio;
    OnScaleRatioChanged(sizeOld);
}

BOOL CZaraBaseVisualObject::RestoreUnscaledRect()
{
    if (m_rectUnscaled == CZaraRect(-1.0, -1.0, 0.0, 0.0))
        return FALSE;
    SetRect(m_rectUnscaled, FALSE);
    return TRUE;
}

// The mode belongs to the container; an object without one is never in edit mode.
BOOL CZaraBaseVisualObject::IsEditMode() const
{
    return m_pParentContainer != NULL && m_pParentContainer->IsEditMode();
}

void CZaraBaseVisualObject::UpdateGestureConfig()
{
    if (!HasOwnerWindow())
        return;
    CZaraGestureConfig config;
    // When GetGestureConfig returns FALSE, as it does here by default, the window keeps its
    // present configuration.
    if (GetGestureConfig(config))
        g_gestureManager.SetGestureConfig(m_pWndOwner->GetSafeHwnd(), config);
}

// Draws the object into a bitmap by moving it to the origin for the time of the drawing and then
// putting it back. The caller owns the returned bitmap and must delete it. NULL can also mean that
// the object was deleted while drawing.
HBITMAP CZaraBaseVisualObject::RenderToBitmap(CZaraGraphicsManager* pGM)
{
    if (pGM == NULL)
        return NULL;
    const CZaraRect rectSaved = m_rect;
    const BOOL bCache = m_bCacheImage;
    // The object may tell its owner it was drawn; an owner that deletes it
    // leaves nothing to put back.
    CZaraAliveCheck alive(m_lifeline);
    HBITMAP hbmp = zara_visual::RenderBitmap(
        pGM, zara_visual::BitmapSide(m_rect.Width()), zara_visual::BitmapSide(m_rect.Height()), [&]() {
            // Subtracting the top left corner turns (30, 20, 130, 70) into (0, 0, 100, 50), which
            // fits a bitmap of the object's own size.
            SetRect(rectSaved - rectSaved.TopLeft(), FALSE);
            SetDirty(TRUE, FALSE);
            // With the cache off and the object dirty, OnDraw is asked for a fresh image at the
            // shifted position. The flag value 3 requests both layers.
            m_bCacheImage = FALSE;
            pGM->FillRectangle(m_rect, CZaraBrush(CZaraColor(1.0, 1.0, 1.0)));
            OnDraw(pGM, m_rect, 3);
            // Answers from the check on the stack, because OnDraw may have deleted the object.
            return alive.IsAlive();
        });
    if (hbmp == NULL || alive.IsGone())
        return NULL;
    SetRect(rectSaved, FALSE);
    m_bCacheImage = bCache;
    // What was prepared at the origin does not fit the restored position, so the next draw has to
    // start afresh.
    SetDirty(TRUE, FALSE);
    return hbmp;
}

BOOL CZaraBaseVisualObject::CopyToClipboard(CZaraGraphicsManager* pGM)
{
    if (pGM == NULL)
        return FALSE;
    // The object may be gone after this call, so the rest works on local variables only. The same
    // holds for ExportToFile, whose SaveBitmapToFile is static.
    HBITMAP hbmp = RenderToBitmap(pGM);
    const BOOL bDone = zara_visual::CopyBitmapToClipboard(hbmp);
    if (hbmp != NULL)
        ::DeleteObject(hbmp);
    return bDone;
}

BOOL CZaraBaseVisualObject::ExportToFile(const CString& strFilePath, CZaraGraphicsManager* pGM)
{
    if (pGM == NULL)
        return FALSE;
    HBITMAP hbmp = RenderToBitmap(pGM);
    const BOOL bDone = SaveBitmapToFile(hbmp, strFilePath);
    if (hbmp != NULL)
        ::DeleteObject(hbmp);
    return bDone;
}

BOOL CZaraBaseVisualObject::SaveBitmapToFile(HBITMAP hbmp, const CString& strFilePath)
{
    if (hbmp == NULL)
        return FALSE;
    TCHAR szExt[256] = {0};
    _tsplitpath_s(strFilePath, NULL, 0, NULL, 0, NULL, 0, szExt, 256);
    CString strExt(szExt);
    // Upper case makes the comparison accept .png, .Png and .PNG alike.
    strExt.MakeUpper();

    if (strExt == _T(".PNG")) {
        CZaraPngImage png;
        png.Attach(hbmp);
        const BOOL bDone = png.SaveToFile(strFilePath);
        // Has to come before png goes out of scope, so that the handle is no longer attached to
        // it.
        png.Detach();  // the caller keeps the bitmap
        return bDone;
    }
    CZaraToolBarImages images;
    images.AddImage(hbmp, TRUE);
    images.UpdateSvgImages(FALSE);
    return images.Save(strFilePath);
}

BOOL CZaraBaseVisualObject::IsSelfChild(const VARIANT& varChild) const
{
    return varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF;
}

// The accessible parent is the client area of the window above the owner window. S_FALSE with a
// NULL pointer means there is none.
HRESULT CZaraBaseVisualObject::get_accParent(IDispatch** ppdispParent)
{
    if (ppdispParent == NULL)
        return E_INVALIDARG;
    *ppdispParent = NULL;
    if (!HasOwnerWindow())
        return S_FALSE;
    HWND hParent = ::GetParent(m_pWndOwner->GetSafeHwnd());
    if (hParent == NULL)
        return S_FALSE;
    return ::AccessibleObjectFromWindow(hParent, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(ppdispParent));
}

HRESULT CZaraBaseVisualObject::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == NULL)
        return E_INVALIDARG;
    if (!IsSelfChild(varChild))
        return S_FALSE;
    *pszName = m_strName.AllocSysString();
    return S_OK;
}

HRESULT CZaraBaseVisualObject::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (pszValue == NULL)
        return E_INVALIDARG;
    // A value of exactly 0 is reported as having no value, the same as an object without data.
    if (!IsSelfChild(varChild) || m_arData.GetSize() == 0 || GetValue(0) == 0.0)
        return S_FALSE;
    CString str;
    // The format gives six decimals, so 12.5 is read out as 12.500000.
    str.Format(_T("%f"), GetValue(0));
    *pszValue = str.AllocSysString();
    return S_OK;
}

HRESULT CZaraBaseVisualObject::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == NULL)
        return E_INVALIDARG;
    if (!IsSelfChild(varChild))
        return S_FALSE;
    pvarRole->vt = VT_I4;
    pvarRole->lVal = m_bIsInteractive ? ROLE_SYSTEM_PUSHBUTTON : ROLE_SYSTEM_PANE;
    return S_OK;
}

HRESULT CZaraBaseVisualObject::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == NULL)
        return E_INVALIDARG;
    if (!IsSelfChild(varChild))
        return S_FALSE;
    long nState = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    if (!m_bIsInteractive)
        nState |= STATE_SYSTEM_READONLY;
    // A selected object is also reported as focused, since it has no window that could hold the
    // real focus.
    if (m_bIsSelected)
        nState |= STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED;
    pvarState->vt = VT_I4;
    pvarState->lVal = nState;
    return S_OK;
}

HRESULT CZaraBaseVisualObject::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (pszDefaultAction == NULL)
        return E_INVALIDARG;
    if (!IsSelfChild(varChild) || !m_bIsInteractive)
        return S_FALSE;
    *pszDefaultAction = CString(_T("Open")).AllocSysString();
    return S_OK;
}

HRESULT CZaraBaseVisualObject::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                                           VARIANT varChild)
{
    if (pxLeft == NULL || pyTop == NULL || pcxWidth == NULL || pcyHeight == NULL)
        return E_INVALIDARG;
    if (!IsSelfChild(varChild) || !HasOwnerWindow())
        return S_FALSE;
    CRect rect(m_rect.ToRect());
    // Accessibility clients expect screen coordinates, while m_rect is relative to the owner's
    // client area.
    m_pWndOwner->ClientToScreen(&rect);
    *pxLeft = rect.left;
    *pyTop = rect.top;
    *pcxWidth = rect.Width();
    *pcyHeight = rect.Height();
    return S_OK;
}

HRESULT CZaraBaseVisualObject::accHitTest(long, long, VARIANT* pvarChild)
{
    if (pvarChild == NULL)
        return E_INVALIDARG;
    // The object has no accessible children, so the answer is the object itself whatever the
    // point.
    pvarChild->vt = VT_I4;
    pvarChild->lVal = CHILDID_SELF;
    return S_OK;
}

BOOL CZaraBaseVisualObject::NotifyOwnerOfOwner(UINT nMsg, WPARAM wParam, LPARAM lParam, BOOL bSend) const
{
    if (m_pWndOwner == NULL || m_pWndOwner->GetSafeHwnd() == NULL)
        return FALSE;
    // MFC's GetOwner falls back to the parent window when no owner has been set.
    CWnd* pOwner = m_pWndOwner->GetOwner();
    if (pOwner == NULL || pOwner->GetSafeHwnd() == NULL)
        return FALSE;
    // A sent message is handled before the call returns, and the handler may delete this object;
    // nothing below reads a member. TRUE means the message was handed over, not that it was
    // processed.
    if (bSend)
        pOwner->SendMessage(nMsg, wParam, lParam);
    else
        pOwner->PostMessage(nMsg, wParam, lParam);
    return TRUE;
}
