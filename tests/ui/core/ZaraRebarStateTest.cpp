#include "CZaraGlobalData.h"
#include "RegistryScratchKey.h"
#include "ZaraRebarState.h"

#include <afxwin.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Stand-ins for the docking layer's rebar and docking bar classes.
class CTestReBar : public CWnd {
    DECLARE_DYNAMIC(CTestReBar)
public:
    BOOL m_bLocked = FALSE;
};
IMPLEMENT_DYNAMIC(CTestReBar, CWnd)

class CTestDockingBar : public CWnd {
    DECLARE_DYNAMIC(CTestDockingBar)
public:
    BOOL m_bRecordedVisible = FALSE;
};
IMPLEMENT_DYNAMIC(CTestDockingBar, CWnd)

BOOL* LockedFlag(CWnd* pRebar)
{
    // The cast is unchecked and relies on pRebar being of the class given in pRebarClass.
    return &static_cast<CTestReBar*>(pRebar)->m_bLocked;
}

void MarkBarVisible(CWnd* pChild)
{
    // Gives null for a child that is not a CTestDockingBar, so plain children are passed over.
    if (CTestDockingBar* pBar = DYNAMIC_DOWNCAST(CTestDockingBar, pChild))
        pBar->m_bRecordedVisible = TRUE;
}

// Becomes part of the key name in decimal: DIZRebar-59424.
const UINT kRebarId = 0xE820;

// Describes a band both ways: what MakeRebar inserts and what Layout reads back.
struct Band {
    UINT childId;
    UINT minWidth;
    UINT ideal;
    UINT style;
};

class RebarStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registers the rebar window class; without it MakeRebar could not create the control.
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_COOL_CLASSES};
        ::InitCommonControlsEx(&icc);
        zara::RebarStateHooks hooks;
        hooks.pRebarClass = RUNTIME_CLASS(CTestReBar);
        hooks.pfnLockedFlag = LockedFlag;
        hooks.pfnMarkBarVisible = MarkBarVisible;
        zara::SetRebarStateHooks(hooks);

        HWND hFrame = ::CreateWindowExW(0, L"STATIC", L"frame", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600,
                                        nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, hFrame);
        ASSERT_TRUE(m_frame.Attach(hFrame));
    }
    void TearDown() override
    {
        // The rebar goes before the frame, whose destruction would take the child windows along
        // while m_rebar and m_dockingBar still held their handles.
        DestroyRebar();
        HWND hFrame = m_frame.Detach();
        ::DestroyWindow(hFrame);
        // Leaves no pointers to this file's functions behind for other tests.
        zara::SetRebarStateHooks(zara::RebarStateHooks());
    }

    // A rebar in the frame with a band per entry, each holding a child
    // window of that control id (the first id a docking bar).
    void MakeRebar(const std::vector<Band>& bands)
    {
        // A second call replaces the rebar, which is how the tests play the next program start.
        // The m_rebar object itself stays, and m_bLocked with it, so tests set that flag
        // themselves.
        DestroyRebar();
        HWND hRebar = ::CreateWindowExW(0, REBARCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | RBS_VARHEIGHT, 0, 0,
                                        800, 40, m_frame.GetSafeHwnd(),
                                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kRebarId)), nullptr,
                                        nullptr);
        ASSERT_NE(nullptr, hRebar);
        // Attach enters this object in MFC's handle map, so a lookup by handle finds a CTestReBar
        // and not a temporary CWnd.
        ASSERT_TRUE(m_rebar.Attach(hRebar));
        for (const Band& b : bands) {
            HWND hChild = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, hRebar,
                                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(b.childId)), nullptr,
                                            nullptr);
            ASSERT_NE(nullptr, hChild);
            if (b.childId == kDockingBarId) {
                ASSERT_TRUE(m_dockingBar.Attach(hChild));
            }
            REBARBANDINFOW info = {};
            info.cbSize = REBARBANDINFOW_V6_SIZE;
            info.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_IDEALSIZE | RBBIM_STYLE | RBBIM_ID | RBBIM_SIZE;
            info.hwndChild = hChild;
            info.cxMinChild = b.minWidth;
            info.cyMinChild = 20;
            info.cxIdeal = b.ideal;
            info.cx = b.ideal;
            info.fStyle = b.style;
            // Differs from the child id, so the two cannot be mixed up unnoticed: child 201 sits
            // in band 1201.
            info.wID = b.childId + 1000;
            // Index -1 appends, so the bands stand in the order of the vector.
            ASSERT_TRUE(::SendMessageW(hRebar, RB_INSERTBANDW, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(&info)));
        }
    }
    void DestroyRebar()
    {
        // Detached first because its window dies with the rebar, and the next Attach needs an
        // object without a handle.
        if (m_dockingBar.GetSafeHwnd() != nullptr)
            m_dockingBar.Detach();
        if (m_rebar.GetSafeHwnd() != nullptr)
            ::DestroyWindow(m_rebar.Detach());
        m_dockingBar.m_bRecordedVisible = FALSE;
    }
    // Child id, minimum width and ideal width of each band, in band order.
    std::vector<Band> Layout()
    {
        std::vector<Band> bands;
        HWND hRebar = m_rebar.GetSafeHwnd();
        UINT n = static_cast<UINT>(::SendMessageW(hRebar, RB_GETBANDCOUNT, 0, 0));
        for (UINT i = 0; i < n; ++i) {
            REBARBANDINFOW info = {};
            info.cbSize = REBARBANDINFOW_V6_SIZE;
            info.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_IDEALSIZE | RBBIM_STYLE;
            ::SendMessageW(hRebar, RB_GETBANDINFOW, i, reinterpret_cast<LPARAM>(&info));
            // A band is known by its child's control id, the same id that "IDs" stores.
            bands.push_back({static_cast<UINT>(::GetDlgCtrlID(info.hwndChild)), info.cxMinChild, info.cxIdeal,
                             info.fStyle});
        }
        return bands;
    }
    // The trailing backslash lets the rebar's key name be appended directly.
    CString Path() const { return m_key.Path() + L"\\"; }
    CString RebarKey() const
    {
        CString str;
        str.Format(L"DIZRebar-%u", kRebarId);
        return str;
    }
    Bytes Raw(LPCTSTR lpszName, DWORD* pType = nullptr)
    {
        Bytes bytes;
        // A missing value fails the test but still returns, with empty bytes; check the size
        // before calling Field, which does no range check.
        EXPECT_TRUE(m_key.GetRaw(lpszName, bytes, pType, RebarKey())) << CStringA(lpszName).GetString();
        return bytes;
    }
    static UINT Field(const Bytes& bytes, size_t nRecord, size_t nField)
    {
        // Fields are four bytes, low byte first: field 17 of record 2 starts at 200 + 68 = 268.
        size_t i = nRecord * 100 + nField * 4;
        // The top byte is widened to UINT first, as 0x80 or more shifted by 24 would run into the
        // sign bit of an int.
        return bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16) | (static_cast<UINT>(bytes[i + 3]) << 24);
    }

    static constexpr UINT kDockingBarId = 201;
    RegistryScratchKey m_key;
    CWnd m_frame;
    CTestReBar m_rebar;
    CTestDockingBar m_dockingBar;
};

TEST_F(RebarStateTest, SavesOneBandInformationRecordPerBand100BytesApart)
{
    // One plain, one fixed-size and one hidden band. The fixed one is inserted with a minimum
    // width of 30 and stored with 34.
    MakeRebar({{kDockingBarId, 40, 120, 0}, {202, 30, 90, RBBS_FIXEDSIZE}, {203, 50, 150, RBBS_HIDDEN}});
    m_rebar.m_bLocked = TRUE;
    ASSERT_TRUE(SaveRebarState(Path(), &m_frame));

    DWORD dwType = 0;
    Bytes records = Raw(L"RBI", &dwType);
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), dwType);
    ASSERT_EQ(300u, records.size());
    Bytes ids = Raw(L"IDs");
    EXPECT_EQ((Bytes{201, 0, 0, 0, 202, 0, 0, 0, 203, 0, 0, 0}), ids);
    EXPECT_EQ((Bytes{1, 0, 0, 0}), Raw(L"Locked", &dwType));
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), dwType);

    // The 32-bit REBARBANDINFO: size, mask (0xB71 less the child), style,
    // ..., child handle (field 8), minimum child width and height (9, 10),
    // band id (13), ideal width (17).
    const UINT kInfoSize = g_globalData.GetComCtlVersion() >= 0x00060001 ? 100u : 80u;
    // Adds up to 0xB61. The header size is among the stored parts although MakeRebar never sets
    // it.
    const UINT kMask = RBBIM_STYLE | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_ID | RBBIM_IDEALSIZE | RBBIM_HEADERSIZE;
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(kInfoSize, Field(records, i, 0)) << i;
        EXPECT_EQ(kMask, Field(records, i, 1)) << i;
        // A window handle means nothing in a later run, so the record holds zero and the child is
        // found through "IDs".
        EXPECT_EQ(0u, Field(records, i, 8)) << i;
        EXPECT_EQ(20u, Field(records, i, 10)) << i;
        EXPECT_EQ(1201u + i, Field(records, i, 13)) << i;
    }
    EXPECT_EQ(40u, Field(records, 0, 9));
    EXPECT_EQ(120u, Field(records, 0, 17));
    // Fixed-size bands get back the room the control keeps for them.
    EXPECT_EQ(34u, Field(records, 1, 9));
    EXPECT_TRUE(Field(records, 2, 2) & RBBS_HIDDEN);
}

TEST_F(RebarStateTest, RestoresRecordsLaidOutAs32BitBandInformation)
{
    // Bands stored in the order 202, 201 with their own minimum and ideal
    // widths, the first one hidden.
    Bytes records(200, 0);
    // The reverse of Field: put(1, 9, 45) writes 45 to byte 136 and zeros to the three after it.
    auto put = [&records](size_t nRecord, size_t nField, UINT uiValue) {
        for (size_t b = 0; b < 4; ++b)
            records[nRecord * 100 + nField * 4 + b] = static_cast<BYTE>(uiValue >> (8 * b));
    };
    // Size and band id are not in the mask, and their fields stay zero in these records.
    const UINT kMask = RBBIM_STYLE | RBBIM_CHILDSIZE | RBBIM_IDEALSIZE;
    // Child id, minimum width, ideal width and style, in stored order.
    const UINT stored[2][4] = {{202, 35, 140, RBBS_HIDDEN}, {kDockingBarId, 45, 110, 0}};
    for (size_t i = 0; i < 2; ++i) {
        put(i, 0, 100);
        put(i, 1, kMask);
        put(i, 2, stored[i][3]);
        put(i, 9, stored[i][1]);
        put(i, 10, 20);
        put(i, 17, stored[i][2]);
    }
    m_key.SetRaw(L"RBI", REG_BINARY, records, RebarKey());
    m_key.SetRaw(L"IDs", REG_BINARY, Bytes{202, 0, 0, 0, kDockingBarId, 0, 0, 0}, RebarKey());

    // Created in the opposite order and 5 wide, so a match below can only come from the stored
    // values.
    MakeRebar({{kDockingBarId, 5, 5, 0}, {202, 5, 5, 0}});
    // No "Locked" value was written, and loading succeeds without it.
    ASSERT_TRUE(LoadRebarState(Path(), &m_frame));
    std::vector<Band> layout = Layout();
    ASSERT_EQ(2u, layout.size());
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(stored[i][0], layout[i].childId) << i;
        EXPECT_EQ(stored[i][1], layout[i].minWidth) << i;
        EXPECT_EQ(stored[i][2], layout[i].ideal) << i;
        EXPECT_EQ(stored[i][3], layout[i].style & RBBS_HIDDEN) << i;
    }
    // The docking bar's record lacks the hidden style, so its bar is marked visible.
    EXPECT_TRUE(m_dockingBar.m_bRecordedVisible);
}

TEST_F(RebarStateTest, RestoresTheStoredOrderSizesAndLock)
{
    MakeRebar({{kDockingBarId, 40, 120, 0}, {202, 30, 90, 0}, {203, 50, 150, RBBS_HIDDEN}});
    m_rebar.m_bLocked = TRUE;
    ASSERT_TRUE(SaveRebarState(Path(), &m_frame));

    // The next start creates the bands in another order and size.
    MakeRebar({{203, 5, 5, 0}, {kDockingBarId, 5, 5, 0}, {202, 5, 5, 0}});
    // Cleared because the flag outlived the first rebar; otherwise the last lock check would pass
    // without any loading.
    m_rebar.m_bLocked = FALSE;
    ASSERT_TRUE(LoadRebarState(Path(), &m_frame));
    std::vector<Band> layout = Layout();
    ASSERT_EQ(3u, layout.size());
    EXPECT_EQ(kDockingBarId, layout[0].childId);
    EXPECT_EQ(202u, layout[1].childId);
    EXPECT_EQ(203u, layout[2].childId);
    EXPECT_EQ(40u, layout[0].minWidth);
    EXPECT_EQ(90u, layout[1].ideal);
    EXPECT_TRUE(layout[2].style & RBBS_HIDDEN);
    EXPECT_TRUE(m_rebar.m_bLocked);
    // The docking bar's band was shown when saved.
    EXPECT_TRUE(m_dockingBar.m_bRecordedVisible);
}

TEST_F(RebarStateTest, StoredLayoutsThatDoNotFitChangeNothing)
{
    MakeRebar({{kDockingBarId, 40, 120, 0}, {202, 30, 90, 0}, {203, 50, 150, 0}});
    m_rebar.m_bLocked = TRUE;
    ASSERT_TRUE(SaveRebarState(Path(), &m_frame));
    // The valid values from which each case below spoils one part.
    Bytes records = Raw(L"RBI");
    Bytes ids = Raw(L"IDs");

    struct Case {
        const char* name;
        Bytes records;
        Bytes ids;
        std::vector<Band> bands;
    };
    // Three ids face four bands; 100 or 132 bytes of records are less than the 300 needed; and 11
    // bytes of ids hold only two whole ones for three bands.
    const std::vector<Case> cases = {
        {"four bands now", records, ids, {{203, 5, 5, 0}, {202, 5, 5, 0}, {kDockingBarId, 5, 5, 0}, {204, 5, 5, 0}}},
        {"records cut short", Bytes(records.begin(), records.begin() + 100), ids,
         {{203, 5, 5, 0}, {202, 5, 5, 0}, {kDockingBarId, 5, 5, 0}}},
        {"records of another layout", Bytes(3 * 44, 0), ids, {{203, 5, 5, 0}, {202, 5, 5, 0}, {kDockingBarId, 5, 5, 0}}},
        {"ids not whole", records, Bytes(ids.begin(), ids.end() - 1), {{203, 5, 5, 0}, {202, 5, 5, 0}, {kDockingBarId, 5, 5, 0}}},
    };
    for (const Case& c : cases) {
        // Only these two values are overwritten. "Locked" still holds 1 from the save, so an
        // unlocked rebar afterwards shows that the lock is not applied on its own.
        m_key.SetRaw(L"RBI", REG_BINARY, c.records, RebarKey());
        m_key.SetRaw(L"IDs", REG_BINARY, c.ids, RebarKey());
        MakeRebar(c.bands);
        m_rebar.m_bLocked = FALSE;
        std::vector<Band> before = Layout();
        // A layout that does not fit is skipped and still reported as success; only the bands show
        // that nothing was applied.
        EXPECT_TRUE(LoadRebarState(Path(), &m_frame)) << c.name;
        std::vector<Band> after = Layout();
        ASSERT_EQ(before.size(), after.size()) << c.name;
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(before[i].childId, after[i].childId) << c.name;
            EXPECT_EQ(before[i].minWidth, after[i].minWidth) << c.name;
        }
        EXPECT_FALSE(m_rebar.m_bLocked) << c.name;
        EXPECT_FALSE(m_dockingBar.m_bRecordedVisible) << c.name;
    }
}

TEST_F(RebarStateTest, TheFirstRecordsOfLongerValuesAreRead)
{
    MakeRebar({{kDockingBarId, 40, 120, 0}, {202, 30, 90, 0}, {203, 50, 150, RBBS_HIDDEN}});
    m_rebar.m_bLocked = TRUE;
    ASSERT_TRUE(SaveRebarState(Path(), &m_frame));
    const Bytes records = Raw(L"RBI");
    const Bytes ids = Raw(L"IDs");
    // The added bytes are not zero, so a tail taken for band data would show in the layout.
    auto longer = [](Bytes bytes, size_t nMore) {
        for (size_t i = 0; i < nMore; ++i)
            bytes.push_back(static_cast<BYTE>(0xA5 + i));
        return bytes;
    };

    // The id count is the size of "IDs" over 4; the first records are used.
    struct Case {
        const char* name;
        Bytes records;
        Bytes ids;
    };
    // Up to three spare id bytes change nothing, as 13 / 4 and 15 / 4 are both 3; a fourth would
    // make another id. Records need only reach 300 bytes.
    const std::vector<Case> cases = {
        {"a fourth record more", longer(records, 100), ids},
        {"records with a tail", longer(records, 37), ids},
        {"ids with one byte more", records, longer(ids, 1)},
        {"ids with three bytes more", records, longer(ids, 3)},
        {"both longer", longer(records, 100), longer(ids, 2)},
    };
    for (const Case& c : cases) {
        m_key.SetRaw(L"RBI", REG_BINARY, c.records, RebarKey());
        m_key.SetRaw(L"IDs", REG_BINARY, c.ids, RebarKey());
        // Again another order and other sizes than saved, so each case has to restore both.
        MakeRebar({{203, 5, 5, 0}, {kDockingBarId, 5, 5, 0}, {202, 5, 5, 0}});
        m_rebar.m_bLocked = FALSE;
        EXPECT_TRUE(LoadRebarState(Path(), &m_frame)) << c.name;
        std::vector<Band> layout = Layout();
        ASSERT_EQ(3u, layout.size()) << c.name;
        EXPECT_EQ(kDockingBarId, layout[0].childId) << c.name;
        EXPECT_EQ(202u, layout[1].childId) << c.name;
        EXPECT_EQ(203u, layout[2].childId) << c.name;
        EXPECT_EQ(40u, layout[0].minWidth) << c.name;
        EXPECT_EQ(90u, layout[1].ideal) << c.name;
        EXPECT_TRUE(layout[2].style & RBBS_HIDDEN) << c.name;
        EXPECT_TRUE(m_rebar.m_bLocked) << c.name;
        EXPECT_TRUE(m_dockingBar.m_bRecordedVisible) << c.name;
    }
}

TEST_F(RebarStateTest, OnlyRebarsCountAndAMissingKeyStopsTheWalk)
{
    MakeRebar({{kDockingBarId, 40, 120, 0}});
    // Here a rebar is present but its key is not, and that makes loading fail.
    EXPECT_FALSE(LoadRebarState(m_key.Sub(L"missing\\"), &m_frame));
    // With default hooks no window class counts as a rebar, so saving succeeds but writes no key
    // for the one in the frame.
    zara::SetRebarStateHooks(zara::RebarStateHooks());
    ASSERT_TRUE(SaveRebarState(Path(), &m_frame));
    EXPECT_FALSE(RegistryScratchKey::KeyExists(m_key.Sub(RebarKey())));
    // Without a frame there is nothing to walk, and saving reports failure.
    EXPECT_FALSE(SaveRebarState(Path(), nullptr));
}

}  // namespace
