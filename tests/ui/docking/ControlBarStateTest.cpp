// A bar's registry values under a scratch key: the base's "IsVisible" and
// the dockable bar's nine values, odd values, and saving where the key
// cannot be made.

#include "DockingTestSupport.h"

#include "CZaraRegistry.h"
#include "RegistryScratchKey.h"

#include <climits>
#include <functional>
#include <vector>

namespace {

// The cases save a bar's state under a scratch registry key and look at it again through a second
// bar, through raw key access or through the registry class. Profile gives the prefix that
// SaveState and LoadState extend with the key names, so it ends in a backslash, while BarKey is
// the finished key of bar 101, which Put fills by hand. A case that loads planted values has to
// write them before it calls LoadState, and its bar must carry the id 101, because that id is what
// leads the bar to BarKey.
class BarStateTest : public ::testing::Test {
public:
    CString Profile() const { return m_key.Path() + L"\\"; }
    CString BarKey() const { return m_key.Sub(L"DAROControlBar-101"); }

    // A visible bar with id 101 in the host.
    void MakeBar(CTestBar& bar)
    {
        ASSERT_TRUE(bar.CreateIn(&m_host, WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 100, 30)));
    }
    // Writes a value through the registry class, as a bar would find it.
    template <class T>
    void Put(LPCTSTR lpszName, const T& value)
    {
        // This side writes, so the second argument is FALSE; the cases that open a key just to
        // read it back pass TRUE there.
        CZaraRegistry reg(FALSE, FALSE);
        // A case may call Put twice for the same key, as the odd values do with the id first, so
        // CreateKey has to succeed on a key that exists already.
        ASSERT_TRUE(reg.CreateKey(BarKey()));
        ASSERT_TRUE(reg.Write(lpszName, value));
    }

    // Declared before the host, so it is destroyed after it.
    RegistryScratchKey m_key;
    TestHostWnd m_host;
};

TEST_F(BarStateTest, RoundTripOfTheVisibleStateAndTheNineValues)
{
    CTestBar bar;
    MakeBar(bar);
    // The width differs from the default 0x7FFF and the rectangles differ from each other, so a
    // value that was skipped or swapped on the way shows up after loading.
    bar.SetMRUWidth(321);
    CZaraRecentDockInfo& info = bar.RecentDockInfo();
    info.m_rectRecentFloatingRect = CRect(5, 6, 205, 106);
    info.m_dwRecentAlignmentToFrame = CBRS_ALIGN_BOTTOM;
    info.m_nRecentRowIndex = 2;
    info.m_recentSliderInfo.m_rectDockedRect = CRect(1, 2, 31, 42);
    ASSERT_TRUE(bar.SaveState(Profile()));

    EXPECT_TRUE(RegistryScratchKey::KeyExists(m_key.Sub(L"DAROBaseControlBar-101")));
    std::vector<BYTE> bytes;
    for (LPCTSTR lpszName : {L"ID", L"RectRecentFloat", L"RectRecentDocked", L"RecentFrameAlignment",
                             L"RecentRowIndex", L"IsFloating", L"MRUWidth", L"PinState", L"IsMaximized"})
        EXPECT_TRUE(m_key.GetRaw(lpszName, bytes, nullptr, L"DAROControlBar-101")) << CStringA(lpszName).GetString();
    // The visible flag lies under the base's key, apart from the nine values of the dockable bar.
    EXPECT_TRUE(m_key.GetRaw(L"IsVisible", bytes, nullptr, L"DAROBaseControlBar-101"));

    CTestBar loaded;
    MakeBar(loaded);
    // Hidden before loading, so the TRUE expected from GetRecentVisibleState below has to come
    // from the saved value and not from the window's present state.
    loaded.ShowWindow(SW_HIDE);
    ASSERT_TRUE(loaded.LoadState(Profile()));
    EXPECT_EQ(101, loaded.GetBarId());
    EXPECT_EQ(321, loaded.GetMRUWidth());
    EXPECT_EQ(CRect(5, 6, 205, 106), loaded.RecentDockInfo().m_rectRecentFloatingRect);
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_BOTTOM), loaded.RecentDockInfo().m_dwRecentAlignmentToFrame);
    EXPECT_EQ(2, loaded.RecentDockInfo().m_nRecentRowIndex);
    // One saved rectangle arrives in two places: the loaded docked rectangle and the recent slider
    // info.
    EXPECT_EQ(CRect(1, 2, 31, 42), loaded.GetLoadedDockedRect());
    EXPECT_EQ(CRect(1, 2, 31, 42), loaded.RecentDockInfo().m_recentSliderInfo.m_rectDockedRect);
    EXPECT_FALSE(loaded.IsLoadedFloating());
    EXPECT_TRUE(loaded.GetRecentVisibleState()) << "saved while visible";
    EXPECT_TRUE(loaded.IsRestoredFromRegistry());
}

TEST_F(BarStateTest, KeyNameCarriesTheIdInHex)
{
    CTestBar bar;
    MakeBar(bar);
    // With an index and an id given, the suffix joins both: 7 and 0x1F make "71f". Left to the
    // defaults, as in the other cases, the suffix is the bar's own id in decimal, 101.
    ASSERT_TRUE(bar.SaveState(Profile(), 7, 0x1F));
    EXPECT_TRUE(RegistryScratchKey::KeyExists(m_key.Sub(L"DAROControlBar-71f")));
    EXPECT_TRUE(RegistryScratchKey::KeyExists(m_key.Sub(L"DAROBaseControlBar-71f")));
}

TEST_F(BarStateTest, MissingKeyLeavesTheDefaults)
{
    CTestBar bar;
    MakeBar(bar);
    EXPECT_FALSE(bar.LoadState(Profile()));
    EXPECT_EQ(0x7FFF, bar.GetMRUWidth());
    EXPECT_FALSE(bar.IsRestoredFromRegistry());
    // The bar was created visible, so this FALSE is the recent state's default and not the
    // window's style.
    EXPECT_FALSE(bar.GetRecentVisibleState());
}

// Every value present is taken as it is, however odd; only the width a
// floating bar lays itself out at is held to 1..0x7FFF where it is used,
// and the value saved back is still the one loaded.
TEST_F(BarStateTest, OddValuesAreReadAsTheyAre)
{
    const struct {
        const char* pszName;
        std::function<void(BarStateTest&)> put;
        // The width rows return true here because GetMRUWidth hands out the limited width; the
        // value as loaded shows itself only when it is saved again.
        std::function<bool(CTestBar&)> read;
        int nUsedWidth;
        // What the registry holds after saving. For 0x8000 the bar works with 0x7FFF but writes
        // 0x8000 back; for -5 it works with 1 and writes -5.
        int nSavedWidth;
    } kCases[] = {
        {"inverted floating rectangle", [](BarStateTest& t) { t.Put(L"RectRecentFloat", CRect(100, 100, 50, 150)); },
         [](CTestBar& b) { return b.RecentDockInfo().m_rectRecentFloatingRect == CRect(100, 100, 50, 150); }, 0x7FFF,
         0x7FFF},
        {"floating rectangle wider than 32767",
         [](BarStateTest& t) { t.Put(L"RectRecentFloat", CRect(-20000, 0, 20000, 10)); },
         [](CTestBar& b) { return b.RecentDockInfo().m_rectRecentFloatingRect == CRect(-20000, 0, 20000, 10); },
         0x7FFF, 0x7FFF},
        {"floating rectangle spanning every int",
         [](BarStateTest& t) { t.Put(L"RectRecentFloat", CRect(INT_MIN, 0, INT_MAX, 10)); },
         [](CTestBar& b) { return b.RecentDockInfo().m_rectRecentFloatingRect == CRect(INT_MIN, 0, INT_MAX, 10); },
         0x7FFF, 0x7FFF},
        {"docked rectangle taller than 32767",
         [](BarStateTest& t) { t.Put(L"RectRecentDocked", CRect(0, 0, 10, 40000)); },
         [](CTestBar& b) {
             return b.GetLoadedDockedRect() == CRect(0, 0, 10, 40000) &&
                    b.RecentDockInfo().m_recentSliderInfo.m_rectDockedRect == CRect(0, 0, 10, 40000);
         },
         0x7FFF, 0x7FFF},
        {"two sides at once", [](BarStateTest& t) { t.Put(L"RecentFrameAlignment", static_cast<DWORD>(0x3000)); },
         [](CTestBar& b) { return b.RecentDockInfo().m_dwRecentAlignmentToFrame == 0x3000; }, 0x7FFF, 0x7FFF},
        {"no side", [](BarStateTest& t) { t.Put(L"RecentFrameAlignment", static_cast<DWORD>(0)); },
         [](CTestBar& b) { return b.RecentDockInfo().m_dwRecentAlignmentToFrame == 0; }, 0x7FFF, 0x7FFF},
        {"not a side", [](BarStateTest& t) { t.Put(L"RecentFrameAlignment", static_cast<DWORD>(0x10000)); },
         [](CTestBar& b) { return b.RecentDockInfo().m_dwRecentAlignmentToFrame == 0x10000; }, 0x7FFF, 0x7FFF},
        {"negative row index", [](BarStateTest& t) { t.Put(L"RecentRowIndex", -1); },
         [](CTestBar& b) { return b.RecentDockInfo().m_nRecentRowIndex == -1; }, 0x7FFF, 0x7FFF},
        {"width 0", [](BarStateTest& t) { t.Put(L"MRUWidth", 0); }, [](CTestBar&) { return true; }, 1, 0},
        {"width 0x8000", [](BarStateTest& t) { t.Put(L"MRUWidth", 0x8000); }, [](CTestBar&) { return true; },
         0x7FFF, 0x8000},
        {"negative width", [](BarStateTest& t) { t.Put(L"MRUWidth", -5); }, [](CTestBar&) { return true; }, 1, -5},
        {"width 1", [](BarStateTest& t) { t.Put(L"MRUWidth", 1); }, [](CTestBar&) { return true; }, 1, 1},
    };
    // SaveState at the end of a round writes all the values, so the key is deleted before the next
    // one. Otherwise the inverted rectangle of the first row would still be there when the
    // alignment rows load.
    for (const auto& c : kCases) {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, BarKey());
        // An id other than the window's 101, so GetBarId answering 55 proves that the stored id
        // was taken, although the key was found by 101.
        Put(L"ID", 55);
        // In the first round nothing has written "IsVisible" here yet, and LoadState is still
        // expected to answer TRUE.
        RegistryScratchKey::CreateKey(m_key.Sub(L"DAROBaseControlBar-101"));
        c.put(*this);
        CTestBar bar;
        MakeBar(bar);
        // Defaults of a bar not created at a place of its own.
        bar.RecentDockInfo().m_rectRecentFloatingRect = CRect(10, 10, 110, 110);
        ASSERT_TRUE(bar.LoadState(Profile())) << c.pszName;
        EXPECT_TRUE(c.read(bar)) << c.pszName;
        EXPECT_EQ(55, bar.GetBarId()) << c.pszName;
        EXPECT_EQ(c.nUsedWidth, bar.GetMRUWidth()) << c.pszName;
        ASSERT_TRUE(bar.SaveState(Profile())) << c.pszName;
        CZaraRegistry reg(FALSE, TRUE);
        ASSERT_TRUE(reg.Open(BarKey())) << c.pszName;
        // In the "width 0" row an untouched 0 would match too, so the result of Read has to be
        // checked as well.
        int nSaved = 0;
        EXPECT_TRUE(reg.Read(L"MRUWidth", nSaved)) << c.pszName;
        EXPECT_EQ(c.nSavedWidth, nSaved) << c.pszName;
    }
}

// Saving goes on where a key cannot be made: the bar answers TRUE, as its
// base does, and nothing is written.
TEST_F(BarStateTest, SaveAnswersTrueAndWritesNothingWhereTheKeyCannotBeMade)
{
    // A volatile key takes no lasting sub-keys.
    HKEY hKey = nullptr;
    const CString strVolatile = m_key.Sub(L"volatile");
    // Made beforehand as an ordinary key, so the call below has just the volatile key itself to
    // create.
    RegistryScratchKey::CreateKey(m_key.Path());
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExW(HKEY_CURRENT_USER, strVolatile, 0, nullptr, REG_OPTION_VOLATILE,
                                               KEY_ALL_ACCESS, nullptr, &hKey, nullptr));
    ::RegCloseKey(hKey);
    const CString strProfile = strVolatile + L"\\";

    CTestBar bar;
    MakeBar(bar);
    EXPECT_TRUE(bar.SaveState(strProfile));
    // The qualified call goes past the override, so the base's own answer is tested by itself.
    EXPECT_TRUE(bar.CZaraBaseControlBar::SaveState(strProfile));
    EXPECT_FALSE(RegistryScratchKey::KeyExists(strVolatile + L"\\DAROControlBar-101"));
    EXPECT_FALSE(RegistryScratchKey::KeyExists(strVolatile + L"\\DAROBaseControlBar-101"));
    EXPECT_TRUE(bar.SaveState(Profile())) << "a key that can be made";
}

}  // namespace
