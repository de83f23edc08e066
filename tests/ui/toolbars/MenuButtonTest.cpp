// The menu button's sub-item tree: from and to a menu handle, copies,
// comparisons and the archive, which takes nothing but fresh menu buttons
// in a tree of bounded depth.

#include "ToolbarTestSupport.h"

#include "CZaraGlobalData.h"
#include "CZaraToolBarImages.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraVisualManagerXP.h"
#include "CZaraWorkspace.h"
#include "DibCanvas.h"
#include "MenuGlyphSet.h"
#include "MenuRowTestLook.h"
#include "ScopedRestore.h"

#include <algorithm>
#include <climits>
#include <memory>

#include <string>

namespace {

// "id[flags](sub items)": flags r radio, c checked, d disabled, b break, * default.
std::string DescribeMenu(HMENU hMenu)
{
    std::string out;
    const UINT uiDefault = ::GetMenuDefaultItem(hMenu, FALSE, 0);
    for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
        if (i > 0)
            out += ' ';
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE;
        ::GetMenuItemInfoW(hMenu, i, TRUE, &info);
        if (info.fType & MFT_SEPARATOR) {
            out += '|';
            continue;
        }
        out += info.hSubMenu != nullptr ? std::string("sub") : std::to_string(info.wID);
        std::string flags;
        if (info.fType & MFT_RADIOCHECK)
            flags += 'r';
        if (info.fState & MFS_CHECKED)
            flags += 'c';
        if (info.fState & MFS_DISABLED)
            flags += 'd';
        if (info.fType & MFT_MENUBREAK)
            flags += 'b';
        if (info.hSubMenu == nullptr && info.wID == uiDefault)
            flags += '*';
        if (!flags.empty())
            out += "[" + flags + "]";
        if (info.hSubMenu != nullptr)
            out += "(" + DescribeMenu(info.hSubMenu) + ")";
    }
    return out;
}

// A menu with every kind of item: radio check, grayed, break, default,
// separators and a nested sub-menu.
HMENU MakeTestMenu()
{
    HMENU hSub = ::CreatePopupMenu();
    ::AppendMenuW(hSub, MF_STRING, 21, L"Inner &one");
    ::AppendMenuW(hSub, MF_STRING | MF_CHECKED, 22, L"Inner two");
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING | MF_CHECKED | MFT_RADIOCHECK, 11, L"&Radio");
    ::AppendMenuW(hMenu, MF_STRING | MF_GRAYED, 12, L"&Grayed");
    ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(hMenu, MF_STRING | MF_MENUBREAK, 13, L"&Break");
    ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), L"&Sub");
    ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(hMenu, MF_STRING, 14, L"&Default\tCtrl+D");
    ::SetMenuDefaultItem(hMenu, 14, FALSE);
    return hMenu;
}

CZaraToolbarMenuButton* Item(const CZaraToolbarMenuButton& button, int i)
{
    return static_cast<CZaraToolbarMenuButton*>(button.GetCommands().GetAt(button.GetCommands().FindIndex(i)));
}

// The cause of the archive exception a load raised; 0 when it loaded.
int LoadFailure(CObject& object, const std::vector<BYTE>& bytes)
{
    try {
        Load(object, bytes);
    } catch (CArchiveException* e) {
        const int nCause = e->m_cause;
        e->Delete();
        return nCause;
    }
    return 0;
}

class MenuButtonTest : public ToolbarTest {};

}  // namespace

TEST_F(MenuButtonTest, MenuHandleRoundTrip)
{
    HMENU hMenu = MakeTestMenu();
    CZaraToolbarMenuButton button(0, hMenu, -1, L"&File");
    ::DestroyMenu(hMenu);

    ASSERT_EQ(7, button.GetCommands().GetCount());
    EXPECT_TRUE(Item(button, 0)->m_bIsRadio);
    EXPECT_TRUE(Item(button, 0)->m_nStyle & TBBS_CHECKED);
    EXPECT_TRUE(Item(button, 1)->m_nStyle & TBBS_DISABLED);
    EXPECT_EQ(0u, Item(button, 2)->m_nID);
    EXPECT_TRUE(Item(button, 3)->m_nStyle & CZaraToolbarMenuButton::kMenuBreakStyle);
    EXPECT_EQ(CZaraToolbarMenuButton::kSubMenuId, Item(button, 4)->m_nID);
    EXPECT_EQ(2, Item(button, 4)->GetCommands().GetCount());
    EXPECT_TRUE(Item(button, 6)->m_bDefault);
    EXPECT_EQ(CString(L"&Default\tCtrl+D"), Item(button, 6)->m_strText);

    HMENU hBack = button.CreateMenu();
    ASSERT_NE(nullptr, hBack);
    // Grayed comes back as disabled; the rest as it was.
    EXPECT_EQ("11[rc] 12[d] | 13[b] sub(21 22[c]) | 14[*]", DescribeMenu(hBack));
    ::DestroyMenu(hBack);
}

TEST_F(MenuButtonTest, MenusOfButtonsWithoutItems)
{
    CZaraToolbarMenuButton command(100, nullptr, -1, L"Command");
    EXPECT_EQ(nullptr, command.CreateMenu());

    command.m_bMenuOnly = TRUE;
    HMENU hMenu = command.CreateMenu();
    ASSERT_NE(nullptr, hMenu);
    EXPECT_EQ(0, ::GetMenuItemCount(hMenu));
    ::DestroyMenu(hMenu);

    CZaraToolbarMenuButton subMenu(CZaraToolbarMenuButton::kSubMenuId, nullptr, -1, L"Sub");
    hMenu = subMenu.CreateMenu();
    ASSERT_NE(nullptr, hMenu);
    ::DestroyMenu(hMenu);

    EXPECT_FALSE(command.CreateFromMenu(reinterpret_cast<HMENU>(static_cast<INT_PTR>(0x1234))));
    EXPECT_TRUE(command.GetCommands().IsEmpty());
}

TEST_F(MenuButtonTest, CopiesAndComparisons)
{
    HMENU hMenu = MakeTestMenu();
    CZaraToolbarMenuButton button(0, hMenu, -1, L"&File");
    ::DestroyMenu(hMenu);
    button.m_nPaletteRows = 3;

    CZaraToolbarMenuButton copy;
    copy.CopyFrom(button);
    EXPECT_EQ(3, copy.m_nPaletteRows);
    EXPECT_TRUE(copy.CompareWith(button));
    EXPECT_NE(Item(button, 4), Item(copy, 4)) << "items are copied, not shared";

    Item(copy, 4)->m_listCommands.RemoveHead();
    EXPECT_FALSE(copy.CompareWith(button)) << "a sub-menu with an item less";
}

// A menu button copied from a plain button takes the plain button's
// fields and reads nothing a plain button does not have: its own menu
// fields and items stay as they were.
TEST_F(MenuButtonTest, CopyFromAPlainButtonTakesOnlyTheButtonsFields)
{
    // Whatever follows the plain button in memory is not a menu button's.
    struct Padded {
        CZaraToolbarButton button{31, 2, L"&New"};
        BYTE filler[512];
    };
    auto pSource = std::make_unique<Padded>();
    memset(pSource->filler, 0xFF, sizeof(pSource->filler));
    HMENU hMenu = MakeTestMenu();
    CZaraToolbarMenuButton copy(0, hMenu, -1, L"&File");
    ::DestroyMenu(hMenu);
    copy.m_nPaletteRows = 3;
    const INT_PTR nItems = copy.GetCommands().GetCount();
    ASSERT_GT(nItems, 0);
    copy.CopyFrom(pSource->button);
    EXPECT_EQ(31u, copy.m_nID);
    EXPECT_STREQ(L"&New", copy.m_strText);
    EXPECT_EQ(3, copy.m_nPaletteRows);
    EXPECT_EQ(nItems, copy.GetCommands().GetCount());
}

TEST_F(MenuButtonTest, ArchiveGoldenBytes)
{
    CZaraToolbarMenuButton button(5, nullptr, -1, L"M");
    auto* pItem = new CZaraToolbarMenuButton(6, nullptr, -1, L"S");
    button.m_listCommands.AddTail(pItem);

    const std::vector<BYTE> kBytes = {
        5, 0, 0, 0,  0, 0, 0, 0,  0xFF, 0xFF, 0xFF, 0xFF,          // id, style, image
        0xFF, 0xFE, 0xFF, 1, 'M', 0,                               // caption
        1, 0, 0, 0,  0, 0, 0, 0,  1, 0, 0, 0,  0, 0, 0, 0,         // user, dragged, text, image
        0, 0, 0, 0,                                                // tear-off bar
        1, 0,                                                      // one item
        0xFF, 0xFF, 1, 0, 22, 0,                                   // new class, schema 1, name
        'C', 'Z', 'a', 'r', 'a', 'T', 'o', 'o', 'l', 'b', 'a', 'r', 'M', 'e', 'n', 'u', 'B', 'u', 't', 't', 'o', 'n',
        6, 0, 0, 0,  0, 0, 0, 0,  0xFF, 0xFF, 0xFF, 0xFF,
        0xFF, 0xFE, 0xFF, 1, 'S', 0,
        1, 0, 0, 0,  0, 0, 0, 0,  1, 0, 0, 0,  0, 0, 0, 0,
        0, 0, 0, 0,
        0, 0};
    EXPECT_EQ(kBytes, Store(button));

    CZaraToolbarMenuButton loaded;
    Load(loaded, kBytes);
    EXPECT_EQ(5u, loaded.m_nID);
    ASSERT_EQ(1, loaded.GetCommands().GetCount());
    EXPECT_EQ(6u, Item(loaded, 0)->m_nID);
    EXPECT_EQ(CString(L"S"), Item(loaded, 0)->m_strText);
}

TEST_F(MenuButtonTest, PaletteFieldsFollowTheDataVersion)
{
    CZaraToolbarMenuButton button(5, nullptr, -1, L"M");
    button.m_bMenuPaletteMode = TRUE;
    button.m_nPaletteRows = 2;

    CZaraWorkspace workspace;
    struct Case {
        int nMajor;
        int nMinor;
        bool bWritten;
        bool bRead;
    };
    // 6.52 and later hold the fields; 7.0 wrote none; unknown neither.
    const Case kCases[] = {{6, 52, true, true}, {7, 0, true, false}, {6, 51, false, false}, {-1, -1, false, false}};
    for (const Case& c : kCases) {
        workspace.m_nStoredMajor = c.nMajor;
        workspace.m_nStoredMinor = c.nMinor;
        // The base button's part, then the tear-off bar, the palette
        // fields when present and no items.
        auto Tail = [&button](bool bFields, bool bVisibleFlag = true) {
            CMemFile file;
            {
                CArchive ar(&file, CArchive::store);
                button.CZaraToolbarButton::Serialize(ar);
                ar.Close();
            }
            std::vector<BYTE> bytes = Bytes(file);
            if (!bVisibleFlag)
                bytes.resize(bytes.size() - 4);  // 7.0 saved the button without its visible flag
            bytes.insert(bytes.end(), {0, 0, 0, 0});
            if (bFields)
                bytes.insert(bytes.end(), {1, 0, 0, 0, 2, 0, 0, 0});
            bytes.insert(bytes.end(), {0, 0});
            return bytes;
        };
        EXPECT_EQ(Tail(c.bWritten), Store(button)) << c.nMajor << "." << c.nMinor;
        CZaraToolbarMenuButton loaded;
        EXPECT_EQ(0, LoadFailure(loaded, Tail(c.bRead, workspace.GetDataVersion() != 0x70000)))
            << c.nMajor << "." << c.nMinor;
        EXPECT_EQ(c.bRead, loaded.m_bMenuPaletteMode != FALSE) << c.nMajor << "." << c.nMinor;
        EXPECT_EQ(c.bRead ? 2 : 1, loaded.m_nPaletteRows) << c.nMajor << "." << c.nMinor;
    }
}

TEST_F(MenuButtonTest, PaletteRowsBelowOneAreRefused)
{
    CZaraWorkspace workspace;
    workspace.m_nStoredMajor = 6;
    workspace.m_nStoredMinor = 52;
    CZaraToolbarMenuButton button(5, nullptr, -1, L"M");
    button.m_nPaletteRows = 0;
    const std::vector<BYTE> bytes = Store(button);

    CZaraToolbarMenuButton loaded;
    loaded.m_nPaletteRows = 4;
    EXPECT_EQ(CArchiveException::genericException, LoadFailure(loaded, bytes));
    EXPECT_EQ(4, loaded.m_nPaletteRows);
}

TEST_F(MenuButtonTest, SubItemsOfAForeignClassAreRefused)
{
    // A plain toolbar button where only menu buttons may stand.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CZaraToolbarMenuButton head(5, nullptr, -1, L"M");
        CZaraToolbarButton foreign(6, -1, L"S");
        head.CZaraToolbarButton::Serialize(ar);
        ar << static_cast<DWORD>(0);
        ar.WriteCount(1);
        ar.WriteObject(&foreign);
        ar.Close();
    }
    CZaraToolbarMenuButton loaded;
    loaded.m_listCommands.AddTail(new CZaraToolbarMenuButton(9, nullptr, -1, L"Kept"));
    EXPECT_EQ(CArchiveException::badClass, LoadFailure(loaded, Bytes(file)));
    ASSERT_EQ(1, loaded.GetCommands().GetCount()) << "a failed load leaves the items as they were";
    EXPECT_EQ(9u, Item(loaded, 0)->m_nID);
}

TEST_F(MenuButtonTest, TheSameSubItemTwiceIsRefused)
{
    CZaraToolbarMenuButton head(5, nullptr, -1, L"M");
    CZaraToolbarMenuButton shared(6, nullptr, -1, L"S");
    head.m_listCommands.AddTail(&shared);
    head.m_listCommands.AddTail(&shared);
    const std::vector<BYTE> bytes = Store(head);
    head.m_listCommands.RemoveAll();

    CZaraToolbarMenuButton loaded;
    EXPECT_EQ(CArchiveException::badIndex, LoadFailure(loaded, bytes));
    EXPECT_TRUE(loaded.GetCommands().IsEmpty());
}

TEST_F(MenuButtonTest, NestingIsBounded)
{
    // A chain of sub-menus nDepth deep under the head.
    auto Chain = [](int nDepth) {
        CZaraToolbarMenuButton head(CZaraToolbarMenuButton::kSubMenuId, nullptr, -1, L"0");
        CZaraToolbarMenuButton* pLast = &head;
        for (int i = 1; i < nDepth; ++i) {
            auto* pNext = new CZaraToolbarMenuButton(CZaraToolbarMenuButton::kSubMenuId, nullptr, -1, L"n");
            pLast->m_listCommands.AddTail(pNext);
            pLast = pNext;
        }
        return Store(head);
    };
    CZaraToolbarMenuButton sixteen;
    EXPECT_EQ(0, LoadFailure(sixteen, Chain(16)));
    int nDepth = 0;
    for (const CZaraToolbarMenuButton* p = &sixteen; !p->GetCommands().IsEmpty(); p = Item(*p, 0))
        ++nDepth;
    EXPECT_EQ(15, nDepth);

    CZaraToolbarMenuButton seventeen;
    EXPECT_NE(0, LoadFailure(seventeen, Chain(17)));
    CZaraToolbarMenuButton hundred;
    EXPECT_NE(0, LoadFailure(hundred, Chain(100)));
    EXPECT_TRUE(hundred.GetCommands().IsEmpty());

    // A failed load leaves nothing behind that a later one could reach.
    CZaraToolbarMenuButton again;
    EXPECT_EQ(0, LoadFailure(again, Chain(3)));
}

namespace {

const COLORREF kGlassInterior = RGB(0, 0, 128);

// The bounds of the pixels that differ from the interior.
CRect GlyphInk(const DibCanvas& canvas)
{
    CRect rect(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            if (DibCanvas::Near(canvas.Pixel(x, y), kGlassInterior, 8))
                continue;
            rect.left = std::min<LONG>(rect.left, x);
            rect.top = std::min<LONG>(rect.top, y);
            rect.right = std::max<LONG>(rect.right, x + 1);
            rect.bottom = std::max<LONG>(rect.bottom, y + 1);
        }
    }
    return rect;
}

bool HasWhite(const DibCanvas& canvas)
{
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if (DibCanvas::Near(canvas.Pixel(x, y), RGB(255, 255, 255), 8))
                return true;
    return false;
}

// On glass a drop-down button's arrow keeps its natural size, also with
// large icons; under a maximised frame's dark caption before Windows 7 a
// look may ask for it in white.
TEST_F(MenuButtonTest, GlassArrowsKeepTheirSizeAndTurnWhiteOnADarkCaption)
{
    MenuRowLookScope look;
    CMenuRowTestLook::s_clrInterior = kGlassInterior;
    TestFrame frame;
    CTestToolBar bar;
    ASSERT_TRUE(bar.CreateIn(&frame));
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, 11, L"&One");
    bar.InsertButton(new CZaraToolbarMenuButton(0, hMenu, -1, L"Drop"));
    ::DestroyMenu(hMenu);
    auto* pButton = static_cast<CZaraToolbarMenuButton*>(bar.GetButton(0));
    ASSERT_TRUE(pButton->m_bDrawDownArrow);
    pButton->m_bText = FALSE;
    pButton->m_bImage = FALSE;
    ScopedValue<BOOL> win7(g_globalData.m_bIsWin7OrLater, FALSE);
    ScopedValue<BOOL> glass(CZaraToolBarImages::s_bIsDrawOnGlass, FALSE);
    ScopedValue<BOOL> large(CZaraToolBar::m_bLargeIcons, FALSE);
    const CRect rect(0, 0, 60, 40);
    auto Draw = [&](DibCanvas& canvas) { pButton->OnDraw(&canvas.DC(), rect, nullptr, TRUE, FALSE, FALSE, FALSE); };

    // The arrow's size: plain, large, large on glass.
    DibCanvas plain(rect.Width(), rect.Height(), kGlassInterior);
    Draw(plain);
    const CRect rectPlain = GlyphInk(plain);
    ASSERT_LT(rectPlain.left, rectPlain.right) << "no arrow drawn";
    CZaraToolBar::m_bLargeIcons = TRUE;
    DibCanvas doubled(rect.Width(), rect.Height(), kGlassInterior);
    Draw(doubled);
    ASSERT_NE(rectPlain.Size(), GlyphInk(doubled).Size()) << "large icons draw a larger arrow";
    CZaraToolBarImages::s_bIsDrawOnGlass = TRUE;
    DibCanvas onGlass(rect.Width(), rect.Height(), kGlassInterior);
    Draw(onGlass);
    EXPECT_EQ(rectPlain.Size(), GlyphInk(onGlass).Size());
    CZaraToolBar::m_bLargeIcons = FALSE;

    // White only on glass, under a maximised frame, before Windows 7, when
    // the look asks.
    ScopedRestore restoreFrame([&frame] {
        if (frame.GetSafeHwnd() != nullptr)
            frame.ModifyStyle(WS_MAXIMIZE, 0);
    });
    struct Case {
        const char* pszName;
        BOOL bGlass;
        BOOL bMaximized;
        BOOL bWin7;
        BOOL bLookWhite;
        bool bWhite;
    } cases[] = {
        {"all", TRUE, TRUE, FALSE, TRUE, true},
        {"no glass", FALSE, TRUE, FALSE, TRUE, false},
        {"not maximised", TRUE, FALSE, FALSE, TRUE, false},
        {"Windows 7", TRUE, TRUE, TRUE, TRUE, false},
        {"look says no", TRUE, TRUE, FALSE, FALSE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CZaraToolBarImages::s_bIsDrawOnGlass = c.bGlass;
        g_globalData.m_bIsWin7OrLater = c.bWin7;
        CMenuRowTestLook::s_bWhiteGlyphs = c.bLookWhite;
        frame.ModifyStyle(c.bMaximized ? 0 : WS_MAXIMIZE, c.bMaximized ? WS_MAXIMIZE : 0);
        ASSERT_EQ(c.bMaximized != FALSE, frame.IsZoomed() != FALSE);
        DibCanvas canvas(rect.Width(), rect.Height(), kGlassInterior);
        Draw(canvas);
        EXPECT_EQ(c.bWhite, HasWhite(canvas));
    }
}

}  // namespace

namespace menu_button_split_test {

// The flat look as the current look for the scope.
class FlatLookScope {
public:
    FlatLookScope() { CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManagerXP)); }
    ~FlatLookScope() { CZaraVisualManager::SetDefaultManager(nullptr); }
    FlatLookScope(const FlatLookScope&) = delete;
    FlatLookScope& operator=(const FlatLookScope&) = delete;
};

// A hot split button (a command with a menu) shows the divider between its
// two parts along the arrow part's leading edge: down its left side on a
// horizontal bar, across its top on a vertical one.
TEST_F(MenuButtonTest, AHotSplitButtonShowsTheDividerAlongItsArrowPart)
{
    FlatLookScope look;
    auto* pLook = DYNAMIC_DOWNCAST(CZaraVisualManagerXP, CZaraVisualManager::GetInstance());
    ASSERT_NE(nullptr, pLook);
    const COLORREF clrDivider = pLook->m_clrMenuItemBorder;
    const COLORREF kBack = RGB(1, 2, 3);
    ASSERT_NE(clrDivider, pLook->m_clrHighlight);

    struct Case {
        const char* pszName;
        DWORD dwAlign;
        BOOL bHorz;
        CRect rect;
    } cases[] = {
        {"horizontal bar", CBRS_ALIGN_TOP, TRUE, CRect(0, 0, 48, 24)},
        {"vertical bar", CBRS_ALIGN_LEFT, FALSE, CRect(0, 0, 24, 48)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        TestFrame frame;
        CTestToolBar bar;
        ASSERT_TRUE(bar.CreateIn(&frame, c.dwAlign));
        HMENU hMenu = ::CreatePopupMenu();
        ::AppendMenuW(hMenu, MF_STRING, 11, L"&One");
        bar.InsertButton(new CZaraToolbarMenuButton(ID_TB_BACK, hMenu, -1, L"Split"));
        ::DestroyMenu(hMenu);
        auto* pButton = static_cast<CZaraToolbarMenuButton*>(bar.GetButton(0));
        ASSERT_TRUE(pButton->m_bDrawDownArrow);
        pButton->m_bText = FALSE;
        pButton->m_bImage = FALSE;

        DibCanvas canvas(c.rect.Width(), c.rect.Height(), kBack);
        pButton->OnDraw(&canvas.DC(), c.rect, nullptr, c.bHorz, FALSE, TRUE, FALSE, FALSE);
        const CRect rectArrow = pButton->GetArrowRect();
        ASSERT_FALSE(rectArrow.IsRectEmpty());
        // Short of the corners, where the button's own frame may run.
        if (c.bHorz) {
            for (int y = rectArrow.top + 2; y < rectArrow.bottom - 2; ++y)
                EXPECT_EQ(clrDivider, canvas.Pixel(rectArrow.left, y)) << "row " << y;
        } else {
            for (int x = rectArrow.left + 2; x < rectArrow.right - 2; ++x)
                EXPECT_EQ(clrDivider, canvas.Pixel(x, rectArrow.top)) << "column " << x;
        }
        bar.DestroyWindow();
    }
}

// A drop-down or split button draws its borders whenever it is outside
// customise mode: a bar that hides the hot border of its plain buttons
// still shows an open, pressed or hot menu button framed.
TEST_F(MenuButtonTest, ADropDownDrawsItsBordersWhateverTheBarsHotBorder)
{
    RecordingLookScope look;
    const UINT kSplit = 41000;
    const struct {
        const char* pszName;
        UINT nID;  // 0: a plain drop-down, else a split button
        UINT nStyle;
        BOOL bClickedOnArrow;
        BOOL bHighlight;
        BOOL bDrawBorder;
        BOOL bCustomize;
        std::vector<std::string> borders;
    } cases[] = {
        {"hot, hot border off", 0, 0, FALSE, TRUE, FALSE, FALSE, {"border 0 2"}},
        {"hot, hot border on", 0, 0, FALSE, TRUE, TRUE, FALSE, {"border 0 2"}},
        {"pressed, hot border off", 0, TBBS_PRESSED, FALSE, FALSE, FALSE, FALSE, {"border 0 1"}},
        {"checked, hot border off", 0, TBBS_CHECKED, FALSE, FALSE, FALSE, FALSE, {"border 0 1"}},
        {"split arrow checked, hot border off", kSplit, TBBS_CHECKED, TRUE, FALSE, FALSE, FALSE,
         {"border 41000 2", "border 41000 1"}},
        {"hot in customise mode", 0, 0, FALSE, TRUE, TRUE, TRUE, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        TestFrame frame;
        CTestToolBar bar;
        ASSERT_TRUE(bar.CreateIn(&frame));
        HMENU hMenu = ::CreatePopupMenu();
        ::AppendMenuW(hMenu, MF_STRING, 11, L"&One");
        bar.InsertButton(new CZaraToolbarMenuButton(c.nID, hMenu, -1, L"Drop"));
        ::DestroyMenu(hMenu);
        auto* pButton = static_cast<CZaraToolbarMenuButton*>(bar.GetButton(0));
        ASSERT_TRUE(pButton->m_bDrawDownArrow);
        pButton->m_bText = FALSE;
        pButton->m_bImage = FALSE;
        pButton->m_nStyle = (pButton->m_nStyle & ~(TBBS_PRESSED | TBBS_CHECKED)) | c.nStyle;
        pButton->m_bClickedOnMenu = c.bClickedOnArrow;
        const CRect rect(0, 0, 40, 24);
        DibCanvas canvas(rect.Width(), rect.Height());
        CRecordingLook::s_calls.clear();
        pButton->OnDraw(&canvas.DC(), rect, nullptr, TRUE, c.bCustomize, c.bHighlight, c.bDrawBorder, FALSE);
        std::vector<std::string> borders;
        for (const std::string& call : CRecordingLook::s_calls)
            if (call.compare(0, 7, "border ") == 0)
                borders.push_back(call);
        EXPECT_EQ(c.borders, borders);
        bar.DestroyWindow();
    }
}

}  // namespace menu_button_split_test

namespace menu_button_palette_test {

bool SameImage(const DibCanvas& a, const DibCanvas& b)
{
    return a.PixelCount() == b.PixelCount() &&
           std::equal(a.Bits(), a.Bits() + a.PixelCount(), b.Bits());
}

// A palette drop-down shows the last choice in its place, so its checked
// state is not drawn; an ordinary drop-down's is.
TEST_F(MenuButtonTest, APaletteDropDownIsNotDrawnChecked)
{
    const struct {
        const char* pszName;
        BOOL bPalette;
        bool bSameAsUnchecked;
    } cases[] = {
        {"palette", TRUE, true},
        {"menu", FALSE, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        TestFrame frame;
        CTestToolBar bar;
        ASSERT_TRUE(bar.CreateIn(&frame));
        HMENU hMenu = ::CreatePopupMenu();
        ::AppendMenuW(hMenu, MF_STRING, 11, L"&One");
        bar.InsertButton(new CZaraToolbarMenuButton(0, hMenu, -1, L"Drop"));
        ::DestroyMenu(hMenu);
        auto* pButton = static_cast<CZaraToolbarMenuButton*>(bar.GetButton(0));
        pButton->m_bMenuPaletteMode = c.bPalette;
        const CRect rect(0, 0, 60, 24);
        const UINT nStyle = pButton->m_nStyle & ~TBBS_CHECKED;

        DibCanvas unchecked(rect.Width(), rect.Height());
        pButton->m_nStyle = nStyle;
        pButton->OnDraw(&unchecked.DC(), rect, nullptr, TRUE, FALSE, FALSE, TRUE);
        DibCanvas checked(rect.Width(), rect.Height());
        pButton->m_nStyle = nStyle | TBBS_CHECKED;
        pButton->OnDraw(&checked.DC(), rect, nullptr, TRUE, FALSE, FALSE, TRUE);
        EXPECT_EQ(nStyle | TBBS_CHECKED, pButton->m_nStyle) << "the style comes back after drawing";
        EXPECT_EQ(c.bSameAsUnchecked, SameImage(unchecked, checked));
        bar.DestroyWindow();
    }
}

// The dark pixels of the arrow glyph inside the arrow part, short of the
// part's edges where a border may run.
CRect GlyphBounds(const DibCanvas& canvas, CRect rectArrow)
{
    rectArrow.DeflateRect(2, 2);
    CRect rectGlyph(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = std::max(0L, rectArrow.top); y < std::min(static_cast<LONG>(canvas.Height()), rectArrow.bottom); ++y)
        for (int x = std::max(0L, rectArrow.left); x < std::min(static_cast<LONG>(canvas.Width()), rectArrow.right);
             ++x) {
            const COLORREF clr = canvas.Pixel(x, y);
            if (GetRValue(clr) < 80 && GetGValue(clr) < 80 && GetBValue(clr) < 80) {
                rectGlyph.left = std::min(rectGlyph.left, static_cast<LONG>(x));
                rectGlyph.top = std::min(rectGlyph.top, static_cast<LONG>(y));
                rectGlyph.right = std::max(rectGlyph.right, static_cast<LONG>(x + 1));
                rectGlyph.bottom = std::max(rectGlyph.bottom, static_cast<LONG>(y + 1));
            }
        }
    return rectGlyph;
}

// The base look pushes a pressed drop-down's arrow in by a pixel; from the
// flat look on the arrow stays where it is.
TEST_F(MenuButtonTest, APressedDropDownKeepsItsArrowInPlaceFromTheFlatLookOn)
{
    const struct {
        const char* pszName;
        bool bFlatLook;
        CPoint ptShift;
    } cases[] = {
        {"base look", false, CPoint(1, 1)},
        {"flat look", true, CPoint(0, 0)},
    };
    // The base look comes back however the test ends.
    struct BaseLookAtEnd {
        ~BaseLookAtEnd() { CZaraVisualManager::SetDefaultManager(nullptr); }
    } baseLookAtEnd;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        CZaraVisualManager::SetDefaultManager(c.bFlatLook ? RUNTIME_CLASS(CZaraVisualManagerXP) : nullptr);
        TestFrame frame;
        CTestToolBar bar;
        ASSERT_TRUE(bar.CreateIn(&frame));
        HMENU hMenu = ::CreatePopupMenu();
        ::AppendMenuW(hMenu, MF_STRING, 11, L"&One");
        bar.InsertButton(new CZaraToolbarMenuButton(0, hMenu, -1, L"Drop"));
        ::DestroyMenu(hMenu);
        auto* pButton = static_cast<CZaraToolbarMenuButton*>(bar.GetButton(0));
        ASSERT_TRUE(pButton->m_bDrawDownArrow);
        pButton->m_bText = FALSE;
        pButton->m_bImage = FALSE;
        const CRect rect(0, 0, 40, 24);
        const UINT nStyle = pButton->m_nStyle & ~(TBBS_CHECKED | TBBS_PRESSED);

        DibCanvas up(rect.Width(), rect.Height());
        pButton->m_nStyle = nStyle;
        pButton->OnDraw(&up.DC(), rect, nullptr, TRUE, FALSE, FALSE, TRUE);
        const CRect rectUp = GlyphBounds(up, pButton->GetArrowRect());
        DibCanvas down(rect.Width(), rect.Height());
        pButton->m_nStyle = nStyle | TBBS_PRESSED;
        pButton->OnDraw(&down.DC(), rect, nullptr, TRUE, FALSE, FALSE, TRUE);
        const CRect rectDown = GlyphBounds(down, pButton->GetArrowRect());
        ASSERT_FALSE(rectUp.IsRectEmpty());
        CRect rectExpected = rectUp;
        rectExpected.OffsetRect(c.ptShift);
        EXPECT_EQ(rectExpected, rectDown);
        bar.DestroyWindow();
    }
}

}  // namespace menu_button_palette_test

namespace menu_button_measure_test {

// A menu row's allowance for its sub-menu arrow is taken from the regular
// font, whatever font its text is measured in (the bold of a default item,
// a popup's own font): only the text's own width changes with the font.
TEST_F(MenuButtonTest, AMenuRowsArrowAllowanceComesFromTheRegularFont)
{
    CZaraToolbarMenuButton row(12345, nullptr, -1, L"Open");
    row.m_bMenuMode = TRUE;
    row.m_bText = TRUE;
    row.m_bImage = FALSE;
    CFont big;
    ASSERT_TRUE(big.CreateFont(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial"));
    DibCanvas canvas(10, 10);
    CDC& dc = canvas.DC();
    const CSize sizeDefault(18, 22);
    // The row's width beyond its text's width in the font.
    auto Beyond = [&](CFont* pFont) {
        CFont* pOld = dc.SelectObject(pFont);
        const CSize size = row.OnCalculateSize(&dc, sizeDefault, TRUE);
        const CSize sizeText = dc.GetTextExtent(CString(L"Open"));
        dc.SelectObject(pOld);
        return static_cast<int>(size.cx - sizeText.cx);
    };
    const int nRegular = Beyond(&g_globalData.m_fontRegular);
    const struct {
        const char* pszName;
        CFont* pFont;
    } cases[] = {{"bold", &g_globalData.m_fontBold}, {"big", &big}};
    for (const auto& c : cases)
        EXPECT_EQ(nRegular, Beyond(c.pFont)) << c.pszName;
}

// Menu texts of any length come over whole.
TEST_F(MenuButtonTest, LongMenuTextsComeOverWhole)
{
    const CString strLong = CString(L'x', 600) + L"end";
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, 11, strLong);
    CZaraToolbarMenuButton button;
    ASSERT_TRUE(button.CreateFromMenu(hMenu));
    ::DestroyMenu(hMenu);
    ASSERT_EQ(1, button.GetCommands().GetCount());
    EXPECT_EQ(std::wstring(strLong.GetString()), std::wstring(Item(button, 0)->m_strText.GetString()));
}

}  // namespace menu_button_measure_test
