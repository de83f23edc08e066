// A toolbar's saved state: key names, a restart that keeps a customised
// bar, hostile images written straight into the registry, and the options
// every toolbar and menu shares.

#include "MessagePump.h"
#include "ToolbarTestSupport.h"

#include "CCmdUsageCount.h"
#include "CZaraMenuBar.h"
#include "CZaraPopupMenu.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraToolbarSystemMenuButton.h"
#include "CZaraVisualManager.h"
#include "CZaraWorkspace.h"
#include "RegistryScratchKey.h"
#include "ScopedRestore.h"
#include "ZaraToolbarMessages.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace {

const UINT kNineIds[] = {1, 2, 3, 0, 4, 5, 6, 7, 8};
const char kNineLayout[] = "1 2 3 | 4 5 6 7 8";

class ToolbarStateTest : public ToolbarTest {
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        m_workspace.m_nStoredMajor = 27;
        m_workspace.m_nStoredMinor = 20;
        m_strProfile = m_key.Path() + L"\\";
        m_frame = std::make_unique<TestFrame>(true);
    }
    void TearDown() override
    {
        ClearBars();
        m_frame.reset();
        g_CmdUsageCount.Reset();
        ToolbarTest::TearDown();
    }

    // Windows first: the toolbar list holds every bar that has one.
    void ClearBars()
    {
        for (auto& pBar : m_bars)
            pBar->DestroyWindow();
        m_bars.clear();
    }
    // A bar in the frame with the nine-entry layout.
    CTestToolBar& MakeBar(UINT nID = 0xE800)
    {
        m_bars.push_back(std::make_unique<CTestToolBar>());
        CTestToolBar& bar = *m_bars.back();
        EXPECT_TRUE(bar.CreateEx(m_frame.get(), TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                                 CRect(1, 1, 1, 1), nID));
        bar.SetButtons(kNineIds, 9);
        bar.SetWindowText(L"Standard");
        return bar;
    }

    // A "Buttons" image: the control bar's part of a real bar, then what
    // fnWrite puts after it.
    std::vector<BYTE> Image(const std::function<void(CArchive&)>& fnWrite)
    {
        CTestToolBar locked;
        locked.m_bLocked = TRUE;
        const std::vector<BYTE> base = Store(locked);
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar.Write(base.data(), static_cast<UINT>(base.size()));
            fnWrite(ar);
            ar.Close();
        }
        return Bytes(file);
    }
    static void Tail(CArchive& ar, int nFloatingWidth = 0)
    {
        ar << FALSE << CString(L"Standard") << nFloatingWidth;
    }
    // A button list of distinct objects (an archive writes one object met
    // twice as a reference back); 99 stands for a null element.
    static void WriteButtons(CArchive& ar, std::initializer_list<UINT> ids, LPCTSTR lpszText = nullptr)
    {
        std::vector<std::unique_ptr<CZaraToolbarButton>> buttons;
        ar.WriteCount(ids.size());
        for (UINT uiID : ids) {
            buttons.push_back(std::make_unique<CZaraToolbarButton>(uiID, -1, lpszText));
            if (uiID == 0)
                buttons.back()->m_nStyle = TBBS_SEPARATOR;
            ar.WriteObject(uiID == 99 ? nullptr : buttons.back().get());
        }
    }
    // A new-class tag as archives write it, then nothing of the object.
    static void ForeignClass(CArchive& ar, const char* pszName)
    {
        const WORD wLength = static_cast<WORD>(strlen(pszName));
        ar << static_cast<WORD>(0xFFFF) << static_cast<WORD>(1) << wLength;
        ar.Write(pszName, wLength);
    }

    // The image each button draws, in bar order ("0 - 1 2"; "-" for a
    // separator).
    static std::string ButtonImages(const CZaraToolBar& bar)
    {
        std::string str;
        for (int i = 0; i < bar.GetCount(); ++i) {
            const CZaraToolbarButton* pButton = bar.GetButton(i);
            str += i > 0 ? " " : "";
            str += (pButton->m_nStyle & TBBS_SEPARATOR) ? std::string("-") : std::to_string(pButton->GetImage());
        }
        return str;
    }

    CZaraWorkspace m_workspace;
    RegistryScratchKey m_key;
    CString m_strProfile;
    std::unique_ptr<TestFrame> m_frame;
    std::vector<std::unique_ptr<CTestToolBar>> m_bars;
};

}  // namespace

TEST_F(ToolbarStateTest, KeyNamesJoinIndexAndBarId)
{
    CTestToolBar& bar = MakeBar();
    const struct {
        int nIndex;
        UINT uiID;
        LPCWSTR lpszKey;
    } kCases[] = {
        {59392, (UINT)-1, L"DIZToolBar-59392"},
        {59392, 0x80, L"DIZToolBar-5939280"},
        {-1, (UINT)-1, L"DIZToolBar-59392"},
        {-1, 0, L"DIZToolBar-593920"},
    };
    for (const auto& c : kCases)
        EXPECT_STREQ(m_strProfile + c.lpszKey, bar.GetStateKey(m_strProfile, c.nIndex, c.uiID)) << c.lpszKey;

    CZaraMenuBar menuBar;
    ASSERT_TRUE(menuBar.CreateEx(m_frame.get()));
    EXPECT_STREQ(m_strProfile + L"DIZToolBar-593980", menuBar.GetStateKey(m_strProfile, -1, 0));
    menuBar.DestroyWindow();
}

// Without a profile path the keys lie in the toolbars' registry section,
// which a program may name itself.
TEST_F(ToolbarStateTest, KeysWithoutAProfileLieInTheToolbarsSection)
{
    CTestToolBar& bar = MakeBar();
    CWinApp app(L"UiToolbarsSection");
    app.SetRegistryKey(L"ArdmoorTests");
    for (LPCTSTR lpszSection : {L"DIZToolBars", L"OtherBars"}) {
        const ScopedValue<CString> section(CZaraToolBar::m_strToolbarSection, CString(lpszSection));
        const CString strExpected = CString(L"\\") + lpszSection + L"\\DIZToolBar-59392";
        const CString strKey = bar.GetStateKey(nullptr, 59392, (UINT)-1);
        EXPECT_EQ(strKey.GetLength() - strExpected.GetLength(), strKey.Find(strExpected)) << strKey.GetString();
    }
}

TEST_F(ToolbarStateTest, CustomisedBarComesBackAfterARestart)
{
    {
        CTestToolBar& bar = MakeBar();
        ASSERT_TRUE(bar.RemoveButton(2));
        bar.EnableTextLabels(TRUE);
        bar.SetMRUWidth(333);
        EXPECT_TRUE(bar.SaveState(m_strProfile));
        ClearBars();
    }
    std::vector<BYTE> bytes;
    EXPECT_TRUE(m_key.GetRaw(L"Buttons", bytes, nullptr, L"DIZToolBar-59392"));
    EXPECT_TRUE(m_key.GetRaw(L"OrigResetItems", bytes, nullptr, L"DIZToolBar-59392"));
    EXPECT_FALSE(m_key.GetRaw(L"OriginalItems", bytes, nullptr, L"DIZToolBar-59392"));
    std::vector<BYTE> name;
    ASSERT_TRUE(m_key.GetRaw(L"Name", name, nullptr, L"DIZToolBar-59392"));
    EXPECT_STREQ(L"Standard", reinterpret_cast<const wchar_t*>(name.data()));

    CTestToolBar& bar = MakeBar();
    bar.SetWindowText(L"");
    EXPECT_TRUE(bar.LoadState(m_strProfile));
    EXPECT_EQ("1 2 | 4 5 6 7 8", Describe(bar));
    EXPECT_TRUE(bar.IsTextLabels());
    EXPECT_EQ(333, bar.GetMRUWidth());
    CString strName;
    bar.GetWindowText(strName);
    EXPECT_STREQ(L"Standard", strName);
}

// A bar made by hand has no resource to go back to: a damaged button list
// leaves it empty. Whatever else the image holds is taken as it is, and
// nothing beside the bar is lost.
TEST_F(ToolbarStateTest, HostileImagesKeepOnlyWhatIsSoundAndNothingElseIsLost)
{
    CZaraToolbarButton button(1, 0);
    CZaraToolbarButton separator;
    separator.m_nStyle = TBBS_SEPARATOR;
    std::string str2000;
    for (int i = 0; i < 2000; ++i)
        str2000 += i == 0 ? "7" : " 7";
    struct Case {
        const char* pszName;
        std::function<void(CArchive&)> fnWrite;
        std::string strLayout;
    };
    const Case kCases[] = {
        {"foreign popup class", [](CArchive& ar) { ar.WriteCount(1); ForeignClass(ar, "CZaraPopupMenu"); }, ""},
        {"foreign bar class", [](CArchive& ar) { ar.WriteCount(1); ForeignClass(ar, "CZaraToolBar"); }, ""},
        {"unknown class", [](CArchive& ar) { ar.WriteCount(1); ForeignClass(ar, "CNoSuchButton"); }, ""},
        {"null element",
         [&](CArchive& ar) {
             ar.WriteCount(2);
             ar.WriteObject(&button);
             ar.WriteObject(nullptr);
             Tail(ar);
         },
         ""},
        {"repeated object",
         [&](CArchive& ar) {
             ar.WriteCount(2);
             ar.WriteObject(&button);
             ar.WriteObject(&button);
             Tail(ar);
         },
         ""},
        {"huge count",
         [](CArchive& ar) {
             ar.WriteCount(0xFFFFFFFF);
             const BYTE zeros[20] = {};
             ar.Write(zeros, sizeof(zeros));
         },
         ""},
        {"control bar part cut", nullptr, ""},
        {"2000 buttons",
         [&](CArchive& ar) {
             std::vector<std::unique_ptr<CZaraToolbarButton>> buttons;
             ar.WriteCount(2000);
             for (int i = 0; i < 2000; ++i) {
                 buttons.push_back(std::make_unique<CZaraToolbarButton>(7, 0));
                 ar.WriteObject(buttons.back().get());
             }
             Tail(ar);
         },
         str2000},
        {"65,537 separators at the widest",
         [](CArchive& ar) {
             // Their widths summed overflow an int in every layout of the bar.
             std::vector<std::unique_ptr<CZaraToolbarButton>> buttons;
             ar.WriteCount(65537);
             for (int i = 0; i < 65537; ++i) {
                 buttons.push_back(std::make_unique<CZaraToolbarButton>());
                 buttons.back()->m_nStyle = TBBS_SEPARATOR;
                 buttons.back()->SetImage(0x7FFF);
                 ar.WriteObject(buttons.back().get());
             }
             Tail(ar);
         },
         ""},
        {"captions over 1 MiB",
         [](CArchive& ar) {
             WriteButtons(ar, {1, 2, 3}, CString(L'x', 200000));
             Tail(ar);
         },
         "1 2 3"},
        {"nesting 100",
         [](CArchive& ar) {
             auto* pOuter = new CZaraToolbarMenuButton(0, nullptr, -1, L"&File");
             CZaraToolbarMenuButton* pLevel = pOuter;
             for (int i = 0; i < 100; ++i) {
                 auto* pInner = new CZaraToolbarMenuButton(0, nullptr, -1, L"&Sub");
                 pLevel->GetCommands().AddTail(pInner);
                 pLevel = pInner;
             }
             ar.WriteCount(1);
             ar.WriteObject(pOuter);
             Tail(ar);
             delete pOuter;
         },
         ""},
        {"palette rows 0",
         [](CArchive& ar) {
             CZaraToolbarMenuButton palette(0, nullptr, -1, L"&Colours");
             palette.m_nPaletteRows = 0;
             ar.WriteCount(1);
             ar.WriteObject(&palette);
             Tail(ar);
         },
         ""},
        {"window-button class",
         [&](CArchive& ar) {
             CZaraToolbarSystemMenuButton system;
             ar.WriteCount(2);
             ar.WriteObject(&button);
             ar.WriteObject(&system);
             Tail(ar);
         },
         "1 0"},
        {"separator width",
         [&](CArchive& ar) {
             CZaraToolbarButton wide;
             wide.m_nStyle = TBBS_SEPARATOR;
             wide.SetImage(1000000000);
             ar.WriteCount(2);
             ar.WriteObject(&button);
             ar.WriteObject(&wide);
             Tail(ar);
         },
         "1 |"},
        {"separator with a command",
         [&](CArchive& ar) {
             CZaraToolbarButton commanded;
             commanded.m_nStyle = TBBS_SEPARATOR;
             commanded.m_nID = 5;
             ar.WriteCount(2);
             ar.WriteObject(&button);
             ar.WriteObject(&commanded);
             Tail(ar);
         },
         "1 |"},
        {"floating width",
         [&](CArchive& ar) {
             ar.WriteCount(1);
             ar.WriteObject(&button);
             Tail(ar, -5);
         },
         "1"},
        {"cut after 2 of 9",
         [](CArchive& ar) {
             ar.WriteCount(9);
             for (UINT i = 1; i <= 2; ++i) {
                 CZaraToolbarButton each(i, 0);
                 ar.WriteObject(&each);
             }
         },
         ""},
    };

    // A second bar and the parameters are saved beside the hostile one,
    // whose control-bar values are saved too.
    {
        ASSERT_TRUE(MakeBar().SaveState(m_strProfile));
        CTestToolBar& other = MakeBar(0xE801);
        other.RemoveButton(0);
        ASSERT_TRUE(other.SaveState(m_strProfile));
        ClearBars();
    }
    CZaraToolBar::m_bShowTooltips = FALSE;
    ASSERT_TRUE(CZaraToolBar::SaveParameters(m_strProfile));
    CZaraToolBar::m_bShowTooltips = TRUE;

    // The same making of an image, with nothing wrong in it, loads.
    {
        m_key.SetRaw(L"Buttons", REG_BINARY, Image([&](CArchive& ar) {
                         ar.WriteCount(2);
                         ar.WriteObject(&button);
                         ar.WriteObject(&separator);
                         Tail(ar, 120);
                     }),
                     L"DIZToolBar-59392");
        CTestToolBar& bar = MakeBar();
        EXPECT_TRUE(bar.LoadState(m_strProfile));
        EXPECT_EQ("1 |", Describe(bar));
        ClearBars();
    }

    for (const Case& c : kCases) {
        const std::string strName = c.pszName;
        // The control bar's part alone, cut short.
        std::vector<BYTE> bytes = c.fnWrite ? Image(c.fnWrite) : Image([](CArchive&) {});
        if (!c.fnWrite)
            bytes.resize(bytes.size() / 2);
        m_key.SetRaw(L"Buttons", REG_BINARY, bytes, L"DIZToolBar-59392");
        CTestToolBar& bar = MakeBar();
        EXPECT_TRUE(bar.LoadState(m_strProfile)) << strName;
        EXPECT_EQ(c.strLayout, Describe(bar)) << strName;
        bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);

        CTestToolBar& other = MakeBar(0xE801);
        EXPECT_TRUE(other.LoadState(m_strProfile)) << strName;
        EXPECT_EQ("2 3 | 4 5 6 7 8", Describe(other)) << strName;
        EXPECT_TRUE(CZaraToolBar::LoadParameters(m_strProfile)) << strName;
        EXPECT_FALSE(CZaraToolBar::m_bShowTooltips) << strName;
        CZaraToolBar::m_bShowTooltips = TRUE;
        ClearBars();
    }
}

// A bar made from a resource goes back to it when its saved image is
// damaged, and the load answers for the control bar's part.
TEST_F(ToolbarStateTest, DamagedImageResetsABarMadeFromAResource)
{
    CZaraToolbarButton button(ID_TB_BACK, 0);
    struct Case {
        const char* pszName;
        std::function<void(CArchive&)> fnWrite;
    };
    const Case kCases[] = {
        {"null element",
         [&](CArchive& ar) {
             ar.WriteCount(2);
             ar.WriteObject(&button);
             ar.WriteObject(nullptr);
             Tail(ar);
         }},
        {"unknown class", [](CArchive& ar) { ar.WriteCount(1); ForeignClass(ar, "CNoSuchButton"); }},
        {"cut after 1 of 3",
         [&](CArchive& ar) {
             ar.WriteCount(3);
             ar.WriteObject(&button);
         }},
    };
    auto makeBar = [&]() -> CTestToolBar& {
        CTestToolBar& bar = MakeBar();
        EXPECT_TRUE(bar.LoadToolBar(IDR_TB_FIXTURE));
        return bar;
    };
    {
        CTestToolBar& bar = makeBar();
        ASSERT_EQ("1 | 2 3", Describe(bar));
        ASSERT_TRUE(bar.SaveState(m_strProfile));
        ClearBars();
    }
    std::vector<std::pair<std::string, std::vector<BYTE>>> images;
    for (const Case& c : kCases)
        images.emplace_back(c.pszName, Image(c.fnWrite));
    std::vector<BYTE> cutBase = Image([](CArchive&) {});
    cutBase.resize(cutBase.size() / 2);
    images.emplace_back("control bar part cut", cutBase);
    images.emplace_back("empty value", std::vector<BYTE>());
    for (const auto& image : images) {
        m_key.SetRaw(L"Buttons", REG_BINARY, image.second, L"DIZToolBar-59392");
        CTestToolBar& bar = makeBar();
        bar.RemoveButton(0);
        ASSERT_EQ("| 2 3", Describe(bar));
        EXPECT_TRUE(bar.LoadState(m_strProfile)) << image.first;
        EXPECT_EQ("1 | 2 3", Describe(bar)) << image.first;
        ClearBars();
    }
}

// A field after the button list that cannot be read ends the loading, but
// the buttons read stay on the bar, with its customise button and without
// the commands no toolbar may show.
TEST_F(ToolbarStateTest, ButtonsReadStayWhenALaterFieldIsDamaged)
{
    const UINT kCustomizeCmd = 900;
    const UINT kForbidden = 7;
    CZaraToolBar::m_lstForbiddenCommands.AddTail(kForbidden);
    const ScopedRestore forbidden([&] {
        if (POSITION pos = CZaraToolBar::m_lstForbiddenCommands.Find(kForbidden))
            CZaraToolBar::m_lstForbiddenCommands.RemoveAt(pos);
    });
    struct Case {
        const char* pszName;
        std::function<void(CArchive&)> fnTail;
        BOOL bTextLabels;
        const wchar_t* pszName2;
        int nWidth;
    };
    const Case kCases[] = {
        {"nothing after the buttons", [](CArchive&) {}, FALSE, L"Standard", 77},
        {"cut in the name", [](CArchive& ar) { ar << TRUE << static_cast<BYTE>(40); }, TRUE, L"Standard", 77},
        {"no width", [](CArchive& ar) { ar << TRUE << CString(L"Renamed"); }, TRUE, L"Renamed", 77},
        {"whole", [](CArchive& ar) { ar << TRUE << CString(L"Renamed") << 250; }, TRUE, L"Renamed", 250},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        m_key.SetRaw(L"Buttons", REG_BINARY, Image([&](CArchive& ar) {
                         WriteButtons(ar, {5, 7, 6});
                         c.fnTail(ar);
                     }),
                     L"DIZToolBar-59392");
        CTestToolBar& bar = MakeBar();
        ASSERT_TRUE(bar.LoadToolBar(IDR_TB_FIXTURE));
        bar.EnableCustomizeButton(TRUE, kCustomizeCmd, L"Options");
        bar.SetMRUWidth(77);
        ASSERT_EQ("1 | 2 3 0", Describe(bar));
        // The control bar has no values of its own saved: its answer is FALSE.
        bar.LoadState(m_strProfile);
        EXPECT_EQ("5 6 0", Describe(bar));
        EXPECT_EQ(bar.GetButton(2), bar.GetCustomizeButton());
        EXPECT_EQ(c.bTextLabels, bar.IsTextLabels());
        CString strName;
        bar.GetWindowText(strName);
        EXPECT_STREQ(c.pszName2, strName);
        EXPECT_EQ(c.nWidth, bar.GetMRUWidth());
        ClearBars();
    }
}

// The original lists beside the image hold null elements where their
// archives hold null tags: no null reaches the bar's lists, and the merge
// of resource changes still runs after a damaged field of the image.
TEST_F(ToolbarStateTest, NullElementsOfTheOriginalListsAreDropped)
{
    m_workspace.m_bKeepResourceBars = TRUE;
    auto list = [](std::initializer_list<UINT> ids) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            WriteButtons(ar, ids);
            ar.Close();
        }
        return Bytes(file);
    };
    // 99 stands for a null element. The resource has gained button 3 since
    // the originals were saved.
    m_key.SetRaw(L"OriginalItems", REG_BINARY, list({1, 99, 0, 2}), L"DIZToolBar-59392");
    m_key.SetRaw(L"OrigResetItems", REG_BINARY, list({1, 99, 0, 2, 99}), L"DIZToolBar-59392");
    // The buttons 1 and 2, and the name cut short.
    m_key.SetRaw(L"Buttons", REG_BINARY, Image([](CArchive& ar) {
                     WriteButtons(ar, {1, 2});
                     ar << FALSE << static_cast<BYTE>(40);
                 }),
                 L"DIZToolBar-59392");

    CTestToolBar& bar = MakeBar();
    ASSERT_TRUE(bar.LoadToolBar(IDR_TB_FIXTURE));
    // The control bar has no values of its own saved: its answer is FALSE.
    bar.LoadState(m_strProfile);
    EXPECT_EQ("1 2 3", Describe(bar));
    EXPECT_TRUE(bar.IsResourceChanged());
    std::string strReset;
    for (POSITION pos = bar.GetOrigResetButtons().GetHeadPosition(); pos != nullptr;) {
        const auto* pButton = static_cast<const CZaraToolbarButton*>(bar.GetOrigResetButtons().GetNext(pos));
        strReset += pButton == nullptr ? "null " : std::to_string(pButton->m_nID) + " ";
    }
    EXPECT_EQ("1 0 2 ", strReset);

    // A list handed over with a null element in it is merged as without it.
    CObList offered;
    CZaraToolbarButton one(1, -1), two(2, -1);
    offered.AddTail(&one);
    offered.AddTail(static_cast<CObject*>(nullptr));
    offered.AddTail(&two);
    EXPECT_TRUE(bar.RestoreOriginalState(offered));
    m_workspace.m_bKeepResourceBars = FALSE;
}

// The original lists beside the image are held as the bar's own list is:
// one longer than a stored bar may be is not taken, whole. The reset list a
// reset lays out as the bar: the bar keeps the defaults it was made with.
// The originals that the resource's buttons are merged with: no merge runs.
TEST_F(ToolbarStateTest, AStoredOriginalListBeyondABarsButtonsIsNotTaken)
{
    const ScopedRestore merges([this] { m_workspace.m_bKeepResourceBars = FALSE; });
    const struct {
        LPCTSTR pszValue;
        int nSeparators;  // after button 1, each at the widest a record keeps
        const char* pszTaken;
    } kCases[] = {{L"OrigResetItems", 1, "2"},         {L"OrigResetItems", 4095, "4096"},
                  {L"OrigResetItems", 4096, "9"},      {L"OrigResetItems", 65536, "9"},
                  {L"OriginalItems", 4095, "merged"},  {L"OriginalItems", 4096, "not merged"}};
    m_key.SetRaw(L"Buttons", REG_BINARY, Image([](CArchive& ar) {
                     WriteButtons(ar, {1, 2});
                     Tail(ar);
                 }),
                 L"DIZToolBar-59392");
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << CStringA(c.pszValue).GetString() << ", " << c.nSeparators);
        const bool bOriginals = wcscmp(c.pszValue, L"OriginalItems") == 0;
        // The originals are read only where resource changes are merged.
        m_workspace.m_bKeepResourceBars = bOriginals;
        CMemFile file;
        {
            std::vector<std::unique_ptr<CZaraToolbarButton>> buttons;
            CArchive ar(&file, CArchive::store);
            ar.WriteCount(static_cast<DWORD_PTR>(c.nSeparators) + 1);
            buttons.push_back(std::make_unique<CZaraToolbarButton>(1, -1));
            ar.WriteObject(buttons.back().get());
            for (int i = 0; i < c.nSeparators; ++i) {
                buttons.push_back(std::make_unique<CZaraToolbarButton>());
                buttons.back()->m_nStyle = TBBS_SEPARATOR;
                buttons.back()->SetImage(0x7FFF);
                ar.WriteObject(buttons.back().get());
            }
            ar.Close();
        }
        m_key.SetRaw(c.pszValue, REG_BINARY, Bytes(file), L"DIZToolBar-59392");
        m_key.SetRaw(bOriginals ? L"OrigResetItems" : L"OriginalItems", REG_BINARY, {}, L"DIZToolBar-59392");
        CTestToolBar& bar = MakeBar();
        bar.LoadState(m_strProfile);
        const std::string strTaken = bOriginals ? (bar.IsResourceChanged() ? "merged" : "not merged")
                                                : std::to_string(bar.GetOrigResetButtons().GetCount());
        EXPECT_EQ(c.pszTaken, strTaken);
        if (bOriginals && !bar.IsResourceChanged())
            EXPECT_EQ("1 2", Describe(bar)) << "the buttons as loaded";
        ClearBars();
    }
}

// A bar holds at most the buttons its saved state may: the one past them
// is refused where it is inserted, so that the next load takes whole what
// the bar saves and no customised layout is lost to the bound.
TEST_F(ToolbarStateTest, ABarTakesNoButtonPastWhatItsSavedStateMayHold)
{
    const struct {
        const char* pszWay;
        std::function<int(CZaraToolBar&)> fnInsert;
    } kCases[] = {
        {"a button",
         [](CZaraToolBar& bar) {
             auto pButton = std::make_unique<CZaraToolbarButton>(9, -1);
             const int iAt = bar.InsertButton(pButton.get());
             if (iAt >= 0)
                 pButton.release();
             return iAt;
         }},
        {"a copy", [](CZaraToolBar& bar) { return bar.InsertButtonCopy(CZaraToolbarButton(9, -1)); }},
        {"a copy at the front", [](CZaraToolBar& bar) { return bar.InsertButtonCopy(CZaraToolbarButton(9, -1), 0); }},
        {"a separator", [](CZaraToolBar& bar) { return bar.InsertSeparator(5); }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszWay);
        std::string strLayout;
        {
            CTestToolBar& bar = MakeBar();
            while (bar.GetCount() < 4096)
                ASSERT_GE(bar.InsertButtonCopy(CZaraToolbarButton(7, -1)), 0);
            EXPECT_EQ(-1, c.fnInsert(bar));
            EXPECT_EQ(4096, bar.GetCount());
            strLayout = Describe(bar);
            EXPECT_TRUE(bar.SaveState(m_strProfile));
            ClearBars();
        }
        CTestToolBar& loaded = MakeBar();
        EXPECT_TRUE(loaded.LoadState(m_strProfile));
        EXPECT_TRUE(strLayout == Describe(loaded)) << "the saved layout comes back whole";
        ClearBars();
    }
}

// A customise button carrying a command that no toolbar may show cannot
// come back on the bar; the bar then has none, and taking it away leaves
// its buttons.
TEST_F(ToolbarStateTest, AForbiddenCustomiseButtonIsNotKept)
{
    const UINT kCustomizeCmd = 901;
    const ScopedRestore forbidden([&] {
        if (POSITION pos = CZaraToolBar::m_lstForbiddenCommands.Find(kCustomizeCmd))
            CZaraToolBar::m_lstForbiddenCommands.RemoveAt(pos);
    });
    m_key.SetRaw(L"Buttons", REG_BINARY, Image([](CArchive& ar) {
                     WriteButtons(ar, {4, 5});
                     Tail(ar);
                 }),
                 L"DIZToolBar-59392");
    struct Case {
        const char* pszName;
        std::function<void(CTestToolBar&)> fnRebuild;
        const char* pszLayout;
    };
    const Case kCases[] = {
        {"buttons set", [](CTestToolBar& bar) { bar.SetButtons(kNineIds, 9); }, kNineLayout},
        {"state loaded", [this](CTestToolBar& bar) { bar.LoadState(m_strProfile); }, "4 5"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        CTestToolBar& bar = MakeBar();
        bar.EnableCustomizeButton(TRUE, kCustomizeCmd, L"Options");
        ASSERT_NE(nullptr, bar.GetCustomizeButton());
        bar.GetCustomizeButton()->m_nID = kCustomizeCmd;
        CZaraToolBar::m_lstForbiddenCommands.AddTail(kCustomizeCmd);
        c.fnRebuild(bar);
        EXPECT_EQ(c.pszLayout, Describe(bar));
        EXPECT_EQ(nullptr, bar.GetCustomizeButton());
        bar.EnableCustomizeButton(FALSE, kCustomizeCmd, L"Options");
        EXPECT_EQ(c.pszLayout, Describe(bar));
        CZaraToolBar::m_lstForbiddenCommands.RemoveAt(CZaraToolBar::m_lstForbiddenCommands.Find(kCustomizeCmd));
        ClearBars();
    }
}

// A bar whose buttons cannot be written.
class CUnstorableBar : public CTestToolBar {
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            AfxThrowMemoryException();
        CTestToolBar::Serialize(ar);
    }
};

TEST_F(ToolbarStateTest, SaveStateAnswersForTheControlBarsPart)
{
    CUnstorableBar bar;
    ASSERT_TRUE(bar.CreateEx(m_frame.get(), TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1),
                             0xE800));
    bar.SetButtons(kNineIds, 9);
    EXPECT_TRUE(bar.SaveState(m_strProfile));
    std::vector<BYTE> bytes;
    EXPECT_FALSE(m_key.GetRaw(L"Buttons", bytes, nullptr, L"DIZToolBar-59392"));
    bar.DestroyWindow();
}

// The options saved with the parameters, all on or all off.
static void SetOptions(BOOL bOn, int nAnimation)
{
    CZaraToolBar::m_bShowTooltips = bOn;
    CZaraToolBar::m_bShowShortcutKeys = bOn;
    CZaraPopupMenu::m_AnimationType = nAnimation;
    CZaraMenuBar::m_bRecentlyUsedMenus = bOn;
    CZaraMenuBar::m_bMenuShadows = bOn;
    CZaraMenuBar::m_bShowAllMenusAfterDelay = bOn;
}

TEST_F(ToolbarStateTest, ParametersRoundTrip)
{
    SetOptions(FALSE, 2);
    g_CmdUsageCount.AddCmd(40);
    g_CmdUsageCount.AddCmd(40);
    ASSERT_TRUE(CZaraToolBar::SaveParameters(m_strProfile));

    HKEY hKey = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExW(HKEY_CURRENT_USER, m_key.Sub(L"DIZToolbarParameters"), 0, KEY_READ, &hKey));
    std::vector<std::wstring> names;
    for (DWORD i = 0;; ++i) {
        WCHAR szName[64];
        DWORD cch = 64;
        if (::RegEnumValueW(hKey, i, szName, &cch, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.push_back(szName);
    }
    ::RegCloseKey(hKey);
    const std::vector<std::wstring> kNames = {L"Tooltips",    L"ShortcutKeys",           L"LargeIcons",
                                              L"MenuAnimation", L"RecentlyUsedMenus",    L"MenuShadows",
                                              L"ShowAllMenusAfterDelay", L"Look2000", L"CommandsUsage"};
    // The registry lists values in an order of its own.
    std::vector<std::wstring> kSorted = kNames;
    std::sort(kSorted.begin(), kSorted.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(kSorted, names);

    SetOptions(TRUE, 999);
    g_CmdUsageCount.Reset();
    EXPECT_TRUE(CZaraToolBar::LoadParameters(m_strProfile));
    EXPECT_FALSE(CZaraToolBar::m_bShowTooltips);
    EXPECT_FALSE(CZaraToolBar::m_bShowShortcutKeys);
    EXPECT_EQ(2, CZaraPopupMenu::m_AnimationType);
    EXPECT_FALSE(CZaraMenuBar::m_bRecentlyUsedMenus);
    EXPECT_FALSE(CZaraMenuBar::m_bMenuShadows);
    EXPECT_FALSE(CZaraMenuBar::m_bShowAllMenusAfterDelay);
    EXPECT_EQ(2u, g_CmdUsageCount.GetCount(40));
    SetOptions(TRUE, 999);
}

// The saved statistic joins the counts already held: the commands it names
// take their saved counts, the others keep theirs.
TEST_F(ToolbarStateTest, LoadedUsageCountsJoinTheCountsAlreadyHeld)
{
    for (UINT uiCmd : {40u, 40u, 41u})
        g_CmdUsageCount.AddCmd(uiCmd);
    ASSERT_TRUE(CZaraToolBar::SaveParameters(m_strProfile));
    g_CmdUsageCount.Reset();
    for (UINT uiCmd : {41u, 41u, 41u, 42u})
        g_CmdUsageCount.AddCmd(uiCmd);

    EXPECT_TRUE(CZaraToolBar::LoadParameters(m_strProfile));
    const struct {
        UINT uiCmd;
        UINT uiCount;
    } kCounts[] = {{40, 2}, {41, 1}, {42, 1}, {43, 0}};
    for (const auto& c : kCounts)
        EXPECT_EQ(c.uiCount, g_CmdUsageCount.GetCount(c.uiCmd)) << c.uiCmd;
}

TEST_F(ToolbarStateTest, DamagedParametersKeepWhatTheyCanAndTellSo)
{
    auto dword = [](DWORD dw) {
        return std::vector<BYTE>{BYTE(dw), BYTE(dw >> 8), BYTE(dw >> 16), BYTE(dw >> 24)};
    };
    const CString strSub = L"DIZToolbarParameters";

    // Only the first two: large icons kept, no animation, Look2000 off.
    CZaraToolBar::m_bLargeIcons = FALSE;
    CZaraVisualManager::GetInstance()->SetLook2000(TRUE);
    m_key.SetRaw(L"Tooltips", REG_DWORD, dword(0), strSub);
    m_key.SetRaw(L"ShortcutKeys", REG_DWORD, dword(7), strSub);
    EXPECT_FALSE(CZaraToolBar::LoadParameters(m_strProfile));
    EXPECT_FALSE(CZaraToolBar::m_bShowTooltips);
    EXPECT_EQ(TRUE, CZaraToolBar::m_bShowShortcutKeys);  // any non-zero number reads as TRUE
    EXPECT_FALSE(CZaraToolBar::m_bLargeIcons);
    EXPECT_EQ(0, CZaraPopupMenu::m_AnimationType);
    EXPECT_FALSE(CZaraVisualManager::GetInstance()->IsLook2000());

    // An animation that does not exist is kept as read; reading goes on.
    // A statistic cut in the middle of a pair leaves the global one alone.
    g_CmdUsageCount.AddCmd(41);
    const std::vector<std::pair<LPCWSTR, DWORD>> kRest = {{L"LargeIcons", 0}, {L"MenuAnimation", 7},
        {L"RecentlyUsedMenus", 0}, {L"MenuShadows", 1}, {L"ShowAllMenusAfterDelay", 1}, {L"Look2000", 0}};
    for (const auto& value : kRest)
        m_key.SetRaw(value.first, REG_DWORD, dword(value.second), strSub);
    // Total 9, two pairs announced, the second cut after its id.
    std::vector<BYTE> usage = dword(9);
    usage.insert(usage.end(), {2, 0});
    for (DWORD dw : {50u, 4u, 51u})
        for (BYTE b : dword(dw))
            usage.push_back(b);
    m_key.SetRaw(L"CommandsUsage", REG_BINARY, usage, strSub);
    EXPECT_FALSE(CZaraToolBar::LoadParameters(m_strProfile));
    EXPECT_EQ(7, CZaraPopupMenu::m_AnimationType);
    EXPECT_FALSE(CZaraMenuBar::m_bRecentlyUsedMenus);
    EXPECT_EQ(1u, g_CmdUsageCount.GetCount(41));
    EXPECT_EQ(0u, g_CmdUsageCount.GetCount(50));

    CZaraToolBar::m_bShowTooltips = TRUE;
    CZaraMenuBar::m_bRecentlyUsedMenus = TRUE;
    CZaraPopupMenu::m_AnimationType = 999;
}

TEST_F(ToolbarStateTest, LargeIconsDoubleTheSharedSizesAndGoBack)
{
    CZaraToolBar::SetSizes(CSize(23, 22), CSize(16, 15));
    CZaraToolBar::SetLargeIcons(TRUE);
    EXPECT_EQ(CSize(46, 44), CZaraToolBar::m_sizeLargeButton);
    EXPECT_EQ(CSize(32, 30), CZaraToolBar::m_sizeLargeImage);
    CZaraToolBar::SetLargeIcons(FALSE);
    EXPECT_EQ(CSize(23, 22), CZaraToolBar::m_sizeLargeButton);
    EXPECT_EQ(CSize(16, 15), CZaraToolBar::m_sizeLargeImage);

    // Read alone before any frame exists.
    m_key.SetRaw(L"LargeIcons", REG_DWORD, {1, 0, 0, 0}, L"DIZToolbarParameters");
    EXPECT_TRUE(CZaraToolBar::LoadLargeIconsState(m_strProfile));
    EXPECT_TRUE(CZaraToolBar::m_bLargeIcons);
    CZaraToolBar::m_bLargeIcons = FALSE;
}

namespace {

std::vector<std::pair<std::wstring, UINT>> s_boxes;
int s_nBoxAnswer = IDOK;

int CALLBACK RecordBox(HWND, LPCTSTR lpszText, LPCTSTR, UINT nType)
{
    s_boxes.emplace_back(lpszText, nType);
    return s_nBoxAnswer;
}

}  // namespace

TEST_F(ToolbarStateTest, ResetPromptNamesTheBarAndResetsOnOk)
{
    m_bars.push_back(std::make_unique<CTestToolBar>());
    CTestToolBar& bar = *m_bars.back();
    ASSERT_TRUE(bar.CreateIn(m_frame.get()));
    ASSERT_TRUE(bar.LoadToolBar(IDR_TB_FIXTURE));
    const std::string strResource = Describe(bar);
    const AFX_MESSAGEBOX_HOOK pfnOld = AfxSetMessageBoxHook(&RecordBox);
    s_boxes.clear();

    // Cancel keeps the customised bar; the name is the trimmed window text.
    bar.RemoveButton(0);
    const std::string strCustomised = Describe(bar);
    bar.SetWindowText(L"  Standard ");
    s_nBoxAnswer = IDCANCEL;
    bar.PostMessage(ZARATOOLBAR_RESETRPROMPT);
    test_pump::Pump();
    EXPECT_EQ(strCustomised, Describe(bar));

    // OK resets to the resource; an empty name is "<Untitled>". The bar's
    // key handling catches the message too.
    bar.SetWindowText(L"");
    s_nBoxAnswer = IDOK;
    MSG msg = {bar.GetSafeHwnd(), ZARATOOLBAR_RESETRPROMPT, 0, 0};
    EXPECT_TRUE(bar.PreTranslateMessage(&msg));
    EXPECT_EQ(strResource, Describe(bar));

    AfxSetMessageBoxHook(pfnOld);
    ASSERT_EQ(2u, s_boxes.size());
    EXPECT_EQ(L"All your changes will be lost! Do you really want to reset the toolbar 'Standard'?", s_boxes[0].first);
    EXPECT_EQ(static_cast<UINT>(MB_OKCANCEL | MB_ICONWARNING), s_boxes[0].second & 0xFF);
    EXPECT_EQ(L"All your changes will be lost! Do you really want to reset the toolbar '<Untitled>'?", s_boxes[1].first);
}

TEST_F(ToolbarStateTest, RowPositionOfAButtonOnAFloatingBar)
{
    CTestToolBar& bar = MakeBar();
    // Rows "1 2 3 |" and "4 5 6 7 8" (the separator ends the first).
    bar.GetButton(3)->m_bWrap = TRUE;
    bar.m_nFloating = 0;
    EXPECT_EQ(-1, bar.GetRowPosition(bar.GetButton(1)));
    bar.m_nFloating = 1;
    const struct {
        int iButton;
        int nExpected;
    } kCases[] = {{0, 4}, {1, 2}, {3, 3}, {4, 4}, {6, 1}, {8, 1}};
    for (const auto& c : kCases)
        EXPECT_EQ(c.nExpected, bar.GetRowPosition(bar.GetButton(c.iButton))) << c.iButton;
    CZaraToolbarButton stranger(9, -1);
    EXPECT_EQ(-1, bar.GetRowPosition(&stranger));
    bar.GetButton(3)->m_bWrap = FALSE;
    EXPECT_EQ(-1, bar.GetRowPosition(bar.GetButton(1)));
}

TEST_F(ToolbarStateTest, BarDeletedWithItsWindowOpenLeavesTheToolbarList)
{
    auto* pBar = new CTestToolBar;
    ASSERT_TRUE(pBar->CreateIn(m_frame.get()));
    const void* pGone = pBar;
    delete pBar;
    for (POSITION pos = CZaraToolBar::GetAllToolbars().GetHeadPosition(); pos != nullptr;)
        EXPECT_NE(pGone, CZaraToolBar::GetAllToolbars().GetNext(pos));
    // The walks over every toolbar meet only live bars.
    CZaraToolBar::SetLargeIcons(TRUE);
    CZaraToolBar::SetLargeIcons(FALSE);
}

// Loading the options sets the look whether or not it changes, and so
// repaints every bar.
TEST_F(ToolbarStateTest, LoadedOptionsSetTheLookAndRepaintEveryTime)
{
    // A locked bar whose sizes are settled: the large-icons option left as
    // it is does not lay it out again, so only the look repaints it.
    CTestToolBar& bar = MakeBar();
    bar.m_bLocked = TRUE;
    CZaraToolBar::SetLargeIcons(CZaraToolBar::m_bLargeIcons);
    bar.SetWindowPos(nullptr, 0, 0, 200, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    // A new look repaints the main window with all its children.
    std::unique_ptr<CWinApp> pApp;
    if (AfxGetApp() == nullptr)
        pApp = std::make_unique<CWinApp>(L"ToolbarStateLook");
    CWnd* pOldMain = AfxGetApp()->m_pMainWnd;
    AfxGetApp()->m_pMainWnd = m_frame.get();
    struct Case {
        BOOL bStored;
        BOOL bCurrent;
    };
    for (const Case& c : {Case{TRUE, TRUE}, Case{FALSE, FALSE}, Case{TRUE, FALSE}, Case{FALSE, TRUE}}) {
        CZaraVisualManager::GetInstance()->SetLook2000(c.bStored);
        ASSERT_TRUE(CZaraToolBar::SaveParameters(m_strProfile));
        CZaraVisualManager::GetInstance()->SetLook2000(c.bCurrent);
        bar.UpdateWindow();
        bar.InvalidateRect(nullptr, FALSE);
        ASSERT_TRUE(bar.GetUpdateRect(nullptr, FALSE));
        EXPECT_TRUE(CZaraToolBar::LoadParameters(m_strProfile));
        EXPECT_EQ(c.bStored, CZaraVisualManager::GetInstance()->IsLook2000());
        CRect rectPending;
        const BOOL bPending = bar.GetUpdateRect(&rectPending, FALSE);
        EXPECT_FALSE(bPending) << c.bStored << c.bCurrent;
        CRect rectClient;
        bar.GetClientRect(rectClient);
        if (bPending)
            EXPECT_EQ(rectClient, rectPending) << c.bStored << c.bCurrent;
    }
    AfxGetApp()->m_pMainWnd = pOldMain;
    CZaraVisualManager::GetInstance()->SetLook2000(FALSE);
    bar.ValidateRect(nullptr);
}

// A locked bar keeps its images to itself: a reset to its resource leaves
// the command images and sizes every other bar draws with as they were,
// and the bar still draws from its own images.
TEST_F(ToolbarStateTest, ResetOfALockedBarLeavesTheSharedImagesAlone)
{
    m_bars.push_back(std::make_unique<CTestToolBar>());
    CTestToolBar& bar = *m_bars.back();
    ASSERT_TRUE(bar.CreateIn(m_frame.get()));
    ASSERT_TRUE(bar.LoadToolBar(IDR_TB_FIXTURE, 0, 0, TRUE));
    // Another bar's images for the same commands.
    const UINT kIds[] = {ID_TB_BACK, ID_TB_NEXT, ID_TB_FINISH};
    for (UINT uiId : kIds)
        CZaraToolBar::m_CommandImages.SetAt(uiId, static_cast<int>(40 + uiId));
    const CSize sizeButton = CZaraToolBar::m_sizeButton;
    const CSize sizeImage = CZaraToolBar::m_sizeImage;
    const std::string strLockedImages = ButtonImages(bar);

    ASSERT_TRUE(bar.ResetToolbar());
    for (UINT uiId : kIds) {
        int iImage = -1;
        EXPECT_TRUE(CZaraToolBar::m_CommandImages.Lookup(uiId, iImage)) << uiId;
        EXPECT_EQ(static_cast<int>(40 + uiId), iImage) << uiId;
    }
    EXPECT_EQ(sizeButton, CZaraToolBar::m_sizeButton);
    EXPECT_EQ(sizeImage, CZaraToolBar::m_sizeImage);
    EXPECT_TRUE(bar.m_bLocked);
    EXPECT_EQ("1 | 2 3", Describe(bar));
    EXPECT_EQ(strLockedImages, ButtonImages(bar));
}
