/*
 * Keeps a real child window in step with a visual object and paints a picture in its place during
 * editing. Changes of rectangle, scroll offset or container lead to UpdateWndPos, which gets the
 * window from GetHostedWnd, creating it if need be, then moves it and clears the dirty flag.
 * OnDraw does nothing until the window exists; it then sets the font and either shows the window
 * or hides it and draws the snapshot. A change of the dirty flag, text format or colours drops the
 * snapshot, so the next edit-mode draw takes a fresh one.
 */
#include "CZaraWndHostVisualObject.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGraphicsManager.h"
#include "CZaraVisualContainer.h"

IMPLEMENT_DYNAMIC(CZaraWndHostVisualObject, CZaraBaseVisualObject)

CZaraWndHostVisualObject::CZaraWndHostVisualObject(CZaraVisualContainer* pParent, CRuntimeClass* pWndClass)
    : CZaraBaseVisualObject(pParent), m_hbmpSnapshot(NULL), m_pWnd(NULL), m_pWndClass(pWndClass)
{
    for (COLORREF& clr : m_clr)
        clr = (COLORREF)-1;
}

CZaraWndHostVisualObject::~CZaraWndHostVisualObject()
{
    if (m_pWnd != NULL) {
        // The window is destroyed while its object is still whole, so that message handlers of the
        // derived class can still run.
        if (m_pWnd->GetSafeHwnd() != NULL)
            m_pWnd->DestroyWindow();
        delete m_pWnd;
        m_pWnd = NULL;
    }
    DropSnapshot();
}

void CZaraWndHostVisualObject::DropSnapshot()
{
    // The image goes before the bitmap it was made from.
    m_imgSnapshot.Destroy();
    m_imgSnapshot = CZaraImage();
    if (m_hbmpSnapshot != NULL) {
        ::DeleteObject(m_hbmpSnapshot);
        m_hbmpSnapshot = NULL;
    }
}

CWnd* CZaraWndHostVisualObject::GetHostedWnd()
{
    if (m_pWnd != NULL && m_pWnd->GetSafeHwnd() != NULL)
        return m_pWnd;
    // Without an owner window nothing can be created, so the result may be NULL or an object
    // without a handle; callers check both.
    if (m_pWndOwner == NULL || m_pWndOwner->GetSafeHwnd() == NULL)
        return m_pWnd;
    const RECT rc = m_rect.ToRect();
    CWnd* pWnd = CreateHostedWnd(CRect(rc), (UINT)m_nID, m_pWndOwner);
    // An object whose window is gone is replaced here. m_pWnd is set before the calls below,
    // because they can come back into this method through SetDirty and UpdateWndPos and must find
    // the new window.
    if (pWnd != m_pWnd) {
        delete m_pWnd;
        m_pWnd = pWnd;
    }
    if (m_TextFormat.GetFontFamily().IsEmpty() || m_TextFormat.GetFontSize() == 0.0f) {
        LOGFONT lf = {};
        g_globalData.m_fontRegular.GetLogFont(&lf);
        SetTextFormat(CZaraTextFormat(lf));
    }
    if (m_pWnd != NULL && m_pWnd->GetSafeHwnd() != NULL)
        SetDirty(TRUE, TRUE);
    return m_pWnd;
}

CWnd* CZaraWndHostVisualObject::CreateHostedWnd(const CRect& rect, UINT nID, CWnd* pParent)
{
    // The IsDerivedFrom test is what makes the static_cast below valid.
    if (m_pParentContainer == NULL || m_pWndClass == NULL || !m_pWndClass->IsDerivedFrom(RUNTIME_CLASS(CWnd)))
        return NULL;
    CObject* pObject = m_pWndClass->CreateObject();
    if (pObject == NULL)
        return NULL;
    CWnd* pWnd = static_cast<CWnd*>(pObject);
    // On failure the object is deleted here; on success it passes to the caller, and GetHostedWnd
    // keeps it in m_pWnd.
    if (!m_pParentContainer->CreateHostedWnd(this, pWnd, rect, nID, pParent)) {
        delete pWnd;
        return NULL;
    }
    return pWnd;
}

void CZaraWndHostVisualObject::SetTextFormat(const CZaraTextFormat& textFormat)
{
    m_TextFormat = textFormat;
    // An empty font handle makes the next OnDraw build the font and send it to the window.
    m_font.DeleteObject();
    DropSnapshot();
    SetDirty(TRUE, FALSE);
}

void CZaraWndHostVisualObject::SetColors(COLORREF clrBackground, COLORREF clrText, COLORREF clrBorder,
                                         COLORREF clrHighlightBackground, COLORREF clrHighlightText)
{
    m_clr[CLR_BACKGROUND] = clrBackground;
    m_clr[CLR_TEXT] = clrText;
    m_clr[CLR_BORDER] = clrBorder;
    m_clr[CLR_HIGHLIGHT_BACKGROUND] = clrHighlightBackground;
    m_clr[CLR_HIGHLIGHT_TEXT] = clrHighlightText;
    // Dropped explicitly, since SetDirty drops the snapshot only when the flag changes, and the
    // object may be dirty already.
    DropSnapshot();
    SetDirty(TRUE, TRUE);
}

void CZaraWndHostVisualObject::SetDirty(BOOL bDirty, BOOL bRedraw)
{
    const BOOL bChanged = bDirty != m_bIsDirty;
    if (bChanged)
        DropSnapshot();
    m_bIsDirty = bDirty;
    // If Redraw answers FALSE, the window is not repositioned.
    if (bDirty && bRedraw && !Redraw())
        return;
    if (bChanged)
        UpdateWndPos();
}

void CZaraWndHostVisualObject::UpdateWndPos()
{
    // While layout is suspended the window is neither created nor moved, and the dirty flag stays
    // as it is.
    if (m_pParentContainer != NULL && m_pParentContainer->IsLayoutSuspended())
        return;
    CWnd* pWnd = GetHostedWnd();
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return;
    const RECT rc = m_rect.ToRect();
    CRect rect(rc);
    // The offset is truncated to whole pixels: a left edge of 100 scrolled by 30.7 lands at 70.
    rect.OffsetRect(-(int)m_ptScrollOffset.x, -(int)m_ptScrollOffset.y);
    pWnd->SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    // Clearing a set flag calls this method once more through SetDirty; the second pass finds the
    // flag unchanged and the recursion ends.
    SetDirty(FALSE, FALSE);
}

void CZaraWndHostVisualObject::SetScrollOffset(const CZaraPoint& ptOffset)
{
    CZaraBaseVisualObject::SetScrollOffset(ptOffset);
    UpdateWndPos();
}

void CZaraWndHostVisualObject::OnRectChanged(const CZaraRect&) { UpdateWndPos(); }

// Joining a container triggers an attempt to create the window, which comes to nothing while there
// is no owner window.
void CZaraWndHostVisualObject::OnAddedToContainer(CZaraVisualContainer*) { UpdateWndPos(); }

void CZaraWndHostVisualObject::TakeSnapshot()
{
    // Needs a live window, which OnDraw checks beforehand. An empty window rectangle leaves no
    // snapshot.
    DropSnapshot();
    CRect rectWindow;
    m_pWnd->GetWindowRect(rectWindow);
    if (rectWindow.IsRectEmpty())
        return;
    void* pBits = NULL;
    HBITMAP hbmp = CZaraDrawManager::CreateBitmap32(rectWindow.Size(), &pBits);
    if (hbmp == NULL || pBits == NULL)
        return;
    CDC dc;
    dc.CreateCompatibleDC(NULL);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hbmp);
    dc.FillRect(CRect(CPoint(0, 0), rectWindow.Size()), &g_globalData.m_brWindow);
    // OnDraw has already hidden the window; it still prints because PRF_CHECKVISIBLE is not among
    // the flags.
    m_pWnd->SendMessage(WM_PRINT, (WPARAM)dc.GetSafeHdc(), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    // GDI leaves the alpha byte empty: the picture is opaque.
    DWORD* pPixel = static_cast<DWORD*>(pBits);
    for (int i = 0; i < rectWindow.Width() * rectWindow.Height(); i++)
        pPixel[i] |= 0xFF000000;
    m_hbmpSnapshot = hbmp;
    m_imgSnapshot = CZaraImage(hbmp, FALSE);
}

void CZaraWndHostVisualObject::OnDraw(CZaraGraphicsManager* pGM, const CZaraRect&, DWORD dwFlags)
{
    if (m_pWnd == NULL || m_pWnd->GetSafeHwnd() == NULL)
        return;
    if (m_font.GetSafeHandle() == NULL) {
        LOGFONT lf = {};
        if (!m_TextFormat.GetFontFamily().IsEmpty())
            m_TextFormat.ExportToLogFont(lf);
        else
            g_globalData.m_fontRegular.GetLogFont(&lf);
        m_font.CreateFontIndirect(&lf);
        m_pWnd->SendMessage(WM_SETFONT, (WPARAM)m_font.GetSafeHandle(), TRUE);
        const BOOL bDirty = m_bIsDirty;
        UpdateWndPos();
        SetDirty(bDirty, FALSE);
    }
    // Outside edit mode the window paints itself, so nothing goes through pGM. SW_SHOWNOACTIVATE
    // keeps the active window as it is.
    if (!IsEditMode()) {
        if (!m_pWnd->IsWindowVisible())
            m_pWnd->ShowWindow(SW_SHOWNOACTIVATE);
        return;
    }
    if (m_pWnd->IsWindowVisible())
        m_pWnd->ShowWindow(SW_HIDE);
    // Bit 0 asks for the picture: the default 3 draws it, while 2 only hides the window.
    if ((dwFlags & 1) == 0 || pGM == NULL)
        return;
    if (m_hbmpSnapshot == NULL || m_bIsDirty)
        TakeSnapshot();
    if (m_hbmpSnapshot != NULL)
        pGM->DrawImage(m_imgSnapshot, m_rect.TopLeft());
}
