// Visual objects: data values and their animation, rectangles, edit-mode
// handles and hit testing, copies, accessibility answers and exports.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "CZaraAnimationManager.h"
#include "CZaraBaseVisualObject.h"
#include "CZaraGraphicsManager.h"
#include "CZaraVisualContainer.h"
#include "CZaraVisualDataObject.h"

namespace {

// Paints its rectangle in one colour; records what the base calls.
class CTestObject : public CZaraBaseVisualObject {
public:
    explicit CTestObject(CZaraVisualContainer* pParent = NULL) : CZaraBaseVisualObject(pParent) {}

    // The base hands over the rectangle and flags to repaint, and both are ignored here. The fill
    // covers m_rect itself, so what appears follows the rectangle the base has set at the moment
    // of the call.
    void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect&, DWORD) override
    {
        pGM->FillRectangle(m_rect, CZaraBrush(CZaraColor(1.0, 0.0, 0.0)));
        ++m_nDraws;
    }
    void GetDefaultSize(CZaraSize& size) override { size = m_sizeDefault; }
    // The same range is returned for every index. SetValue multiplies it into the animation time,
    // so the initial 0 makes values jump and a test has to set m_dblRange before it can expect an
    // animation.
    double GetValueRange(int) override { return m_dblRange; }
    // Keeps one entry a call, so the length of the list tells how often the base reported a change
    // and the entry tells what the rectangle was before it.
    void OnRectChanged(const CZaraRect& rectPrev) override { m_rectsPrev.push_back(rectPrev); }
    void OnScaleRatioChanged(const CZaraSize& sizeOld) override { m_scalesOld.push_back(sizeOld); }
    // Reads the moving value and not GetValue, which already returns the target while the
    // animation is still running.
    void OnDataAnimationValueChanged(CZaraVisualDataObject* pData) override
    {
        m_animated.push_back(pData->GetCurrentValue());
    }
    void OnDataAnimationFinished(CZaraVisualDataObject*) override { ++m_nFinished; }

    CZaraSize m_sizeDefault;
    double m_dblRange = 0.0;
    int m_nDraws = 0;
    int m_nFinished = 0;
    std::vector<CZaraRect> m_rectsPrev;
    std::vector<CZaraSize> m_scalesOld;
    std::vector<double> m_animated;
};

std::vector<UINT_PTR> g_armed;
// Starts no real timer; it only hands out an id and remembers it. The size is read before the
// push, so the first id after a clear is 500 and the next 501. Time passes only when a test calls
// the timer procedure itself.
UINT_PTR FakeSetTimer(UINT, TIMERPROC)
{
    g_armed.push_back(g_armed.size() + 500);
    return g_armed.back();
}
// A killed id stays in g_armed, so back() still names the timer armed last.
void FakeKillTimer(UINT_PTR) {}

// Collects the keys of the tracker map and drops the rectangles. The map gives its entries in no
// fixed order, so a set is used to make the comparison independent of it.
std::set<UINT> HandleCodes(const CZaraBaseVisualObject& obj)
{
    std::set<UINT> codes;
    POSITION pos = obj.GetTrackers().GetStartPosition();
    while (pos != NULL) {
        UINT code = 0;
        CZaraRect rect;
        // Moves pos on to the next entry and sets it to NULL after the last one, which ends the
        // loop. An empty map starts with NULL and gives an empty set.
        obj.GetTrackers().GetNextAssoc(pos, code, rect);
        codes.insert(code);
    }
    return codes;
}

// Accessibility calls take the child they are about as a VARIANT; VT_I4 with CHILDID_SELF means
// the object itself and not one of its children.
VARIANT Self()
{
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = CHILDID_SELF;
    return v;
}

TEST(VisualObjectTest, ValuesAreStoredAtOnceWithoutAnimationOrRange)
{
    CTestObject obj;
    EXPECT_EQ(0.0, obj.GetValue(0)) << "no data objects";
    // The refused NULL takes no slot: the next object added still gets index 0.
    EXPECT_EQ(-1, obj.AddData(NULL));
    ASSERT_EQ(0, obj.AddData(new CZaraVisualDataObject(1.0)));
    EXPECT_EQ(&obj, obj.GetData(0)->GetOwner());

    // Adding data may have marked the object, so the flag is cleared to make the check below
    // depend on the two refused SetValue calls alone.
    obj.SetDirty(FALSE);
    EXPECT_FALSE(obj.SetValue(5.0, 1)) << "index equal to the count";
    EXPECT_FALSE(obj.SetValue(5.0, -1));
    EXPECT_FALSE(obj.IsDirty()) << "a refused value changes nothing";
    EXPECT_EQ(1.0, obj.GetValue(0));

    // The base's range is 0: no animation whatever the time.
    EXPECT_TRUE(obj.SetValue(7.0, 0, 500));
    EXPECT_TRUE(obj.IsDirty());
    EXPECT_EQ(7.0, obj.GetValue(0));
    EXPECT_FALSE(obj.GetData(0)->IsAnimating());

    // With a range in place, the time of 0 passed below is the one thing left that keeps the value
    // from animating.
    obj.m_dblRange = 100.0;
    EXPECT_TRUE(obj.SetValue(8.0, 0, 0));
    EXPECT_FALSE(obj.GetData(0)->IsAnimating());
    EXPECT_EQ(8.0, obj.GetValue(0));
}

TEST(VisualObjectTest, AnimatedValueMovesTheCurrentValueAndTellsTheOwner)
{
    // The list is shared by the whole program, so ids from earlier use are dropped before this
    // test relies on back().
    g_armed.clear();
    CZaraAnimationManager::SetTimerFunctions(FakeSetTimer, FakeKillTimer);
    CZaraAnimationManager::SetAvailability(0);
    {
        // The object lives in a block of its own so that it and its animation are gone before the
        // real timer functions are put back below.
        CTestObject obj;
        obj.AddData(new CZaraVisualDataObject(0.0));
        obj.m_dblRange = 10.0;
        // With this transition the steps are even: from 0 to 3 in three ticks gives 1, 2 and 3.
        obj.SetTransitionType(0);
        // 300 units x 0.0001 x range 10 = 0.3 s: three steps.
        ASSERT_TRUE(obj.SetValue(3.0, 0, 300));
        EXPECT_EQ(3.0, obj.GetValue(0)) << "the stored value is the target at once";
        CZaraVisualDataObject* pData = obj.GetData(0);
        ASSERT_TRUE(pData->IsAnimating());
        // Each call plays one timer tick by hand, with the id the fake handed out last. The 0.3 s
        // are used up after three of them, so each tick stands for 0.1 s.
        for (int i = 0; i < 3; ++i)
            CZaraAnimationManager::AnimationTimerProc(NULL, WM_TIMER, g_armed.back(), 0);
        // Stops the test on a wrong count, since the lines below index the list.
        ASSERT_EQ(3u, obj.m_animated.size());
        EXPECT_NEAR(1.0, obj.m_animated[0], 1e-9);
        EXPECT_NEAR(2.0, obj.m_animated[1], 1e-9);
        // Compared exactly, while the two steps before it have a tolerance: the last step has to
        // land on the target itself and not on a sum that carries rounding errors.
        EXPECT_EQ(3.0, obj.m_animated[2]);
        EXPECT_EQ(1, obj.m_nFinished);
        EXPECT_FALSE(pData->IsAnimating());
    }
    // Timer functions and availability are static state of the manager, so they are put back for
    // the tests that run afterwards.
    CZaraAnimationManager::SetTimerFunctions(NULL, NULL);
    CZaraAnimationManager::SetAvailability(-1);
}

TEST(VisualObjectTest, SetRectMarksDirtyAndResetsTheUnscaledRect)
{
    CTestObject obj;
    const CZaraRect r1(10, 20, 110, 70);
    obj.SetDirty(FALSE);
    obj.SetRect(r1);
    EXPECT_TRUE(obj.IsDirty());
    ASSERT_EQ(1u, obj.m_rectsPrev.size());
    // The callback gets the rectangle before the change, which is the empty one for a new object.
    EXPECT_TRUE(obj.m_rectsPrev[0] == CZaraRect());

    obj.SetDirty(FALSE);
    obj.SetRect(r1);
    EXPECT_FALSE(obj.IsDirty()) << "the same rectangle is no change";
    EXPECT_EQ(1u, obj.m_rectsPrev.size());

    EXPECT_FALSE(obj.RestoreUnscaledRect()) << "none saved";
    obj.SetScaleRatio(CZaraSize(2.0, 2.0));
    // Setting the same ratio again is no change, so one call is recorded for the two, and it
    // carries the initial ratio of 1 x 1.
    obj.SetScaleRatio(CZaraSize(2.0, 2.0));
    ASSERT_EQ(1u, obj.m_scalesOld.size());
    EXPECT_TRUE(obj.m_scalesOld[0] == CZaraSize(1.0, 1.0));
}

TEST(VisualObjectTest, HandlesFollowTheEditFlags)
{
    CZaraVisualContainer container;
    // The parent passed to the constructor takes the object in without a call to Add and destroys
    // it later, so the test has no delete for it.
    CTestObject* pObj = new CTestObject(&container);
    EXPECT_EQ(&container, pObj->GetParentContainer());
    const CZaraRect rect(0, 0, 100, 50);
    pObj->SetRect(rect);

    pObj->SetSelected(TRUE);
    EXPECT_FALSE(pObj->IsSelected()) << "outside edit mode nothing is selected";
    EXPECT_EQ(0, pObj->GetTrackers().GetCount());

    container.SetEditMode(TRUE);
    struct Case {
        DWORD flags;
        std::set<UINT> codes;
    };
    // The codes are the Windows hit-test codes, from 10 for HTLEFT to 17 for HTBOTTOMRIGHT. Flags
    // take handles away: the second case leaves right, bottom and bottom right, the third left,
    // top and top left. The last leaves none, yet the object still counts as selected.
    const Case cases[] = {
        {0, {10, 11, 12, 13, 14, 15, 16, 17}},
        {0x020 | 0x080, {11, 15, 17}},
        {0x040 | 0x100, {10, 12, 13}},
        {0x002, {}},
    };
    for (const Case& c : cases) {
        pObj->SetEditFlags(c.flags);
        // Selecting again after each change of the flags makes the check independent of whether
        // SetEditFlags rebuilds the handles by itself.
        pObj->SetSelected(TRUE);
        EXPECT_TRUE(pObj->IsSelected());
        EXPECT_EQ(c.codes, HandleCodes(*pObj)) << c.flags;
        EXPECT_TRUE(pObj->GetTrackerRect() == rect);
    }

    // Handles are 8 x 8 around their point and follow SetRect.
    pObj->SetEditFlags(0);
    pObj->SetRect(CZaraRect(10, 10, 60, 40));
    CZaraRect handle;
    ASSERT_TRUE(pObj->GetTrackers().Lookup(HTBOTTOMRIGHT, handle));
    // The corner is at (60, 40), and 4 units to each side of it give 56 to 64 and 36 to 44.
    EXPECT_TRUE(handle == CZaraRect(56, 36, 64, 44));

    // Smaller than the default size: no handles, the old tracker rectangle stays.
    pObj->m_sizeDefault = CZaraSize(80, 80);
    // A width of 70 is below the default 80 while the height of 90 is enough: one short side
    // already removes the handles.
    pObj->SetRect(CZaraRect(0, 0, 70, 90));
    EXPECT_EQ(0, pObj->GetTrackers().GetCount());
    EXPECT_TRUE(pObj->GetTrackerRect() == CZaraRect(10, 10, 60, 40));

    pObj->SetSelected(FALSE);
    EXPECT_FALSE(pObj->IsSelected());
    EXPECT_TRUE(pObj->GetTrackerRect().IsRectEmpty());
}

TEST(VisualObjectTest, HitTestAnswersHandlesMoveAndScroll)
{
    CZaraVisualContainer container;
    CTestObject* pObj = new CTestObject(&container);
    pObj->SetRect(CZaraRect(100, 100, 200, 150));

    EXPECT_EQ(HTCLIENT, pObj->HitTest(CZaraPoint(150, 120))) << "not in edit mode";
    // The right and bottom edges count as inside, unlike with PtInRect of Windows, which leaves
    // them out.
    EXPECT_EQ(HTCLIENT, pObj->HitTest(CZaraPoint(200, 150))) << "borders inside";
    EXPECT_EQ(HTNOWHERE, pObj->HitTest(CZaraPoint(201, 120)));

    container.SetEditMode(TRUE);
    // HTCAPTION is the code by which Windows lets a window be moved, and here it marks a spot
    // where the object can be dragged. With EDIT_NO_MOVE the same point is plain client area
    // again.
    EXPECT_EQ(HTCAPTION, pObj->HitTest(CZaraPoint(150, 120)));
    pObj->SetEditFlags(CZaraBaseVisualObject::EDIT_NO_MOVE);
    EXPECT_EQ(HTCLIENT, pObj->HitTest(CZaraPoint(150, 120)));
    pObj->SetEditFlags(0);

    pObj->SetSelected(TRUE);
    // The handle around (100, 100) reaches from 96 to 104, so a point outside the rectangle still
    // hits it. The one on the right edge is centred on (200, 125) and ends at 204.
    EXPECT_EQ(HTTOPLEFT, pObj->HitTest(CZaraPoint(97, 97))) << "a handle outside the rectangle";
    EXPECT_EQ(HTRIGHT, pObj->HitTest(CZaraPoint(203, 125)));

    // The scroll offset moves the object and its handles.
    pObj->SetScrollOffset(CZaraPoint(50, 0));
    // With an offset of 50 the object shows from 50 to 150, and its right handle ends at 154, so
    // 160 misses both.
    EXPECT_EQ(HTNOWHERE, pObj->HitTest(CZaraPoint(160, 120)));
    EXPECT_EQ(HTCAPTION, pObj->HitTest(CZaraPoint(60, 120)));
    EXPECT_EQ(HTTOPLEFT, pObj->HitTest(CZaraPoint(50, 100)));

    // A flipped rectangle is hit-tested normalised.
    CTestObject flipped;
    flipped.SetRect(CZaraRect(50, 50, 0, 0));
    EXPECT_EQ(HTCLIENT, flipped.HitTest(CZaraPoint(25, 25)));
}

TEST(VisualObjectTest, CopyTakesDataAndSettingsButNotIdentity)
{
    CTestObject src;
    src.SetID(7);
    src.SetName(_T("gauge"));
    src.SetInteractive(TRUE);
    src.SetEditFlags(0x44);
    src.SetRect(CZaraRect(1, 2, 3, 4));
    src.AddData(new CZaraVisualDataObject(2.5));
    src.AddData(new CZaraVisualDataObject(-1.0));

    CTestObject dst;
    // An item that is there before the copy shows that CopyFrom replaces the data and does not
    // append to it: the count becomes 2 and not 3.
    dst.AddData(new CZaraVisualDataObject(9.0));
    dst.CopyFrom(src);
    EXPECT_EQ(7, dst.GetID());
    // The ID travels with the copy, but the name stays behind.
    EXPECT_TRUE(dst.GetName().IsEmpty());
    EXPECT_TRUE(dst.IsInteractive());
    EXPECT_EQ(0x44u, dst.GetEditFlags());
    EXPECT_TRUE(dst.GetRect() == src.GetRect());
    ASSERT_EQ(2, dst.GetDataCount());
    EXPECT_EQ(2.5, dst.GetValue(0));
    EXPECT_EQ(-1.0, dst.GetValue(1));
    EXPECT_EQ(&dst, dst.GetData(0)->GetOwner());
    // The items are cloned and belong to the new object, so the two objects share no data and each
    // can go without harming the other.
    EXPECT_NE(src.GetData(0), dst.GetData(0));

    // Copying onto itself keeps the data.
    dst.CopyFrom(dst);
    ASSERT_EQ(2, dst.GetDataCount());
    EXPECT_EQ(2.5, dst.GetValue(0));
}

TEST(VisualObjectTest, AccessibilityAnswers)
{
    CTestObject obj;
    obj.SetName(_T("Pressure"));
    BSTR bstr = NULL;
    ASSERT_EQ(S_OK, obj.get_accName(Self(), &bstr));
    EXPECT_STREQ(L"Pressure", bstr);
    ::SysFreeString(bstr);

    EXPECT_EQ(S_FALSE, obj.get_accValue(Self(), &bstr)) << "no data";
    obj.AddData(new CZaraVisualDataObject(0.0));
    // A value of 0 is answered like a missing one, so a caller cannot tell the two apart by this
    // call.
    EXPECT_EQ(S_FALSE, obj.get_accValue(Self(), &bstr)) << "a value of 0";
    obj.SetValue(2.5, 0, 0);
    ASSERT_EQ(S_OK, obj.get_accValue(Self(), &bstr));
    EXPECT_STREQ(L"2.500000", bstr);
    ::SysFreeString(bstr);

    VARIANT var;
    ASSERT_EQ(S_OK, obj.get_accRole(Self(), &var));
    EXPECT_EQ(ROLE_SYSTEM_PANE, var.lVal);
    ASSERT_EQ(S_OK, obj.get_accState(Self(), &var));
    EXPECT_EQ(0x300040, var.lVal);
    EXPECT_EQ(S_FALSE, obj.get_accDefaultAction(Self(), &bstr));

    obj.SetInteractive(TRUE);
    ASSERT_EQ(S_OK, obj.get_accRole(Self(), &var));
    EXPECT_EQ(ROLE_SYSTEM_PUSHBUTTON, var.lVal);
    ASSERT_EQ(S_OK, obj.get_accDefaultAction(Self(), &bstr));
    EXPECT_STREQ(L"Open", bstr);
    ::SysFreeString(bstr);

    // Child ids other than the object itself get S_FALSE and no name, whereas a missing output
    // pointer is an error of the caller and gets E_INVALIDARG.
    VARIANT child;
    child.vt = VT_I4;
    child.lVal = 3;
    EXPECT_EQ(S_FALSE, obj.get_accName(child, &bstr));
    EXPECT_EQ(E_INVALIDARG, obj.get_accName(Self(), NULL));
    long l = 0, t = 0, w = 0, h = 0;
    EXPECT_EQ(S_FALSE, obj.accLocation(&l, &t, &w, &h, Self())) << "no owner window";
}

TEST(VisualObjectTest, RenderToBitmapDrawsAtTheOriginOnWhite)
{
    std::unique_ptr<CZaraGraphicsManager> pGM(CZaraGraphicsManager::CreateInstance(CZaraGraphicsManager::TYPE_GDI));
    ASSERT_TRUE(pGM != nullptr);

    // Draws only its left half red: the right half stays the white background.
    class CHalf : public CTestObject {
    public:
        void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect&, DWORD) override
        {
            CZaraRect r = m_rect;
            // For the bitmap the object is moved to the origin, so the middle is (0 + 40) / 2 =
            // 20. That puts column 5 in the red half and column 35 in the white one.
            r.right = (r.left + r.right) / 2;
            pGM->FillRectangle(r, CZaraBrush(CZaraColor(1.0, 0.0, 0.0)));
        }
    } obj;
    const CZaraRect rect(300, 200, 340, 220);
    obj.SetRect(rect);
    // Turned on beforehand so that the check after rendering shows the setting survives it.
    obj.EnableImageCache(TRUE);

    EXPECT_EQ(NULL, obj.RenderToBitmap(NULL));
    EXPECT_FALSE(obj.ExportToFile(_T("x.png"), NULL));
    EXPECT_FALSE(obj.CopyToClipboard(NULL));

    HBITMAP hbmp = obj.RenderToBitmap(pGM.get());
    ASSERT_TRUE(hbmp != NULL);
    DIBSECTION ds = {};
    ASSERT_TRUE(::GetObject(hbmp, sizeof(ds), &ds) != 0);
    EXPECT_EQ(40, ds.dsBm.bmWidth);
    EXPECT_EQ(20, ds.dsBm.bmHeight);
    const DWORD* pBits = static_cast<const DWORD*>(ds.dsBm.bmBits);
    // bmWidthBytes counts bytes and the pixels are DWORDs, so it is divided by 4 before it can
    // step from row to row: 160 / 4 = 40.
    const int stride = ds.dsBm.bmWidthBytes / 4;
    // The top byte is checked as well, because GDI fills leave the alpha of a 32-bit bitmap at 0
    // and it has to be set afterwards for the image to be opaque.
    EXPECT_EQ(0xFFFF0000u, pBits[10 * stride + 5]) << "red, opaque";
    EXPECT_EQ(0xFFFFFFFFu, pBits[10 * stride + 35]) << "white, opaque";
    EXPECT_TRUE(obj.GetRect() == rect) << "the rectangle is restored";
    EXPECT_TRUE(obj.IsImageCache());

    // Written as PNG whatever the case of the extension.
    TCHAR szDir[MAX_PATH];
    ::GetTempPath(MAX_PATH, szDir);
    const CString strPng = CString(szDir) + _T("visual_object_test.PnG");
    ::DeleteFile(strPng);
    ASSERT_TRUE(CZaraBaseVisualObject::SaveBitmapToFile(hbmp, strPng));
    CFile file;
    ASSERT_TRUE(file.Open(strPng, CFile::modeRead));
    BYTE sig[4] = {};
    file.Read(sig, 4);
    file.Close();
    // A PNG file starts with the byte 0x89 and the letters PNG, a BMP file with BM. The first
    // bytes therefore show the real format, whatever the file is called.
    EXPECT_EQ(0x89, sig[0]);
    EXPECT_EQ('P', sig[1]);
    ::DeleteFile(strPng);

    const CString strBmp = CString(szDir) + _T("visual_object_test.bmp");
    ::DeleteFile(strBmp);
    ASSERT_TRUE(CZaraBaseVisualObject::SaveBitmapToFile(hbmp, strBmp));
    ASSERT_TRUE(file.Open(strBmp, CFile::modeRead));
    file.Read(sig, 2);
    file.Close();
    EXPECT_EQ('B', sig[0]);
    EXPECT_EQ('M', sig[1]);
    ::DeleteFile(strBmp);
    EXPECT_FALSE(CZaraBaseVisualObject::SaveBitmapToFile(NULL, strBmp));
    ::DeleteObject(hbmp);
}

TEST(VisualObjectTest, ContainerOwnsOnlyAutoDestroyObjects)
{
    // Static because a member function of a local class cannot use the automatic variables of the
    // function around it.
    static int s_nGone = 0;
    class CCounted : public CTestObject {
    public:
        using CTestObject::CTestObject;
        ~CCounted() override { ++s_nGone; }
    };
    s_nGone = 0;
    // Declared outside the block so that it outlives the container and can be looked at after the
    // container is gone.
    CCounted kept;
    {
        CZaraVisualContainer container;
        new CCounted(&container);
        ASSERT_TRUE(container.Add(&kept, FALSE));
        EXPECT_TRUE(container.Add(&kept, FALSE)) << "already in: keeps its place";
        EXPECT_EQ(2, container.GetCount());
        EXPECT_EQ(1, container.IndexOf(&kept));
        EXPECT_FALSE(container.InsertAt(&kept, 5, FALSE));
    }
    // Just the object made with new was destroyed by the container; kept is counted later, at the
    // end of the test.
    EXPECT_EQ(1, s_nGone);
    // The container detaches what it does not own, so the survivor is not left with a pointer to a
    // destroyed parent.
    EXPECT_EQ(NULL, kept.GetParentContainer());
}

}  // namespace
