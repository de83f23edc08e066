// The rebar state of a frame finds the library's rebar class.

#include "DockingTestSupport.h"

#include "CZaraReBar.h"
#include "RegistryScratchKey.h"
#include "ZaraRebarState.h"

#include <commctrl.h>

namespace {

const UINT kRebarId = 0xE820;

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
    REBARBANDINFOW band = {};
    band.cbSize = REBARBANDINFOW_V6_SIZE;
    band.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_ID | RBBIM_SIZE;
    band.hwndChild = hChild;
    band.cxMinChild = 50;
    band.cyMinChild = 20;
    band.cx = 100;
    band.wID = 1;
    ASSERT_TRUE(::SendMessageW(hRebar, RB_INSERTBANDW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band)));

    CZaraReBar rebar;
    ASSERT_TRUE(rebar.Attach(hRebar));
    rebar.SetLocked(TRUE);
    ASSERT_TRUE(zara::SaveRebarState(strPath, &host));
    CString strKey;
    strKey.Format(L"DIZRebar-%u", kRebarId);
    EXPECT_TRUE(RegistryScratchKey::KeyExists(key.Sub(strKey)));

    rebar.SetLocked(FALSE);
    ASSERT_TRUE(zara::LoadRebarState(strPath, &host));
    EXPECT_TRUE(rebar.IsLocked());
    ::DestroyWindow(rebar.Detach());
}

}  // namespace
