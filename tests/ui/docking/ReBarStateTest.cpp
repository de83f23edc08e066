// The rebar state of a frame finds the library's rebar class.

#include "DockingTestSupport.h"

#include "CZaraReBar.h"
#include "RegistryScratchKey.h"
#include "ZaraRebarState.h"

#include <commctrl.h>

#include <vector>

namespace {

// Builds real rebar windows under a test host, fills their bands with child windows and checks
// what the rebar class makes of them. One test attaches a CZaraReBar to a plain rebar control,
// saves its locked flag through the host window, changes the flag and loads it back. The other
// test creates the rebar through the object itself and reads its list of control bars, unfiltered
// and by runtime class. Both register the rebar window class first, as no rebar can be created
// before that, and both append their bands through InsertBand.
const UINT kRebarId = 0xE820;

// The index -1 appends, so bands stand in the order of the calls. ASSERT_TRUE returns from this
// helper only: after a failed insert the calling test goes on.
void InsertBand(HWND hRebar, HWND hChild, UINT nID)
{
    REBARBANDINFOW band = {};
    // This size leaves out the fields added for Windows Vista, which an older common controls
    // library would refuse by the size.
    band.cbSize = REBARBANDINFOW_V6_SIZE;
    band.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_ID | RBBIM_SIZE;
    band.hwndChild = hChild;
    band.cxMinChild = 40;
    band.cyMinChild = 20;
    band.cx = 80;
    band.wID = nID;
    ASSERT_TRUE(::SendMessageW(hRebar, RB_INSERTBANDW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band)));
}

TEST(ReBarStateTest, SaveAndLoadFindTheRebarAndItsLockedFlag)
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_COOL_CLASSES};
    ::InitCommonControlsEx(&icc);
    RegistryScratchKey key;
    const CString strPath = key.Path() + L"\\";
    TestHostWnd host;
    HWND hRebar = ::CreateWindowExW(0, REBARCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 400, 30,
                                    host.GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kRebarId)),
                                    nullptr, nullptr);
    ASSERT_NE(nullptr, hRebar);
    HWND hChild = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, hRebar,
                                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(300)), nullptr, nullptr);
    InsertBand(hRebar, hChild, 1);

    CZaraReBar rebar;
    // The window comes from the plain API, so only this call ties the handle to a CZaraReBar
    // object that a lookup by handle can return.
    ASSERT_TRUE(rebar.Attach(hRebar));
    rebar.SetLocked(TRUE);
    ASSERT_TRUE(zara::SaveRebarState(strPath, &host));
    CString strKey;
    // The id is written in decimal: 0xE820 gives DIZRebar-59424.
    strKey.Format(L"DIZRebar-%u", kRebarId);
    EXPECT_TRUE(RegistryScratchKey::KeyExists(key.Sub(strKey)));

    // Cleared before loading, so that TRUE afterwards can only come from the stored state.
    rebar.SetLocked(FALSE);
    ASSERT_TRUE(zara::LoadRebarState(strPath, &host));
    EXPECT_TRUE(rebar.IsLocked());
    ::DestroyWindow(rebar.Detach());
}

// Bars in rebar bands: the list follows the bands, skips windows that are
// no library bar, and a class filter takes that class only.
class CBandBar : public CZaraControlBar {
    DECLARE_DYNAMIC(CBandBar)
};
IMPLEMENT_DYNAMIC(CBandBar, CZaraControlBar)

class CDerivedBandBar : public CBandBar {
    DECLARE_DYNAMIC(CDerivedBandBar)
};
IMPLEMENT_DYNAMIC(CDerivedBandBar, CBandBar)

TEST(ReBarStateTest, TheBarsOfTheBandsAreListedInBandOrder)
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_COOL_CLASSES};
    ::InitCommonControlsEx(&icc);
    TestHostWnd host;
    CZaraReBar rebar;
    ASSERT_TRUE(rebar.CWnd::CreateEx(0, REBARCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 30), &host,
                                     kRebarId));
    const CString strClass = AfxRegisterWndClass(0);
    CBandBar first;
    CDerivedBandBar second;
    ASSERT_TRUE(first.CreateEx(0, strClass, WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 20), &rebar, 301));
    ASSERT_TRUE(second.CreateEx(0, strClass, WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 20), &rebar, 302));
    HWND hStatic = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 40, 20, rebar.GetSafeHwnd(),
                                     reinterpret_cast<HMENU>(static_cast<UINT_PTR>(303)), nullptr, nullptr);
    // The second bar goes in ahead of the first, against creation order and control ids, so the
    // expected lists can only follow the bands.
    InsertBand(rebar.GetSafeHwnd(), second.GetSafeHwnd(), 1);
    InsertBand(rebar.GetSafeHwnd(), hStatic, 2);
    InsertBand(rebar.GetSafeHwnd(), first.GetSafeHwnd(), 3);

    auto listed = [&rebar](CRuntimeClass* pFilter) {
        CObList lst;
        lst.AddTail(&rebar);  // the list is added to, not emptied
        rebar.GetControlBarList(lst, pFilter);
        std::vector<CObject*> v;
        for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;)
            v.push_back(lst.GetNext(pos));
        return v;
    };
    EXPECT_EQ((std::vector<CObject*>{&rebar, &second, &first}), listed(nullptr));
    // The second bar is a CBandBar by inheritance and is still left out, so the filter compares
    // the exact class and not the kind.
    EXPECT_EQ((std::vector<CObject*>{&rebar, &first}), listed(RUNTIME_CLASS(CBandBar)));
    EXPECT_EQ((std::vector<CObject*>{&rebar, &second}), listed(RUNTIME_CLASS(CDerivedBandBar)));
    rebar.DestroyWindow();
}

}  // namespace
