// The switch: layout of body, thumb and label from the rectangle and the
// style, toggling by click, keys and the default action (with the click
// message), accessibility, the disabled look, the look's colours, and the
// body and thumb drawn into a DIB section.

#include <gtest/gtest.h>

#include "../graphics/RecordingGraphicsManager.h"
#include "CZaraGlobalData.h"
#include "CZaraSwitchCtrl.h"
#include "CZaraSwitchImpl.h"
#include "GaugeTestSupport.h"
#include "VisualTestCanvas.h"
#include "CZaraVisualManager.h"
#include "ScopedRestore.h"

namespace {

// Stands in the three drawing hooks that OnDraw calls, notes what the layout passed to each and
// forwards to the base, so pixels can be checked as well. A hook that is not called leaves its
// earlier values in place.
class CProbeSwitch : public CZaraSwitchImpl {
public:
    void OnDrawBody(CZaraGraphicsManager* pGM, const CZaraRect& rect, double dblUnit, double dblThumbSize) override
    {
        m_rectBody = rect;
        m_dblUnit = dblUnit;
        m_dblThumbSize = dblThumbSize;
        // Read during the call because dimming lasts only while the switch draws; afterwards the
        // brush has its full opacity again.
        m_dblBodyOpacity = m_colors.m_brOnFill.GetOpacity();
        CZaraSwitchImpl::OnDrawBody(pGM, rect, dblUnit, dblThumbSize);
    }
    void OnDrawLabel(CZaraGraphicsManager* pGM, const CZaraRect& rect) override
    {
        m_rectLabel = rect;
        // The text format is also read inside the hook, where it holds the angle the label is
        // really drawn with.
        m_dblLabelAngle = m_textFormat.GetDrawingAngle();
        CZaraSwitchImpl::OnDrawLabel(pGM, rect);
    }
    void OnDrawThumb(CZaraGraphicsManager* pGM, const CZaraRect& rect, double dblRadius) override
    {
        m_rectThumb = rect;
        ++m_nThumbs;
        CZaraSwitchImpl::OnDrawThumb(pGM, rect, dblRadius);
    }
    void Paint(CCanvas& canvas)
    {
        // The count restarts with each painting, so 0 afterwards means that OnDrawThumb was not
        // called in either pass.
        m_nThumbs = 0;
        canvas.Clear();
        canvas.Paint([this](CZaraGraphicsManager* pGM) {
            OnDraw(pGM, GetRect(), 1);
            OnDraw(pGM, GetRect(), 2);
        });
    }
    CZaraRect m_rectBody, m_rectLabel, m_rectThumb;
    // An angle of -1 stands for a label that was never drawn, which 0, the angle of a horizontal
    // label, could not show.
    double m_dblUnit = 0.0, m_dblThumbSize = 0.0, m_dblBodyOpacity = 0.0, m_dblLabelAngle = -1.0;
    int m_nThumbs = 0;
};

TEST(SwitchTest, LaysOutThumbAndLabelAlongTheLongerSide)
{
    CCanvas canvas(80, 80);
    CProbeSwitch sw;
    sw.SetRect(CZaraRect(0, 0, 60, 20));
    // Without this the label hook would have no rectangle to record.
    sw.m_bDrawLabel = TRUE;
    sw.Paint(canvas);
    // The body is the rectangle less half a unit on every side, so 60 x 20 becomes 59 x 19. The
    // short side, 19, is the base for all sizes that follow.
    EXPECT_EQ(CZaraRect(0.5, 0.5, 59.5, 19.5), sw.m_rectBody);
    // Two thirds of 19 give a thumb of 12.667, and a ninth of 19 gives a unit of 2.111.
    EXPECT_NEAR(19.0 * 2 / 3, sw.m_dblThumbSize, 1e-9);
    EXPECT_NEAR(19.0 / 9, sw.m_dblUnit, 1e-9);
    EXPECT_NEAR(0.5, sw.m_rectThumb.left, 1e-9);
    EXPECT_NEAR(13.1667, sw.m_rectThumb.right, 1e-4);
    // The thumb ends at 13.1667; one unit of gap and one of inset put the label at 15.1667.
    EXPECT_NEAR(14.1667 + 1.0, sw.m_rectLabel.left, 1e-4) << "after the label's own inset";
    // From the body's bottom, 19.5, go the unit of 2.111 and 2 more, which leaves 15.389.
    EXPECT_NEAR(19.5 - 19.0 / 9 - 2.0, sw.m_rectLabel.bottom, 1e-9);
    EXPECT_EQ(0.0, sw.m_dblLabelAngle);

    // A body 11 high would give a unit of 11 / 9 = 1.22, which is raised to 2. The thumb has no
    // such floor here and shrinks to 7.333.
    sw.SetRect(CZaraRect(0, 0, 60, 12));
    sw.Paint(canvas);
    EXPECT_NEAR(11.0 * 2 / 3, sw.m_dblThumbSize, 1e-9);
    EXPECT_EQ(2.0, sw.m_dblUnit) << "the minimum unit";

    sw.SetRect(CZaraRect(0, 0, 60, 20));
    sw.m_nStyle = CZaraSwitchImpl::StyleCapsule;
    sw.Paint(canvas);
    // The capsule takes the whole short side of the body, not two thirds of it.
    EXPECT_EQ(19.0, sw.m_dblThumbSize) << "a round thumb";

    // Tall: vertical, on at the bottom, the label turned.
    sw.SetRect(CZaraRect(0, 0, 20, 60));
    sw.m_nStyle = CZaraSwitchImpl::StyleInsetRect;
    sw.m_bOn = TRUE;
    sw.Paint(canvas);
    EXPECT_NEAR(59.5, sw.m_rectThumb.bottom, 1e-9);
    // The short side is now the width, again 19, so the thumb reaches from 59.5 up to 46.833 and
    // the label lies above it.
    EXPECT_NEAR(59.5 - 19.0 * 2 / 3, sw.m_rectThumb.top, 1e-9);
    EXPECT_LT(sw.m_rectLabel.bottom, sw.m_rectThumb.top);
    EXPECT_EQ(90.0, sw.m_dblLabelAngle);

    // The switch is still on, so this flag applies and the hook is skipped altogether.
    sw.m_bThumbHiddenOn = TRUE;
    sw.Paint(canvas);
    EXPECT_EQ(0, sw.m_nThumbs);
}

TEST(SwitchTest, BodyAndThumbShowTheState)
{
    CCanvas canvas(60, 20);
    CProbeSwitch sw;
    sw.SetRect(CZaraRect(0, 0, 60, 20));
    // The thumb sits inside the body in this style, so one row of pixels at y = 10 crosses both
    // thumb and fill.
    sw.m_nStyle = CZaraSwitchImpl::StyleRect;
    sw.Paint(canvas);
    EXPECT_EQ(0xA9A9A9u, canvas.At(6, 10)) << "thumb on the left";
    EXPECT_EQ(0xC0C0C0u, canvas.At(40, 10)) << "off fill";
    EXPECT_EQ(0u, canvas.At(40, 1)) << "style 1 insets the body";

    sw.m_bOn = TRUE;
    sw.Paint(canvas);
    // 54 mirrors the 6 used for the off state in a width of 60; x = 20 is now clear of the thumb
    // and shows the fill.
    EXPECT_EQ(0xA9A9A9u, canvas.At(54, 10)) << "thumb on the right";
    EXPECT_EQ(0x1E90FFu, canvas.At(20, 10)) << "on fill";

    // Disabled: drawn with 40 % of each brush, the brushes kept.
    sw.SetEnabled(FALSE);
    sw.Paint(canvas);
    // The probe saw 0.4 while drawing and the brush has 1.0 afterwards, so the dimming is undone
    // and repeated paintings do not fade further.
    EXPECT_NEAR(0.4, sw.m_dblBodyOpacity, 1e-12);
    EXPECT_EQ(1.0, sw.m_colors.m_brOnFill.GetOpacity());
}

TEST(SwitchTest, ClicksKeysAndTheDefaultActionToggleAndReport)
{
    GaugeWindows windows;
    ASSERT_TRUE(windows.Create());
    CZaraSwitchImpl sw;
    sw.SetOwner(&windows.child);
    sw.SetID(7);
    sw.SetRect(CZaraRect(0, 0, 60, 20));

    ASSERT_TRUE(sw.OnMouseDown(0, CZaraPoint(10, 10)));
    sw.OnMouseUp(0, CZaraPoint(10, 10));
    EXPECT_TRUE(sw.m_bOn);
    // The left arrow means off on a wide switch, so it acts only when the switch is on. A key that
    // changes nothing returns FALSE and posts nothing.
    EXPECT_TRUE(sw.OnKeyboardDown(VK_LEFT, 1, 0));
    EXPECT_FALSE(sw.m_bOn);
    EXPECT_FALSE(sw.OnKeyboardDown(VK_LEFT, 1, 0)) << "already off";
    EXPECT_FALSE(sw.OnKeyboardDown(VK_DOWN, 1, 0)) << "not for a wide switch";
    EXPECT_TRUE(sw.OnKeyboardDown(VK_SPACE, 1, 0));
    EXPECT_TRUE(sw.m_bOn);
    // Child id 0 in a VT_I4 addresses the object itself in accessibility calls.
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = 0;
    EXPECT_EQ(S_OK, sw.accDoDefaultAction(self));
    EXPECT_FALSE(sw.m_bOn);
    GaugeWindows::Pump();
    // One message for each change of state: the click, the left arrow, the space bar and the
    // default action. The two refused keys add none.
    ASSERT_EQ(4u, windows.owner.m_messages.size());
    for (const GaugeMessage& m : windows.owner.m_messages) {
        EXPECT_EQ(ZARA_ON_GAUGE_CLICK, m.nMsg);
        EXPECT_EQ(7u, m.wParam);
    }
    EXPECT_EQ(MAKELPARAM(10, 10), windows.owner.m_messages[0].lParam);
    // Both halves are -1 when no mouse was involved. The cast compares the low 32 bits only, since
    // LPARAM is wider in a 64-bit build.
    EXPECT_EQ(0xFFFFFFFFu, static_cast<DWORD>(windows.owner.m_messages[1].lParam)) << "no mouse position";

    // A square switch answers the space bar only.
    sw.SetRect(CZaraRect(0, 0, 20, 20));
    EXPECT_FALSE(sw.OnKeyboardDown(VK_RIGHT, 1, 0));
    EXPECT_FALSE(sw.OnKeyboardDown(VK_DOWN, 1, 0));
    sw.SetRect(CZaraRect(0, 0, 20, 60));
    // Down turns a tall switch on, in keeping with the layout that puts the thumb at the bottom
    // for on.
    EXPECT_TRUE(sw.OnKeyboardDown(VK_DOWN, 1, 0));
    EXPECT_TRUE(sw.m_bOn);

    // Not interactive: nothing toggles, the action still succeeds.
    GaugeWindows::Pump();
    windows.owner.m_messages.clear();
    sw.SetInteractive(FALSE);
    EXPECT_FALSE(sw.OnMouseDown(0, CZaraPoint(10, 10)));
    sw.OnMouseUp(0, CZaraPoint(10, 10));
    EXPECT_FALSE(sw.OnKeyboardDown(VK_SPACE, 1, 0));
    EXPECT_EQ(S_OK, sw.accDoDefaultAction(self));
    VARIANT bad;
    // A variant that is not VT_I4 is refused with an error, even though a well-formed request
    // succeeds without effect here.
    bad.vt = VT_EMPTY;
    EXPECT_EQ(E_INVALIDARG, sw.accDoDefaultAction(bad));
    EXPECT_TRUE(sw.m_bOn);
    GaugeWindows::Pump();
    // Looks for clicks only, so other messages may be in the list without failing the test.
    for (const GaugeMessage& m : windows.owner.m_messages)
        EXPECT_NE(ZARA_ON_GAUGE_CLICK, m.nMsg);
}

TEST(SwitchTest, AnswersAsACheckButton)
{
    CZaraSwitchImpl sw;
    VARIANT self, other, var;
    self.vt = VT_I4;
    self.lVal = 0;
    other.vt = VT_I4;
    other.lVal = 3;
    BSTR bstr = NULL;
    // A successful call hands over a new string, which the caller must free before the variable is
    // used again.
    ASSERT_EQ(S_OK, sw.get_accName(self, &bstr));
    EXPECT_STREQ(L"Switch", bstr);
    ::SysFreeString(bstr);
    // The value is the label of the current state, so it is the off label until m_bOn changes.
    ASSERT_EQ(S_OK, sw.get_accValue(self, &bstr));
    EXPECT_STREQ(L"Off", bstr);
    ::SysFreeString(bstr);
    ASSERT_EQ(S_OK, sw.get_accDefaultAction(self, &bstr));
    EXPECT_STREQ(L"Toggle", bstr);
    ::SysFreeString(bstr);
    ASSERT_EQ(S_OK, sw.get_accRole(self, &var));
    EXPECT_EQ(ROLE_SYSTEM_CHECKBUTTON, var.lVal);
    ASSERT_EQ(S_OK, sw.get_accState(self, &var));
    // Compared for equality, so a checked bit reported while the switch is off would fail.
    EXPECT_EQ(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE, var.lVal);
    sw.m_bOn = TRUE;
    ASSERT_EQ(S_OK, sw.get_accState(self, &var));
    EXPECT_EQ(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_CHECKED, var.lVal);
    // The switch is on, so it is the on label that counts; an empty one yields S_FALSE instead of
    // an empty string.
    sw.m_strLabelOn.Empty();
    EXPECT_EQ(S_FALSE, sw.get_accValue(self, &bstr));
    // The switch has no children, so id 3 gives S_FALSE, while a missing output pointer is an
    // argument error.
    EXPECT_EQ(S_FALSE, sw.get_accName(other, &bstr));
    EXPECT_EQ(E_INVALIDARG, sw.get_accName(self, NULL));
}

TEST(SwitchTest, NaturalSizeFollowsTheLabels)
{
    // Nothing is painted here; the canvas only supplies a graphics manager that can measure text.
    CCanvas canvas(10, 10);
    CZaraSwitchImpl sw;
    EXPECT_EQ(CZaraSize(50.0, 20.0), sw.GetDefaultGaugeSize(canvas.GM(), NULL));
    sw.m_bDrawLabel = TRUE;
    sw.m_strLabelOff = L"Disabled";
    const CZaraSize sizeOff = canvas.GM()->GetTextSize(L"Disabled", sw.m_textFormat);
    const CZaraSize sizeOn = canvas.GM()->GetTextSize(L"On", sw.m_textFormat);
    // Makes sure that the off label is the wider one, so the width below can come only from taking
    // the larger of the two.
    ASSERT_GT(sizeOff.cx, sizeOn.cx);
    // A widest label of 40 and a height of 16, for example, would give 60 x 20. Width and height
    // are each the larger of both labels, so the size does not change on toggling.
    EXPECT_EQ(CZaraSize(1.5 * sizeOff.cx, 1.25 * std::max(sizeOn.cy, sizeOff.cy)),
              sw.GetDefaultGaugeSize(canvas.GM(), NULL));
}

// Records the orientation the switch hands to the look.
class COrientationLook : public CZaraVisualManager {
    // Gives the class a CreateObject, which is needed to make an instance from its CRuntimeClass.
    DECLARE_DYNCREATE(COrientationLook)
public:
    // Static because the test passes only the class and holds no pointer to the instance that gets
    // called.
    static int s_nLastOrientation;
    void GetKnobColors(ZaraKnobColors& colors, int nOrientation) override
    {
        // The base fills in the colours first, so the switch gets usable ones and the class merely
        // listens.
        CZaraVisualManager::GetKnobColors(colors, nOrientation);
        s_nLastOrientation = nOrientation;
    }
};
int COrientationLook::s_nLastOrientation = -1;
IMPLEMENT_DYNCREATE(COrientationLook, CZaraVisualManager)

TEST(SwitchTest, ALookChangeTellsTheLookWhetherTheSwitchStandsUpright)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(COrientationLook));
    // Removes the look on every way out of the test, so the tests that follow do not draw with it.
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    // Upright means higher than wide; the 30 x 30 case fixes that equal sides count as horizontal.
    const struct {
        CZaraRect rect;
        int nOrientation;
    } cases[] = {
        {CZaraRect(0, 0, 60, 20), 0},
        {CZaraRect(0, 0, 20, 60), 1},
        {CZaraRect(0, 0, 30, 30), 0},
    };
    for (const auto& c : cases) {
        CZaraSwitchImpl sw;
        sw.SetRect(c.rect);
        // Only colours that follow the look are rebuilt on a change, so with fixed ones the look
        // would not be asked.
        sw.m_colors = CZaraSwitchColors(TRUE);
        // Reset after the colours are made, so that the value checked comes from
        // OnChangeVisualManager alone.
        COrientationLook::s_nLastOrientation = -1;
        sw.OnChangeVisualManager();
        EXPECT_EQ(c.nOrientation, COrientationLook::s_nLastOrientation)
            << c.rect.Width() << " x " << c.rect.Height();
    }
}

TEST(SwitchTest, ColoursFollowingTheLookAreRebuiltWhenItChanges)
{
    CZaraSwitchImpl sw;
    EXPECT_FALSE(sw.m_colors.IsFollowVisualManager());
    // Fixed colours are the default, so a brush set by hand survives a change of look.
    sw.m_colors.m_brOnFill = SolidBrush(0x123456);
    sw.OnChangeVisualManager();
    EXPECT_EQ(CZaraColor(0x123456u, 1.0), sw.m_colors.m_brOnFill.GetColor()) << "fixed colours stay";

    sw.m_colors = CZaraSwitchColors(TRUE);
    EXPECT_EQ(CZaraColor(g_globalData.m_clrHilite, 1.0), sw.m_colors.m_brOnFill.GetColor());
    EXPECT_EQ(CZaraColor(g_globalData.m_clrBarShadow, 1.0), sw.m_colors.m_brBodyOutline.GetColor());
    // Once the colours follow the look, a brush set by hand lasts only until the next change.
    sw.m_colors.m_brOnFill = SolidBrush(0x123456);
    sw.OnChangeVisualManager();
    EXPECT_EQ(CZaraColor(g_globalData.m_clrHilite, 1.0), sw.m_colors.m_brOnFill.GetColor());
    EXPECT_TRUE(sw.m_colors.IsFollowVisualManager());

    CZaraSwitchImpl copy;
    sw.m_nStyle = 3;
    sw.m_strLabelOff = L"Aus";
    // The copy takes over the follow flag along with style and label, so it too will react to
    // later changes of look.
    copy.CopyFrom(sw);
    EXPECT_EQ(3, copy.m_nStyle);
    EXPECT_EQ(CString(L"Aus"), copy.m_strLabelOff);
    EXPECT_TRUE(copy.m_colors.IsFollowVisualManager());
}

TEST(SwitchTest, ADisabledSwitchKeepsItsFocusRectangleAtFullStrength)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP, CRect(0, 0, 100, 40), NULL, 0));
    CZaraSwitchCtrl ctrl;
    ASSERT_TRUE(ctrl.Create(CRect(0, 0, 60, 20), &host, 1));
    // Sent directly, so the control sees the focus message without the host having to be shown or
    // activated.
    ctrl.SendMessage(WM_SETFOCUS, 0, 0);
    ASSERT_TRUE(ctrl.HasFocus());
    CZaraSwitchImpl& sw = ctrl.GetSwitch();
    sw.SetRect(CZaraRect(0, 0, 60, 20));
    sw.m_bShowFocus = TRUE;
    sw.m_nStyle = CZaraSwitchImpl::StyleRect;
    // The focus rectangle lies 0.1 inside the switch, which tells it apart from the body's
    // rectangle among the recorded calls.
    const CZaraRect rectFocus(0.1, 0.1, 59.9, 19.9);

    const struct {
        BOOL bEnabled;
        double dblBodyOpacity;
    } cases[] = {{TRUE, 1.0}, {FALSE, 0.4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bEnabled);
        sw.SetEnabled(c.bEnabled);
        // A new recorder for each case keeps the calls of the enabled drawing out of the disabled
        // one.
        RecordingGraphicsManager gm;
        sw.OnDraw(&gm, sw.GetRect(), 1);
        sw.OnDraw(&gm, sw.GetRect(), 2);
        // Both pointers refer to entries of gm.calls, so they are valid only while gm lives and
        // records nothing more.
        const RecordedCall* pFocus = NULL;
        const RecordedCall* pOffFill = NULL;
        for (const RecordedCall& call : gm.calls) {
            if (call.op == "DrawRectangle" && call.rect == rectFocus)
                pFocus = &call;
            // Accepts any call whose name begins with Fill and uses the colour to pick the body.
            // The dimmed body still matches, since a brush keeps its opacity apart from its
            // colour.
            if (call.op.find("Fill") == 0 && call.brush.GetColor() == sw.m_colors.m_brOffFill.GetColor())
                pOffFill = &call;
        }
        ASSERT_NE(nullptr, pFocus);
        EXPECT_TRUE(pFocus->brush.GetColor() == sw.m_colors.m_brFocus.GetColor());
        EXPECT_EQ(1.0, pFocus->brush.GetOpacity()) << "the focus rectangle never dims";
        ASSERT_NE(nullptr, pOffFill);
        EXPECT_NEAR(c.dblBodyOpacity, pOffFill->brush.GetOpacity(), 1e-12);
    }
    // The child window goes before its parent.
    ctrl.DestroyWindow();
    host.DestroyWindow();
}

TEST(SwitchTest, TheHostingControlHostsASwitch)
{
    CZaraSwitchCtrl ctrl;
    EXPECT_EQ(&ctrl.GetSwitch(), ctrl.GetVisualObject());
    EXPECT_FALSE(ctrl.HasFocus());
    // Creation by runtime class needs no window; the caller owns the object and deletes it.
    CObject* pMade = RUNTIME_CLASS(CZaraSwitchCtrl)->CreateObject();
    ASSERT_NE(nullptr, pMade);
    EXPECT_TRUE(pMade->IsKindOf(RUNTIME_CLASS(CZaraVisualCtrl)));
    delete pMade;
}

}  // namespace
