/*
 * Implements a diagram item: a rounded rectangle with nine connection ports, a list of the
 * connector ends joined to them, and a window for editing its text in place. A move recomputes the
 * ports first and then has the container re-route the joined connectors. An edit starts in
 * BeginEdit; ValidateEdit and EndEdit read its text but leave the window open, and CancelEdit
 * closes it without storing. Calls into the container, or ones that move the focus, can end with
 * the item deleted, so members may be used afterwards only once an alive check has passed.
 */
#include "CZaraDiagramVisualObject.h"

#include <cmath>

#include "CZaraAliveCheck.h"
#include "CZaraDiagramConnector.h"
#include "CZaraDiagramTextDataObject.h"
#include "CZaraDiagramVisualContainer.h"
#include "CZaraEllipse.h"
#include "CZaraGraphicsManager.h"
#include "CZaraRoundedRect.h"
#include "ZaraDiagramVisualInfo.h"

IMPLEMENT_DYNCREATE(CZaraDiagramVisualObject, CZaraBaseVisualObject)

namespace {

// Half the side of a port's square, used both for hit testing and for the drawn disc: a port at
// (100, 50) covers 96 to 104 across and 46 to 54 down.
const double kPortHalf = 4.0;
const double kCornerRadius = 5.0;

CZaraRect PortSquare(const CZaraPoint& pt)
{
    return CZaraRect(pt.x - kPortHalf, pt.y - kPortHalf, pt.x + kPortHalf, pt.y + kPortHalf);
}

CRect ToCRect(const CZaraRect& rect)
{
    const RECT rc = rect.ToRect();
    return CRect(rc);
}

}  // namespace

CZaraDiagramVisualObject::CZaraDiagramVisualObject(CZaraVisualContainer* pContainer)
    : CZaraBaseVisualObject(NULL),
      m_brOutline(CZaraColor(RGB(105, 105, 105), 1.0), 0.8),
      m_brFill(CZaraColor(RGB(105, 105, 105), 1.0), 0.2),
      m_dblThickness(1.0),
      m_mapConnectionPorts(10),
      m_lstIncidentEdges(10),
      m_nEditedPart(-1),
      m_pInPlaceEdit(NULL)
{
    // A container holding a diagram item can save and load it from here on.
    zara::RegisterDiagramVisualInfo();
    // Joining comes last, when all members are initialised, because the container may call back
    // into the item. Virtual calls made during Add still resolve to this class, not to a derived
    // one under construction.
    if (pContainer != NULL)
        pContainer->Add(this, TRUE);
}

CZaraDiagramVisualObject::~CZaraDiagramVisualObject() { DestroyInPlaceEdit(); }

// NULL when the item is in no container or in one that is not a diagram, so callers test the
// result.
CZaraDiagramVisualContainer* CZaraDiagramVisualObject::GetDiagramContainer() const
{
    return DYNAMIC_DOWNCAST(CZaraDiagramVisualContainer, GetParentContainer());
}

// Reduces an uneven scale to one number for line widths: ratios of 1.0 and 2.0 give 1.5.
double CZaraDiagramVisualObject::GetScaleFactor() const
{
    const CZaraSize& ratio = GetScaleRatio();
    return ratio.cx != ratio.cy ? (ratio.cx + ratio.cy) / 2.0 : ratio.cx;
}

// Cuts the back pointers and nothing else; letting go of the connectors is the work of OnDetach.
void CZaraDiagramVisualObject::ReleaseFromContainer()
{
    m_pParentContainer = NULL;
    m_pWndOwner = NULL;
}

// Creates the copy through the runtime class, so it has the type of the source even when called on
// a base pointer. The caller owns the result; NULL means the class could not be created
// dynamically or is not a diagram item.
CZaraBaseVisualObject* CZaraDiagramVisualObject::CreateCopy() const
{
    CObject* pNew = GetRuntimeClass()->CreateObject();
    CZaraDiagramVisualObject* pCopy = DYNAMIC_DOWNCAST(CZaraDiagramVisualObject, pNew);
    if (pCopy == NULL) {
        delete pNew;
        return NULL;
    }
    pCopy->CopyFrom(*this);
    return pCopy;
}

// Ports, incident edges and the edit state are not taken over here, so the copy does not claim
// connectors joined to the source.
void CZaraDiagramVisualObject::CopyFrom(const CZaraBaseVisualObject& src)
{
    CZaraBaseVisualObject::CopyFrom(src);
    const CZaraDiagramVisualObject* pSrc =
        DYNAMIC_DOWNCAST(CZaraDiagramVisualObject, const_cast<CZaraBaseVisualObject*>(&src));
    // The base part has been copied by now, even from a source that is no diagram item.
    if (pSrc == NULL || pSrc == this)
        return;
    m_brFill = pSrc->m_brFill;
    m_brOutline = pSrc->m_brOutline;
    m_brShadow = pSrc->m_brShadow;
    m_dblThickness = pSrc->m_dblThickness;
    m_strokeStyle = pSrc->m_strokeStyle;
}

void CZaraDiagramVisualObject::SetOutlineBrush(const CZaraBrush& brush)
{
    m_brOutline = brush;
    SetDirty(TRUE, FALSE);
}

void CZaraDiagramVisualObject::SetFillBrush(const CZaraBrush& brush)
{
    m_brFill = brush;
    SetDirty(TRUE, FALSE);
}

// The default has no custom properties: it accepts and ignores any string, and GetCustomProps
// leaves both of its arguments as they were.
BOOL CZaraDiagramVisualObject::SetCustomProps(const CString&) { return TRUE; }

void CZaraDiagramVisualObject::GetCustomProps(CString&, CString&) {}

CZaraDiagramTextDataObject* CZaraDiagramVisualObject::GetTextData(int nIndex) const
{
    return DYNAMIC_DOWNCAST(CZaraDiagramTextDataObject, GetData(nIndex));
}

// ---- rectangle and ports

void CZaraDiagramVisualObject::SetRect(const CZaraRect& rect, BOOL bRedraw)
{
    const CZaraRect rectPrev = GetRect();
    // Painting is held back until the ports and connectors match the new rectangle.
    CZaraBaseVisualObject::SetRect(rect, FALSE);
    // Has to precede UpdateIncidentEdges, because connectors are routed to the port positions
    // stored here.
    UpdateConnectionPorts();
    // The re-routed connectors and the object tell the owner they moved; the
    // owner may delete the object there.
    CZaraAliveCheck alive(m_lifeline);
    UpdateIncidentEdges(FALSE);
    if (alive.IsGone())
        return;
    // The container is looked up only now, since re-routing may have changed where the item
    // belongs.
    if (CZaraDiagramVisualContainer* pContainer = GetDiagramContainer())
        pContainer->FirePosSizeChanged(this, ToCRect(rectPrev));
    if (alive.IsGone())
        return;
    if (bRedraw)
        Redraw();
}

// One short side is enough: with a default of 40 by 20, a rectangle of 30 by 50 is below it. A
// default with a zero side sets no minimum.
BOOL CZaraDiagramVisualObject::IsBelowDefaultSize(const CZaraRect& rect)
{
    CZaraSize size;
    GetDefaultSize(size);
    return size.cx != 0.0 && size.cy != 0.0 && (rect.Width() < size.cx || rect.Height() < size.cy);
}

// Places the ports on the corners, the middles of the sides and the centre. For a rectangle from
// (0, 0) to (100, 40), PortCenter is (50, 20), PortLeft (0, 20) and PortTop (50, 0). Entries under
// other port numbers stay untouched.
void CZaraDiagramVisualObject::SetPortsOfRect(const CZaraRect& r)
{
    const CZaraPoint c = r.CenterPoint();
    m_mapConnectionPorts.SetAt(PortCenter, c);
    m_mapConnectionPorts.SetAt(PortTopLeft, CZaraPoint(r.left, r.top));
    m_mapConnectionPorts.SetAt(PortBottomRight, CZaraPoint(r.right, r.bottom));
    m_mapConnectionPorts.SetAt(PortTopRight, CZaraPoint(r.right, r.top));
    m_mapConnectionPorts.SetAt(PortBottomLeft, CZaraPoint(r.left, r.bottom));
    m_mapConnectionPorts.SetAt(PortLeft, CZaraPoint(r.left, c.y));
    m_mapConnectionPorts.SetAt(PortRight, CZaraPoint(r.right, c.y));
    m_mapConnectionPorts.SetAt(PortTop, CZaraPoint(c.x, r.top));
    m_mapConnectionPorts.SetAt(PortBottom, CZaraPoint(c.x, r.bottom));
}

void CZaraDiagramVisualObject::UpdateConnectionPorts()
{
    // An item that is too small keeps its last port positions, and its connectors stay attached to
    // those.
    if (IsBelowDefaultSize(GetRect()))
        return;
    SetPortsOfRect(GetRect() - GetDrawOffset());
}

BOOL CZaraDiagramVisualObject::GetConnectionPortPoint(UINT nPort, CZaraPoint& pt) const
{
    return m_mapConnectionPorts.Lookup(nPort, pt);
}

// Returns 0 for no port, so no port may be numbered 0. Where squares overlap, the first in map
// order wins, and CMap promises no particular order.
UINT CZaraDiagramVisualObject::ConnectionPortFromPoint(const CZaraPoint& pt) const
{
    POSITION pos = m_mapConnectionPorts.GetStartPosition();
    while (pos != NULL) {
        UINT nPort = 0;
        CZaraPoint ptPort;
        m_mapConnectionPorts.GetNextAssoc(pos, nPort, ptPort);
        if (PortSquare(ptPort).PtInRect(pt))
            return nPort;
    }
    return 0;
}

UINT CZaraDiagramVisualObject::HitTestConnectionPort(const CZaraPoint& pt)
{
    const UINT nPort = ConnectionPortFromPoint(pt);
    if (nPort != 0)
        return nPort;
    // A point inside the item but off every port counts as the centre port. Normalizing lets a
    // rectangle with swapped edges be hit too.
    return GetRect().Normalized().PtInRect(pt) ? PortCenter : 0;
}

CZaraDiagramAnchorPoint CZaraDiagramVisualObject::MakeAnchorPoint(UINT nPort, const CZaraPoint* pPt) const
{
    CZaraPoint ptPort;
    if (m_mapConnectionPorts.Lookup(nPort, ptPort)) {
        // Without a number the item cannot be referred to, so the anchor becomes a free point at
        // the port's position.
        if (m_idItem.m_nId == -1)
            return CZaraDiagramAnchorPoint::FromPoint(ptPort);
        CZaraDiagramAnchorPoint point(m_idItem, nPort);
        point.m_ptNullAnchor = ptPort;
        return point;
    }
    // An unknown port also yields a free point: the one given, or else the centre of the item.
    return CZaraDiagramAnchorPoint::FromPoint(pPt != NULL ? *pPt : GetRect().CenterPoint());
}

// ---- incident edges

void CZaraDiagramVisualObject::AddIncidentEdge(UINT nPort, CZaraDiagramItemID idConnector, CZaraDiagramItemID)
{
    // Port and connector together identify an entry. A second end of the same connector at the
    // same port raises m_nEnds instead of adding another entry.
    const IncidentEdge edge = {nPort, idConnector};
    if (POSITION pos = m_lstIncidentEdges.Find(edge))
        ++m_lstIncidentEdges.GetAt(pos).m_nEnds;
    else
        m_lstIncidentEdges.AddTail(edge);
}

// One end leaves: the edge stays while another end of the connector is
// still at the port.
void CZaraDiagramVisualObject::RemoveIncidentEdge(UINT nPort, CZaraDiagramItemID idConnector, CZaraDiagramItemID)
{
    const IncidentEdge edge = {nPort, idConnector};
    // An end that was not registered finds no entry and changes nothing.
    POSITION pos = m_lstIncidentEdges.Find(edge);
    if (pos != NULL && --m_lstIncidentEdges.GetAt(pos).m_nEnds <= 0)
        m_lstIncidentEdges.RemoveAt(pos);
}

BOOL CZaraDiagramVisualObject::HasIncidentEdges(UINT nPort) const
{
    POSITION pos = m_lstIncidentEdges.GetHeadPosition();
    while (pos != NULL) {
        if (m_lstIncidentEdges.GetNext(pos).m_nConnectionPort == nPort)
            return TRUE;
    }
    return FALSE;
}

// The IDs come in the order in which the connectors were joined; DrawConnectionPorts relies on
// this when it takes the head.
BOOL CZaraDiagramVisualObject::GetIncidentEdges(UINT nPort, CZaraDiagramItemIDList& ids) const
{
    ids.RemoveAll();
    POSITION pos = m_lstIncidentEdges.GetHeadPosition();
    while (pos != NULL) {
        const IncidentEdge& edge = m_lstIncidentEdges.GetNext(pos);
        if (edge.m_nConnectionPort == nPort)
            ids.AddTail(edge.m_idConnector);
    }
    return !ids.IsEmpty();
}

// A connector joined to two different ports of this item appears twice.
void CZaraDiagramVisualObject::GetAllIncidentEdges(CZaraDiagramItemIDList& ids) const
{
    ids.RemoveAll();
    POSITION pos = m_lstIncidentEdges.GetHeadPosition();
    while (pos != NULL)
        ids.AddTail(m_lstIncidentEdges.GetNext(pos).m_idConnector);
}

void CZaraDiagramVisualObject::UpdateIncidentEdges(BOOL bRedraw)
{
    // Works on a copy of the IDs, because re-routing may change the item's own list. No member is
    // touched after UpdateConnectors, as the item may be gone by then.
    CZaraDiagramItemIDList ids;
    GetAllIncidentEdges(ids);
    if (CZaraDiagramVisualContainer* pContainer = GetDiagramContainer())
        pContainer->UpdateConnectors(ids, bRedraw);
}

int CZaraDiagramVisualObject::OnAttach(CZaraDiagramVisualContainer*) { return 0; }

void CZaraDiagramVisualObject::OnDetach(CZaraDiagramVisualContainer* pContainer)
{
    // The connectors know the item by m_idItem, so it must still hold its number here. Without a
    // container the list is simply emptied.
    if (pContainer != NULL) {
        POSITION pos = m_lstIncidentEdges.GetHeadPosition();
        while (pos != NULL)
            pContainer->DetachConnector(m_idItem, m_lstIncidentEdges.GetNext(pos).m_idConnector);
    }
    m_lstIncidentEdges.RemoveAll();
}

// ---- drawing

void CZaraDiagramVisualObject::OnDraw(CZaraGraphicsManager* pGM, const CZaraRect&, DWORD dwFlags)
{
    if (pGM == NULL || (dwFlags & 1) == 0)
        return;
    // The corner radius stays the same at any scale, while the outline grows with it: a thickness
    // of 1.0 at a ratio of 2.0 is drawn 2.0 wide. The outline comes after the fill so that it lies
    // on top.
    const CZaraRoundedRect rect(GetRect(), kCornerRadius, kCornerRadius);
    pGM->FillRoundedRectangle(rect, m_brFill);
    pGM->DrawRoundedRectangle(rect, m_brOutline, m_dblThickness * GetScaleFactor(), &m_strokeStyle);
}

void CZaraDiagramVisualObject::DrawConnectionPorts(CZaraGraphicsManager* pGM, const CZaraBrush&, const CZaraBrush&)
{
    CZaraDiagramVisualContainer* pContainer = GetDiagramContainer();
    if (pGM == NULL || pContainer == NULL)
        return;
    POSITION pos = m_mapConnectionPorts.GetStartPosition();
    while (pos != NULL) {
        UINT nPort = 0;
        CZaraPoint ptPort;
        m_mapConnectionPorts.GetNextAssoc(pos, nPort, ptPort);
        CZaraDiagramItemIDList ids;
        // Only ports with a connector get a disc, and the centre port gets none.
        if (nPort == PortCenter || !GetIncidentEdges(nPort, ids))
            continue;
        // The connector joined first decides for the whole port: its outline brush colours the
        // disc, and if it is selected the port is skipped. The two brushes passed in are not used.
        const CZaraDiagramConnector* pConnector = pContainer->FindConnector(ids.GetHead());
        if (pConnector == NULL || pConnector->IsSelected())
            continue;
        const CZaraEllipse disc(PortSquare(ptPort) - GetScrollOffset());
        const CZaraStrokeStyle style;
        pGM->FillEllipse(disc, pConnector->m_brOutline);
        pGM->DrawEllipse(disc, pConnector->m_brOutline, 1.0, &style);
    }
}

// ---- text parts and in-place editing

int CZaraDiagramVisualObject::HitTestTextPart(const CZaraPoint&) { return TextPartCaption; }

// By default the item is a single text part: every point hits the caption, its area is the whole
// rectangle and its text is data object 0. A class with several parts must keep the hit test, the
// rectangle and the text lookup agreed on the part numbers.
BOOL CZaraDiagramVisualObject::GetTextPartRect(int, CZaraRect& rect)
{
    rect = GetRect();
    return TRUE;
}

CZaraDiagramTextDataObject* CZaraDiagramVisualObject::GetTextPart(int) { return GetTextData(0); }

BOOL CZaraDiagramVisualObject::BeginEdit(const CZaraPoint& pt)
{
    // The point arrives in scrolled view coordinates and is hit-tested in unscrolled ones; the
    // rectangle is converted back below to place the window.
    const CZaraPoint p = pt + GetScrollOffset();
    const int nPart = HitTestTextPart(p);
    CZaraDiagramTextDataObject* pText = GetTextPart(nPart);
    if (pText == NULL)
        return FALSE;
    CZaraRect r;
    if (!GetTextPartRect(nPart, r))
        return FALSE;
    r = r - GetScrollOffset();
    AdjustInPlaceEditRect(r);

    // Shrinks the editor to the height of the text, at the edge where the text is drawn. With 60
    // of height and 20 of text, 40 are spare: alignment 0 takes them from the bottom, 1 from the
    // top, and 2 takes 20 from each. Text taller than the rectangle leaves it whole.
    double dblExtra = r.Height() - pText->GetTextSize().cy;
    if (dblExtra < 0.0)
        dblExtra = 0.0;
    switch (pText->GetTextFormat().GetTextVerticalAlignment()) {
    case 0: r.bottom -= dblExtra; break;
    case 1: r.top += dblExtra; break;
    case 2:
        r.top += dblExtra / 2.0;
        r.bottom -= dblExtra / 2.0;
        break;
    default: break;
    }

    BOOL bSetText = FALSE;
    // Created before an open edit is closed, so a failure leaves that edit in place.
    CWnd* pEdit = CreateInPlaceEdit(ToCRect(r), pText, bSetText);
    if (pEdit == NULL)
        return FALSE;
    // An edit already open gives way to the new one.
    if (m_pInPlaceEdit != NULL && m_pInPlaceEdit != pEdit)
        DestroyInPlaceEdit();
    m_pInPlaceEdit = pEdit;
    if (bSetText)
        pEdit->SetWindowText(pText->GetText());
    // Must be set before the font update, which finds the text through it.
    m_nEditedPart = nPart;
    UpdateInPlaceEditFont();
    // The window losing the focus may repaint at once, and a paint may remove
    // this item, close the diagram or end the edit.
    CZaraAliveCheck alive(GetLifeline());
    pEdit->SetFocus();
    // The alive check comes first because m_pInPlaceEdit is a member. A different pointer there
    // means this edit has already ended or been replaced.
    if (alive.IsGone() || m_pInPlaceEdit != pEdit)
        return FALSE;
    if (pEdit->IsKindOf(RUNTIME_CLASS(CEdit)))
        pEdit->SendMessage(EM_SETSEL, 0, -1);
    return TRUE;
}

// The window must come from the heap, as DestroyInPlaceEdit deletes it. bSetText tells BeginEdit
// to load the text; an editor that fills itself can leave it FALSE.
CWnd* CZaraDiagramVisualObject::CreateInPlaceEdit(const CRect& rect, CZaraDiagramTextDataObject* pText, BOOL& bSetText)
{
    CWnd* pOwner = GetOwner();
    if (pText == NULL || pOwner == NULL || pOwner->GetSafeHwnd() == NULL)
        return NULL;
    const CZaraTextFormat& format = pText->GetTextFormat();
    DWORD dwStyle = WS_CHILD | WS_VISIBLE | ES_AUTOVSCROLL;
    // Wrapped text needs a multiline control; unwrapped text stays on one line and scrolls
    // sideways.
    dwStyle |= format.IsWordWrap() ? ES_MULTILINE : ES_AUTOHSCROLL;
    if (format.GetTextAlignment() == 1)
        dwStyle |= ES_RIGHT;
    else if (format.GetTextAlignment() == 2)
        dwStyle |= ES_CENTER;
    CEdit* pEdit = new CEdit;
    if (!pEdit->Create(dwStyle, rect, pOwner, 1)) {
        delete pEdit;
        return NULL;
    }
    bSetText = TRUE;
    return pEdit;
}

// Insets the rectangle by 2 on each side, then shifts it by 0.5 right and 1 down. Left 10 and
// right 110 become 12.5 and 108.5; top 10 and bottom 50 become 13 and 49.
void CZaraDiagramVisualObject::AdjustInPlaceEditRect(CZaraRect& rect)
{
    rect.left += 2.0 + 0.5;
    rect.right += -2.0 + 0.5;
    rect.top += 2.0 + 1.0;
    rect.bottom += -2.0 + 1.0;
}

void CZaraDiagramVisualObject::UpdateInPlaceEditFont()
{
    if (m_pInPlaceEdit == NULL)
        return;
    // The CFont must be empty before CreateFontIndirect can attach a new handle to it.
    m_fontEdit.DeleteObject();
    CZaraDiagramTextDataObject* pText = GetTextPart(m_nEditedPart);
    if (pText == NULL)
        return;
    LOGFONT lf = {};
    pText->GetTextFormat().ExportToLogFont(lf);
    // The control does not take ownership of the font, so it is kept in a member for as long as
    // the window uses it.
    if (m_fontEdit.CreateFontIndirect(&lf))
        m_pInPlaceEdit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_fontEdit.GetSafeHandle()), TRUE);
}

void CZaraDiagramVisualObject::DestroyInPlaceEdit()
{
    if (m_pInPlaceEdit != NULL) {
        // Forgotten first: the edit tells its window it lost the focus as it
        // goes, and the window may end the edit or remove this item there.
        CWnd* pEdit = m_pInPlaceEdit;
        m_pInPlaceEdit = NULL;
        CZaraAliveCheck alive(GetLifeline());
        pEdit->DestroyWindow();
        delete pEdit;
        // If the item is gone, its font member was released with it.
        if (alive.IsGone())
            return;
    }
    // The font goes after the window that draws with it.
    if (m_fontEdit.GetSafeHandle() != NULL)
        m_fontEdit.DeleteObject();
}

BOOL CZaraDiagramVisualObject::CancelEdit()
{
    // Reset before the window goes, since the item may not survive DestroyInPlaceEdit.
    m_nEditedPart = -1;
    DestroyInPlaceEdit();
    return TRUE;
}

BOOL CZaraDiagramVisualObject::ValidateEdit()
{
    CZaraDiagramTextDataObject* pText = GetTextPart(m_nEditedPart);
    if (pText == NULL || m_pInPlaceEdit == NULL)
        return FALSE;
    CString strText;
    m_pInPlaceEdit->GetWindowText(strText);
    return pText->ValidateText(strText);
}

// TRUE means that the text is settled, not that it changed: unchanged text succeeds without a
// notification. Refused text returns FALSE and leaves the window open for correction.
BOOL CZaraDiagramVisualObject::EndEdit()
{
    if (m_pInPlaceEdit == NULL || m_nEditedPart < 0)
        return FALSE;
    CZaraDiagramTextDataObject* pText = GetTextPart(m_nEditedPart);
    if (pText == NULL)
        return FALSE;
    CString strText;
    m_pInPlaceEdit->GetWindowText(strText);
    if (strText == pText->GetText())
        return TRUE;
    if (!pText->SetText(strText))
        return FALSE;
    // Comes last, since the owner may remove the item in response.
    if (CZaraDiagramVisualContainer* pContainer = GetDiagramContainer())
        pContainer->FireItemChanged(this, m_nEditedPart);
    return TRUE;
}

// ---- mouse and scale

void CZaraDiagramVisualObject::OnMouseMove(const CZaraPoint& pt)
{
    CZaraVisualContainer* pContainer = GetParentContainer();
    if (m_pInPlaceEdit == NULL || m_pInPlaceEdit->GetSafeHwnd() == NULL || pContainer == NULL)
        return;
    CWnd* pOwner = pContainer->GetOwner();
    if (pOwner == NULL || pOwner->GetSafeHwnd() == NULL)
        return;
    CRect rectEdit;
    m_pInPlaceEdit->GetWindowRect(rectEdit);
    pOwner->ScreenToClient(rectEdit);
    // Brings the edit's rectangle into the container's coordinates, in which pt is given: a left
    // edge at client x 110 in a container starting at 30 becomes 80.
    rectEdit.OffsetRect(-static_cast<int>(pContainer->GetRect().left), -static_cast<int>(pContainer->GetRect().top));
    const POINT ptInt = {static_cast<LONG>(pt.x), static_cast<LONG>(pt.y)};
    if (rectEdit.PtInRect(ptInt))
        ::SetCursor(::LoadCursor(NULL, IDC_IBEAM));
    else
        OnSetMouseCursor(pt);
}

void CZaraDiagramVisualObject::OnScaleRatioChanged(const CZaraSize&)
{
    for (int i = 0; i < GetDataCount(); ++i) {
        // Text follows the vertical ratio alone: at 2.0 by 1.5 it is scaled by 1.5, while the
        // outline uses the mean, 1.75. Data objects that are not text are passed over.
        if (CZaraDiagramTextDataObject* pText = GetTextData(i))
            pText->ScaleTextFormat(GetScaleRatio().cy);
    }
}
