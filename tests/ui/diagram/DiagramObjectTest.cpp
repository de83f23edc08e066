// Diagram objects: connection ports, anchor points, incident edges,
// copying, the default drawing and in-place editing of a text.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CZaraDiagramTextDataObject.h"
#include "CZaraDiagramVisualObject.h"
#include "DiagramTestSupport.h"
#include "VisualTestCanvas.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace diagram_object_test_unit {

namespace {

// Refuses to be smaller than 20 x 20.
class SizedObject : public CZaraDiagramVisualObject {
public:
    // With 20 x 20 reported here, a rectangle that falls short in one direction, such as 10 x 50,
    // leaves the ports where they were.
    void GetDefaultSize(CZaraSize& size) override { size = CZaraSize(20.0, 20.0); }
};

// Looks up one port and returns its location. A missing port is reported with EXPECT because
// ASSERT can't be used in a function that returns a value.
CZaraPoint Port(const CZaraDiagramVisualObject& object, UINT nPort)
{
    // The start value lies far outside the rectangles used here, so a lookup that fails without
    // writing pt also fails the coordinate checks that follow.
    CZaraPoint pt(-999.0, -999.0);
    EXPECT_TRUE(object.GetConnectionPortPoint(nPort, pt)) << "port " << nPort;
    return pt;
}

// x and y may differ by a few rounding steps, while z must be exactly 0. Failures are reported at
// these lines, so loops that call this helper add a SCOPED_TRACE to tell their rounds apart.
void ExpectPoint(const CZaraPoint& pt, double x, double y)
{
    EXPECT_DOUBLE_EQ(pt.x, x);
    EXPECT_DOUBLE_EQ(pt.y, y);
    EXPECT_EQ(pt.z, 0.0);
}

// A hidden top-level window that owns the edit controls.
class HostWindow {
public:
    HostWindow()
    {
        // A popup may exist without a parent and stays hidden because WS_VISIBLE is not given. It
        // is here only to be the parent of the edit controls.
        m_wnd.CreateEx(0, AfxRegisterWndClass(0), L"diagram host", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0);
    }
    // The window is destroyed while m_wnd is still a complete CWnd, and child windows that remain
    // go with it. The tests declare the host before the object, so the object is destroyed first
    // and its owner window outlives it.
    ~HostWindow() { m_wnd.DestroyWindow(); }
    CWnd* Get() { return &m_wnd; }

private:
    CWnd m_wnd;
};

// GetWindowRect gives screen coordinates. Converting them to the parent's client area makes the
// result independent of where the host window stands.
CRect ClientRectOf(CWnd* pChild, CWnd* pParent)
{
    CRect rect;
    pChild->GetWindowRect(rect);
    pParent->ScreenToClient(rect);
    return rect;
}

// Collects the direct children in Z order, topmost first, without descending into their own
// children. A window with no children gives an empty vector.
std::vector<HWND> ChildrenOf(CWnd* pParent)
{
    std::vector<HWND> children;
    HWND hwnd = ::GetWindow(pParent->GetSafeHwnd(), GW_CHILD);
    for (; hwnd != NULL; hwnd = ::GetWindow(hwnd, GW_HWNDNEXT))
        children.push_back(hwnd);
    return children;
}

}  // namespace

TEST(DiagramObject, PortsSitOnTheRectangleMinusTheDrawingOffset)
{
    CZaraDiagramVisualObject object;
    // An object has no ports until it gets its first rectangle.
    EXPECT_EQ(object.GetConnectionPortCount(), 0);
    object.SetRect(CZaraRect(0.0, 0.0, 100.0, 50.0));
    // Port 1 is the centre. 10 to 12 are the middles of the left, right and top sides, 13 and 14
    // the top corners, 15 the middle of the bottom side, and 16 and 17 the bottom corners.
    const struct {
        UINT nPort;
        double x, y;
    } expected[] = {{1, 50, 25}, {10, 0, 25},  {11, 100, 25}, {12, 50, 0},  {13, 0, 0},
                    {14, 100, 0}, {15, 50, 50}, {16, 0, 50},   {17, 100, 50}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.nPort);
        ExpectPoint(Port(object, e.nPort), e.x, e.y);
    }
    EXPECT_EQ(object.GetConnectionPortCount(), 9);

    // The offset is subtracted from each port: the top left corner goes from (0, 0) to (-5, -7),
    // the bottom right one from (100, 50) to (95, 43). UpdateConnectionPorts is called before the
    // ports are read, so the check does not depend on SetDrawOffset refreshing them.
    object.SetDrawOffset(CZaraPoint(5.0, 7.0));
    object.UpdateConnectionPorts();
    ExpectPoint(Port(object, 13), -5.0, -7.0);
    ExpectPoint(Port(object, 17), 95.0, 43.0);
}

TEST(DiagramObject, ATooSmallObjectKeepsItsOldPorts)
{
    SizedObject object;
    object.SetRect(CZaraRect(0.0, 0.0, 100.0, 50.0));
    // The width of 10 is below the default 20 although the height is enough. Port 17 therefore
    // still answers with the corner of the first rectangle.
    object.SetRect(CZaraRect(0.0, 0.0, 10.0, 50.0));
    ExpectPoint(Port(object, 17), 100.0, 50.0);
    // Both sides now reach 20, so the ports follow the rectangle again. The refused one has left
    // no lasting mark.
    object.SetRect(CZaraRect(0.0, 0.0, 40.0, 30.0));
    ExpectPoint(Port(object, 17), 40.0, 30.0);
}

TEST(DiagramObject, HitTestsPortsThenTheInside)
{
    CZaraDiagramVisualObject object;
    object.SetRect(CZaraRect(0.0, 0.0, 100.0, 50.0));
    // A port is hit within 4 units on each axis, measured as a square: (104, 54) is about 5.7 away
    // from port 17 and hits, (104.5, 50) is only 4.5 away and misses. A port can be hit from
    // outside the rectangle, as at (50, -4). Away from the ports, a point inside gives 1 and one
    // outside gives 0.
    const struct {
        double x, y;
        UINT nPort;
    } cases[] = {{3, 3, 13}, {30, 30, 1}, {200, 200, 0}, {104, 54, 17}, {104.5, 50, 0}, {50, -4, 12}, {50, 25, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(object.HitTestConnectionPort(CZaraPoint(c.x, c.y)), c.nPort);
    }
    // This lookup does not fall back to the inside: the same point that gives port 1 in the hit
    // test above gives 0 here.
    EXPECT_EQ(object.ConnectionPortFromPoint(CZaraPoint(30.0, 30.0)), 0u);
}

TEST(DiagramObject, MakesAttachedOrFreeAnchorPoints)
{
    CZaraDiagramVisualObject object;
    object.SetRect(CZaraRect(0.0, 0.0, 100.0, 50.0));

    // The object has no item ID yet, so nothing can refer to it. The result is a free point that
    // still takes the location of port 11.
    CZaraDiagramAnchorPoint point = object.MakeAnchorPoint(11, NULL);
    EXPECT_TRUE(point.IsNull());
    ExpectPoint(point.m_ptNullAnchor, 100.0, 25.0);

    // For a port that does not exist, the location is the caller's point if there is one and
    // otherwise the centre, here (50, 25).
    point = object.MakeAnchorPoint(99, NULL);
    EXPECT_TRUE(point.IsNull());
    ExpectPoint(point.m_ptNullAnchor, 50.0, 25.0);
    const CZaraPoint pt(7.0, 8.0);
    ExpectPoint(object.MakeAnchorPoint(99, &pt).m_ptNullAnchor, 7.0, 8.0);

    object.SetItemID(CZaraDiagramItemID(4, FALSE));
    // With an ID the point is attached. Port 11 exists, so its location (100, 25) is stored and
    // the caller's (7, 8) is not used.
    point = object.MakeAnchorPoint(11, &pt);
    EXPECT_FALSE(point.IsNull());
    EXPECT_EQ(point.m_idObject, CZaraDiagramItemID(4, FALSE));
    EXPECT_EQ(point.m_nConnectionPort, 11u);
    ExpectPoint(point.m_ptNullAnchor, 100.0, 25.0);
}

TEST(DiagramObject, AnchorPointsCompareLocationsOnlyWhenFree)
{
    CZaraDiagramAnchorPoint a(CZaraDiagramItemID(3, FALSE), 11);
    CZaraDiagramAnchorPoint b(CZaraDiagramItemID(3, FALSE), 11);
    // The stored locations differ on purpose: for attached points only the ID and the port count.
    // The connector flag is part of the ID, so item 3 and connector 3 are different ends.
    a.m_ptNullAnchor = CZaraPoint(1.0, 2.0);
    b.m_ptNullAnchor = CZaraPoint(5.0, 6.0);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == CZaraDiagramAnchorPoint(CZaraDiagramItemID(3, TRUE), 11));
    EXPECT_FALSE(a == CZaraDiagramAnchorPoint(CZaraDiagramItemID(3, FALSE), 12));

    // Free points have no ID to compare, so their coordinates decide, the third one included.
    EXPECT_TRUE(CZaraDiagramAnchorPoint::FromPoint(1.0, 2.0) == CZaraDiagramAnchorPoint::FromPoint(1.0, 2.0));
    EXPECT_FALSE(CZaraDiagramAnchorPoint::FromPoint(1.0, 2.0) == CZaraDiagramAnchorPoint::FromPoint(1.0, 2.5));
    EXPECT_FALSE(CZaraDiagramAnchorPoint::FromPoint(1.0, 2.0, 0.0) == CZaraDiagramAnchorPoint::FromPoint(1.0, 2.0, 1.0));

    const CZaraDiagramAnchorPoint none;
    EXPECT_TRUE(none.IsNull());
    EXPECT_EQ(none.m_nConnectionPort, 0u);
    EXPECT_FALSE(none.m_idObject.m_bConnector);
}

TEST(DiagramObject, KeepsOneEdgePerPortAndConnectorUntilEachOfItsEndsLeft)
{
    CZaraDiagramVisualObject object;
    const CZaraDiagramItemID c1(1, TRUE);
    const CZaraDiagramItemID c2(2, TRUE);
    // The second call repeats port and connector. It adds no second edge to the list but is
    // counted, as happens when both ends of one connector sit on the same port.
    object.AddIncidentEdge(11, c1, CZaraDiagramItemID());
    object.AddIncidentEdge(11, c1, CZaraDiagramItemID());
    object.AddIncidentEdge(11, c2, CZaraDiagramItemID());
    object.AddIncidentEdge(13, c1, CZaraDiagramItemID());

    CZaraDiagramItemIDList ids;
    // The list has one entry for each pair of port and connector: c1 and c2 on port 11, then c1
    // again on port 13. That is why c1 stands at both ends.
    object.GetAllIncidentEdges(ids);
    ASSERT_EQ(ids.GetCount(), 3);
    EXPECT_EQ(ids.GetHead(), c1);
    EXPECT_EQ(ids.GetTail(), c1);
    // The list still holds three entries from the call before. Each query replaces its contents,
    // and a port without edges empties it and returns FALSE.
    EXPECT_TRUE(object.GetIncidentEdges(11, ids));
    ASSERT_EQ(ids.GetCount(), 2);
    EXPECT_EQ(ids.GetTail(), c2);
    EXPECT_FALSE(object.GetIncidentEdges(12, ids));
    EXPECT_TRUE(ids.IsEmpty());

    // c1 came twice to port 11: both ends must leave before its edge goes.
    object.RemoveIncidentEdge(11, c1, CZaraDiagramItemID());
    // c2 was added once, so one removal is enough. c1 has had one of its two removals and must
    // still be listed.
    object.RemoveIncidentEdge(11, c2, CZaraDiagramItemID());
    EXPECT_TRUE(object.GetIncidentEdges(11, ids));
    ASSERT_EQ(ids.GetCount(), 1);
    EXPECT_EQ(ids.GetHead(), c1);
    // This is the second removal for c1, so its edge on port 11 goes. The edge of the same
    // connector on port 13 is kept separately and stays.
    object.RemoveIncidentEdge(11, c1, CZaraDiagramItemID());
    EXPECT_FALSE(object.HasIncidentEdges(11));
    EXPECT_TRUE(object.HasIncidentEdges(13));
    // Removing an edge that is not there changes nothing.
    object.RemoveIncidentEdge(11, c1, CZaraDiagramItemID());
    // One addition must be enough to bring the edge back. If the surplus removal had pushed a
    // counter below zero, the port would still look empty.
    object.AddIncidentEdge(11, c1, CZaraDiagramItemID());
    EXPECT_TRUE(object.HasIncidentEdges(11));
}

TEST(DiagramObject, ACopyIsANewItemWithTheSameLook)
{
    CZaraDiagramVisualObject object;
    object.SetItemID(CZaraDiagramItemID(9, FALSE));
    object.SetRect(CZaraRect(0.0, 0.0, 100.0, 50.0));
    object.SetFillBrush(CZaraBrush(CZaraColor(RGB(1, 2, 3), 1.0), 0.7));
    object.m_brShadow = CZaraBrush(CZaraColor(RGB(4, 5, 6), 1.0), 1.0);
    object.m_dblThickness = 3.0;
    object.m_strokeStyle = CZaraStrokeStyle(1, 1, 0, 2);
    object.AddIncidentEdge(11, CZaraDiagramItemID(1, TRUE), CZaraDiagramItemID());
    object.AddData(new CZaraDiagramTextDataObject(_T("caption"), CZaraColor(RGB(0, 0, 0), 1.0)));

    // The caller owns the copy. It comes back as the base type, and DYNAMIC_DOWNCAST gives null if
    // it is not of the expected class.
    std::unique_ptr<CZaraBaseVisualObject> pCopy(object.CreateCopy());
    auto* pItem = DYNAMIC_DOWNCAST(CZaraDiagramVisualObject, pCopy.get());
    ASSERT_NE(pItem, nullptr);
    // The copy has the default ID and no incident edges, because the connectors refer to the
    // original by its ID and not to the copy.
    EXPECT_EQ(pItem->GetItemID(), CZaraDiagramItemID());
    EXPECT_EQ(pItem->GetRect(), object.GetRect());
    EXPECT_EQ(static_cast<COLORREF>(pItem->GetFillBrush().GetColor()), RGB(1, 2, 3));
    EXPECT_EQ(pItem->GetFillBrush().GetOpacity(), 0.7);
    EXPECT_EQ(static_cast<COLORREF>(pItem->m_brShadow.GetColor()), RGB(4, 5, 6));
    EXPECT_EQ(pItem->m_dblThickness, 3.0);
    EXPECT_FALSE(pItem->HasIncidentEdges(11));
    ASSERT_NE(pItem->GetTextData(0), nullptr);
    EXPECT_EQ(pItem->GetTextData(0)->GetText(), _T("caption"));
    // The text must name the copy as its owner. One that still named the original would show that
    // the data object was shared or only half copied.
    EXPECT_EQ(pItem->GetTextData(0)->GetOwner(), pItem);
    // An index past the end and a negative one both give null.
    EXPECT_EQ(pItem->GetTextData(1), nullptr);
    EXPECT_EQ(pItem->GetTextData(-1), nullptr);

    // This class accepts any property string but reports no name of its own, so the caller's "n"
    // must come back untouched.
    CString strName = _T("n"), strProps = _T("p");
    EXPECT_TRUE(object.SetCustomProps(_T("anything")));
    object.GetCustomProps(strName, strProps);
    EXPECT_EQ(strName, _T("n"));
}

TEST(DiagramObject, DrawsARoundedRectangleInTheFirstPassOnly)
{
    TextGraphicsManager gm;
    CZaraDiagramVisualObject object;
    object.SetRect(CZaraRect(10.0, 10.0, 110.0, 60.0));
    object.m_dblThickness = 1.0;
    // Pass 2 runs first, while the recorder is still empty, so a single drawing call would show.
    object.OnDraw(&gm, CZaraRect(), 2);
    EXPECT_TRUE(gm.calls.empty());

    // The line width is multiplied by the mean of both ratios: 1.0 * (2 + 1) / 2 = 1.5.
    object.SetScaleRatio(CZaraSize(2.0, 1.0));
    object.OnDraw(&gm, CZaraRect(), 1);
    ASSERT_EQ(gm.Ops(), (std::vector<std::string>{"FillRoundedRectangle", "DrawRoundedRectangle"}));
    EXPECT_EQ(gm.calls[0].rect, object.GetRect());
    // No brush was set, so these are the defaults: a fill of opacity 0.2 and a grey outline of
    // opacity 0.8.
    EXPECT_EQ(gm.calls[0].brush.GetOpacity(), 0.2);
    EXPECT_EQ(static_cast<COLORREF>(gm.calls[1].brush.GetColor()), RGB(105, 105, 105));
    EXPECT_EQ(gm.calls[1].brush.GetOpacity(), 0.8);
    EXPECT_DOUBLE_EQ(gm.calls[1].dWidth, 1.5);
}

TEST(DiagramObject, PaintsItsFillInsideItsRectangle)
{
    CCanvas canvas(120, 80);
    canvas.Clear();
    CZaraDiagramVisualObject object;
    object.SetRect(CZaraRect(20.0, 20.0, 100.0, 60.0));
    // Both brushes are opaque, so a covered pixel shows the pure colour whatever was below it.
    object.SetFillBrush(CZaraBrush(CZaraColor(RGB(255, 0, 0), 1.0), 1.0));
    object.SetOutlineBrush(CZaraBrush(CZaraColor(RGB(0, 255, 0), 1.0), 1.0));
    canvas.Paint([&](CZaraGraphicsManager* pGM) { object.OnDraw(pGM, CZaraRect(0, 0, 120, 80), 1); });
    EXPECT_EQ(canvas.At(60, 40), 0xFF0000u);   // red in the middle (0x00RRGGBB in the DIB)
    // The outline meets the red fill on this side. The mask looks at the green byte alone, so red
    // that shares the pixel does not matter.
    EXPECT_EQ(canvas.At(60, 20) & 0x00FF00u, 0x00FF00u);  // the outline on the top side
    EXPECT_EQ(canvas.At(10, 40), 0u);
    EXPECT_EQ(canvas.At(21, 21), 0u);  // the rounded corner leaves the corner pixel
}

TEST(DiagramObject, ScalesItsTextFormatsByTheVerticalRatio)
{
    CZaraDiagramVisualObject object;
    auto* pText = new CZaraDiagramTextDataObject(_T("t"), CZaraColor(RGB(0, 0, 0), 1.0));
    object.AddData(pText);
    const float fSize = pText->GetTextFormat().GetUnscaledFontSize();
    // With a size of 0 the comparison below would hold without any scaling.
    ASSERT_NE(fSize, 0.0f);
    // The ratios differ, so the factor 2 can only be the vertical one. The mean used for line
    // widths would give 1.5.
    object.SetScaleRatio(CZaraSize(1.0, 2.0));
    EXPECT_FLOAT_EQ(pText->GetTextFormat().GetFontSize(), fSize * 2.0f);
}

TEST(DiagramObject, EditsItsCaptionInAnEditPlacedByTheTextSize)
{
    HostWindow host;
    CZaraDiagramVisualObject object;
    object.SetOwner(host.Get());
    object.SetRect(CZaraRect(10.0, 20.0, 110.0, 70.0));
    EXPECT_FALSE(object.BeginEdit(CZaraPoint(50.0, 40.0)));  // no text yet
    EXPECT_EQ(object.GetInPlaceEdit(), nullptr);

    auto* pText = new CZaraDiagramTextDataObject(_T("caption"), CZaraColor(RGB(0, 0, 0), 1.0));
    object.AddData(pText);

    // The text is centred vertically: the rectangle is 46 high with its middle at y = 46, so a
    // height of 10 gives 41 to 51. A height of 100 does not fit and leaves 23 to 69. The halves in
    // 12.5 and 108.5 are cut off, giving 12 and 108.
    struct Case {
        const char* name;
        double dblTextHeight;
        CRect expected;
    };
    // The edit rectangle is (12.5, 23)-(108.5, 69) before the text height narrows it.
    const Case cases[] = {
        {"centred text of height 10", 10.0, CRect(12, 41, 108, 51)},
        {"taller than the rectangle", 100.0, CRect(12, 23, 108, 69)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing has been drawn, so no pass has measured the text. The size that places the edit
        // is set by hand.
        pText->SetTextSize(CZaraSize(50.0, c.dblTextHeight));
        ASSERT_TRUE(object.BeginEdit(CZaraPoint(50.0, 40.0)));
        CWnd* pEdit = object.GetInPlaceEdit();
        ASSERT_NE(pEdit, nullptr);
        EXPECT_EQ(ClientRectOf(pEdit, host.Get()), c.expected);
        CString strText;
        pEdit->GetWindowText(strText);
        EXPECT_EQ(strText, _T("caption"));
        EXPECT_EQ(object.GetEditedPart(), 2);
        // The default text format gives a centred edit with one line that scrolls sideways.
        EXPECT_NE(pEdit->GetStyle() & ES_CENTER, 0u);
        EXPECT_NE(pEdit->GetStyle() & ES_AUTOHSCROLL, 0u);
        EXPECT_EQ(pEdit->GetStyle() & ES_MULTILINE, 0u);
        // An edit control returns 0 here as long as it uses the system font, so a non-zero value
        // shows that a font was given to it.
        EXPECT_NE(pEdit->SendMessage(WM_GETFONT), 0);
        // Cancelling removes the control and sets the edited part back to -1, so the next round
        // starts without an edit.
        EXPECT_TRUE(object.CancelEdit());
        EXPECT_EQ(object.GetInPlaceEdit(), nullptr);
        EXPECT_EQ(object.GetEditedPart(), -1);
    }
}

TEST(DiagramObject, EndEditStoresOnlyAChangedText)
{
    HostWindow host;
    CZaraDiagramVisualObject object;
    object.SetOwner(host.Get());
    object.SetRect(CZaraRect(0.0, 0.0, 100.0, 40.0));
    auto* pText = new CZaraDiagramTextDataObject(_T("old"), CZaraColor(RGB(0, 0, 0), 1.0));
    CZaraTextFormat format(pText->GetTextFormat());
    // Word wrap turns into a multi-line edit and alignment 1 into a right-aligned one. Both must
    // be in the format before BeginEdit, which chooses the window styles.
    format.SetWordWrap(TRUE);
    format.SetTextAlignment(1);
    pText->SetTextFormat(format);
    object.AddData(pText);

    // Without a running edit there is nothing to validate or store, and both calls return FALSE.
    EXPECT_FALSE(object.ValidateEdit());
    EXPECT_FALSE(object.EndEdit());
    ASSERT_TRUE(object.BeginEdit(CZaraPoint(10.0, 10.0)));
    EXPECT_NE(object.GetInPlaceEdit()->GetStyle() & ES_MULTILINE, 0u);
    EXPECT_NE(object.GetInPlaceEdit()->GetStyle() & ES_RIGHT, 0u);
    EXPECT_TRUE(object.ValidateEdit());
    // EndEdit returns TRUE for an unchanged text too, so its result does not tell whether anything
    // was stored.
    EXPECT_TRUE(object.EndEdit());
    EXPECT_EQ(pText->GetText(), _T("old"));

    // This stands for typing. It relies on the control still being there after the first EndEdit.
    object.GetInPlaceEdit()->SetWindowText(_T("new"));
    EXPECT_TRUE(object.EndEdit());
    EXPECT_EQ(pText->GetText(), _T("new"));
    // The edit control stays until the edit is cancelled.
    EXPECT_NE(object.GetInPlaceEdit(), nullptr);
    object.CancelEdit();
}

TEST(DiagramObject, ASecondEditTakesThePlaceOfTheFirst)
{
    HostWindow host;
    CZaraDiagramVisualObject object;
    object.SetOwner(host.Get());
    object.SetRect(CZaraRect(0.0, 0.0, 100.0, 40.0));
    object.AddData(new CZaraDiagramTextDataObject(_T("caption"), CZaraColor(RGB(0, 0, 0), 1.0)));

    ASSERT_TRUE(object.BeginEdit(CZaraPoint(10.0, 10.0)));
    // The first edit is still open. BeginEdit must remove it itself, or the host would be left
    // with two controls.
    ASSERT_TRUE(object.BeginEdit(CZaraPoint(10.0, 10.0)));
    ASSERT_NE(object.GetInPlaceEdit(), nullptr);
    EXPECT_EQ(ChildrenOf(host.Get()), std::vector<HWND>{object.GetInPlaceEdit()->GetSafeHwnd()});
    // The new edit must still have its font after the first one was taken down.
    EXPECT_NE(object.GetInPlaceEdit()->SendMessage(WM_GETFONT), 0);
    object.CancelEdit();
    EXPECT_EQ(ChildrenOf(host.Get()), std::vector<HWND>{});
}

}  // namespace diagram_object_test_unit
