// The user's tools on the ribbon: a panel's placeholder becomes one button
// per tool; the tools and the placeholder stay off the quick access
// toolbar and the customisation lists, and command update leaves a tool
// enabled though no handler of the frame knows its command.

#include "CZaraGridCtrl.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonCmdUI.h"
#include "CZaraRibbonCommandsListBox.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonFloaty.h"
#include "CZaraRibbonPanelMenu.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraUserTool.h"
#include "CZaraUserToolsManager.h"
#include "DibCanvas.h"
#include "RibbonTestSupport.h"
#include "UiRibbonTestIds.h"

#include <gtest/gtest.h>

#include <vector>

namespace ribbon_user_tools_test {

namespace {

const UINT kPlaceholder = 42000;
const UINT kFirstTool = 42001;
const UINT kLastTool = 42009;

// A user-tools manager of the test's own; the program's manager (if any)
// again afterwards.
class UserToolsScope {
public:
    explicit UserToolsScope(CRuntimeClass* pToolClass = nullptr)
        : m_pSaved(g_pUserToolsManager), m_manager(kPlaceholder, kFirstTool, kLastTool, pToolClass)
    {
    }
    ~UserToolsScope() { g_pUserToolsManager = m_pSaved; }
    UserToolsScope(const UserToolsScope&) = delete;
    UserToolsScope& operator=(const UserToolsScope&) = delete;

    CZaraUserTool* Add(LPCTSTR lpszName, LPCTSTR lpszCommand = nullptr)
    {
        CZaraUserTool* pTool = m_manager.CreateNewTool();
        pTool->m_strName = lpszName;
        if (lpszCommand != nullptr)
            pTool->SetCommand(lpszCommand);
        return pTool;
    }

private:
    CZaraUserToolsManager* m_pSaved;

public:
    CZaraUserToolsManager m_manager;
};

// What a panel holds: command id and text of each element, in order.
struct Held {
    UINT nID;
    CString strText;
    bool operator==(const Held& other) const { return nID == other.nID && strText == other.strText; }
};

std::vector<Held> Contents(const CZaraRibbonPanel& panel)
{
    std::vector<Held> held;
    for (int i = 0; i < panel.GetCount(); ++i)
        held.push_back({panel.GetElement(i)->GetID(), panel.GetElement(i)->GetText()});
    return held;
}

void PrintTo(const Held& held, std::ostream* os)
{
    *os << held.nID << " \"" << static_cast<const char*>(CT2A(held.strText)) << "\"";
}

}  // namespace

// A panel with the placeholder between two commands: the layout puts one
// button for each of three tools after it, named and in the order of the
// user's list, with the name as tooltip; the placeholder takes no room and
// the buttons are laid out. A changed list changes the buttons.
TEST(RibbonUserTools, ThePlaceholderGivesWayToOneButtonPerTool)
{
    UserToolsScope tools;
    CZaraUserTool* pEdit = tools.Add(L"&Edit notes", L"notepad");
    tools.Add(L"Calculator");
    CZaraUserTool* pChart = tools.Add(L"Chart && Graph");
    CZaraRibbonCategory category;
    CZaraRibbonPanel* pPanel = category.AddPanel(new CZaraRibbonPanel(L"Tools"));
    pPanel->Add(new CZaraRibbonButton(ID_RT_SAVE, L"Save"));
    pPanel->Add(new CZaraRibbonButton(kPlaceholder, L"Tools go here"));
    pPanel->Add(new CZaraRibbonButton(ID_RT_PLAIN, L"Plain"));

    DibCanvas canvas(10, 10);
    pPanel->RecalcWidths(&canvas.DC(), 90);
    const std::vector<Held> expected = {{ID_RT_SAVE, L"Save"},
                                        {kPlaceholder, L"Tools go here"},
                                        {kFirstTool, L"Edit notes"},
                                        {kFirstTool + 1, L"Calculator"},
                                        {kFirstTool + 2, L"Chart & Graph"},
                                        {ID_RT_PLAIN, L"Plain"}};
    EXPECT_EQ(expected, Contents(*pPanel));
    for (int i = 2; i <= 4; ++i) {
        CZaraBaseRibbonElement* pButton = pPanel->GetElement(i);
        ASSERT_NE(nullptr, DYNAMIC_DOWNCAST(CZaraRibbonButton, pButton));
        EXPECT_EQ(pButton->GetText(), pButton->GetToolTipText());
        EXPECT_EQ(&category, pButton->GetParentCategory());
    }
    // Each tool shows the icon it loads: its program's, or for a tool
    // without one the default tool icon.
    for (int i : {2, 3}) {
        HICON hIcon = pPanel->GetElement(i)->GetIcon(FALSE);
        EXPECT_NE(nullptr, hIcon) << i;
        if (hIcon != nullptr)
            ::DestroyIcon(hIcon);
    }

    pPanel->Reposition(&canvas.DC(), CRect(0, 0, 600, 90));
    EXPECT_TRUE(pPanel->GetElement(1)->GetRect().IsRectEmpty());
    for (int i : {0, 2, 3, 4, 5})
        EXPECT_FALSE(pPanel->GetElement(i)->GetRect().IsRectEmpty()) << i;

    // The user renames one tool and removes another.
    pEdit->m_strName = L"Notes";
    tools.m_manager.RemoveTool(pChart);
    pPanel->CleanUpSizes();
    pPanel->RecalcWidths(&canvas.DC(), 90);
    const std::vector<Held> changed = {{ID_RT_SAVE, L"Save"},
                                       {kPlaceholder, L"Tools go here"},
                                       {kFirstTool, L"Notes"},
                                       {kFirstTool + 1, L"Calculator"},
                                       {ID_RT_PLAIN, L"Plain"}};
    EXPECT_EQ(changed, Contents(*pPanel));
}

namespace {

// A 16 x 16 icon of one colour, opaque.
HICON MakeSolidIcon(COLORREF clr)
{
    HDC hdcScreen = ::GetDC(nullptr);
    HBITMAP hColour = ::CreateCompatibleBitmap(hdcScreen, 16, 16);
    HDC hdc = ::CreateCompatibleDC(hdcScreen);
    HGDIOBJ hOld = ::SelectObject(hdc, hColour);
    const RECT rect = {0, 0, 16, 16};
    HBRUSH hBrush = ::CreateSolidBrush(clr);
    ::FillRect(hdc, &rect, hBrush);
    ::DeleteObject(hBrush);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    ::ReleaseDC(nullptr, hdcScreen);
    const BYTE maskBits[32] = {};
    HBITMAP hMask = ::CreateBitmap(16, 16, 1, 1, maskBits);
    ICONINFO info = {TRUE, 0, 0, hMask, hColour};
    HICON hIcon = ::CreateIconIndirect(&info);
    ::DeleteObject(hMask);
    ::DeleteObject(hColour);
    return hIcon;
}

// A tool whose icon is the colour its command names.
class ColourTool : public CZaraUserTool {
    DECLARE_DYNCREATE(ColourTool)
public:
    HICON LoadToolIcon() override { return MakeSolidIcon(m_strCommandLine == L"blue" ? kBlue : kRed); }
    static constexpr COLORREF kRed = RGB(255, 0, 0);
    static constexpr COLORREF kBlue = RGB(0, 0, 255);
};
IMPLEMENT_DYNCREATE(ColourTool, CZaraUserTool)

// The colour in the middle of the element's small icon.
COLORREF IconColour(CZaraBaseRibbonElement* pElement)
{
    HICON hIcon = pElement->GetIcon(FALSE);
    if (hIcon == nullptr)
        return RGB(1, 2, 3);
    DibCanvas canvas(16, 16, RGB(1, 2, 3));
    ::DrawIconEx(canvas.DC().GetSafeHdc(), 0, 0, hIcon, 16, 16, 0, nullptr, DI_NORMAL);
    ::DestroyIcon(hIcon);
    return canvas.Pixel(8, 8);
}

}  // namespace

// A tool given another command shows the new command's icon on the ribbon
// from the next layout on.
TEST(RibbonUserTools, AToolsButtonShowsTheIconOfItsPresentCommand)
{
    UserToolsScope tools(RUNTIME_CLASS(ColourTool));
    CZaraUserTool* pTool = tools.Add(L"Paint", L"red");
    CZaraRibbonCategory category;
    CZaraRibbonPanel* pPanel = category.AddPanel(new CZaraRibbonPanel(L"Tools"));
    pPanel->Add(new CZaraRibbonButton(kPlaceholder, L"Tools go here"));
    DibCanvas canvas(10, 10);
    pPanel->RecalcWidths(&canvas.DC(), 90);
    ASSERT_EQ(2, pPanel->GetCount());
    EXPECT_EQ(ColourTool::kRed, IconColour(pPanel->GetElement(1)));

    pTool->SetCommand(L"blue");
    pPanel->CleanUpSizes();
    pPanel->RecalcWidths(&canvas.DC(), 90);
    ASSERT_EQ(2, pPanel->GetCount());
    EXPECT_EQ(kFirstTool, pPanel->GetElement(1)->GetID());
    EXPECT_EQ(ColourTool::kBlue, IconColour(pPanel->GetElement(1)));
}

// Without a placeholder the panel keeps no tool buttons: stale ones go.
TEST(RibbonUserTools, APanelWithoutThePlaceholderKeepsNoToolButtons)
{
    UserToolsScope tools;
    tools.Add(L"Calculator");
    CZaraRibbonCategory category;
    CZaraRibbonPanel* pPanel = category.AddPanel(new CZaraRibbonPanel(L"File"));
    pPanel->Add(new CZaraRibbonButton(ID_RT_SAVE, L"Save"));
    pPanel->Add(new CZaraRibbonButton(kFirstTool + 4, L"Old tool"));
    DibCanvas canvas(10, 10);
    pPanel->RecalcWidths(&canvas.DC(), 90);
    const std::vector<Held> expected = {{ID_RT_SAVE, L"Save"}};
    EXPECT_EQ(expected, Contents(*pPanel));
}

// The tools and the placeholder are no candidates for the quick access
// toolbar nor for the customisation's list and grid; the placeholder is
// hidden. Without a manager the same ids are ordinary commands.
TEST(RibbonUserTools, ToolsAndThePlaceholderStayOffTheToolbarAndTheLists)
{
    struct Case {
        const char* name;
        UINT nID;
        bool bManager;
        bool bOrdinary;  // listed, a toolbar candidate, shown
        bool bHidden;
    };
    const Case cases[] = {
        {"tool", kFirstTool + 1, true, false, false},
        {"last tool", kLastTool, true, false, false},
        {"placeholder", kPlaceholder, true, false, true},
        {"command", ID_RT_SAVE, true, true, false},
        {"tool's id without a manager", kFirstTool + 1, false, true, false},
        {"placeholder's id without a manager", kPlaceholder, false, true, false},
    };
    CZaraRibbonCommandsListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | LBS_HASSTRINGS, CRect(0, 0, 100, 100), CWnd::GetDesktopWindow(), 1));
    CZaraGridCtrl grid;
    ASSERT_TRUE(grid.Create(WS_CHILD, CRect(0, 0, 100, 100), CWnd::GetDesktopWindow(), 2));
    grid.InsertColumn(0, L"Command", 80);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<UserToolsScope> tools(c.bManager ? new UserToolsScope : nullptr);
        list.ResetContent();
        grid.RemoveAll();
        CZaraRibbonButton button(c.nID, L"Item");
        EXPECT_EQ(c.bHidden, (bool)button.IsHidden());
        EXPECT_EQ(c.bOrdinary, (bool)button.CanBeAddedToQuickAccessToolBar());
        EXPECT_EQ(c.bOrdinary ? 0 : -1, button.AddToListBox(&list, FALSE));
        EXPECT_EQ(c.bOrdinary ? 1 : 0, list.GetCount());
        EXPECT_EQ(c.bOrdinary, button.AddToGrid(&grid, nullptr) != nullptr);
    }
    list.DestroyWindow();
    grid.DestroyWindow();
}

// A command is listed once; a list that allows duplicates takes it again
// only where the one listed opens a menu.
TEST(RibbonUserTools, TheCommandsListTakesACommandAgainOnlyAfterItsMenu)
{
    struct Case {
        const char* name;
        BOOL bDuplicates, bMenu;
        int nCount;
    };
    const Case cases[] = {
        {"plain list, plain command", FALSE, FALSE, 1},
        {"plain list, menu first", FALSE, TRUE, 1},
        {"list with duplicates, plain command", TRUE, FALSE, 1},
        {"list with duplicates, menu first", TRUE, TRUE, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraRibbonCommandsListBox list(c.bDuplicates);
        ASSERT_TRUE(list.Create(WS_CHILD | LBS_HASSTRINGS, CRect(0, 0, 100, 100), CWnd::GetDesktopWindow(), 1));
        TestElement first(ID_RT_SAVE, L"Save");
        first.m_bMenu = c.bMenu;
        TestElement second(ID_RT_SAVE, L"Save");
        EXPECT_EQ(0, first.AddToListBox(&list, FALSE));
        const int nSecond = second.AddToListBox(&list, FALSE);
        EXPECT_EQ(c.nCount, list.GetCount());
        EXPECT_EQ(c.nCount == 2 ? 1 : -1, nSecond);
        list.DestroyWindow();
    }
}

namespace {

// A frame without a handler for any command.
class BareFrame : public CFrameWnd {
public:
    BareFrame() { Create(nullptr, L"bare", WS_OVERLAPPEDWINDOW); }
    ~BareFrame() override
    {
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
    }
    void PostNcDestroy() override {}
};

}  // namespace

// Command update disables a command without a handler, but not a tool's:
// the frame runs tools without one.
TEST(RibbonUserTools, CommandUpdateLeavesAToolEnabled)
{
    UserToolsScope tools;
    BareFrame frame;
    ASSERT_NE(nullptr, frame.GetSafeHwnd());
    CZaraRibbonButton tool(kFirstTool, L"Calculator");
    CZaraRibbonButton plain(ID_RT_PLAIN, L"Plain");
    CZaraRibbonCmdUI cmdUI;
    tool.OnUpdateCmdUI(&cmdUI, &frame, TRUE);
    plain.OnUpdateCmdUI(&cmdUI, &frame, TRUE);
    EXPECT_FALSE(tool.IsDisabled());
    EXPECT_TRUE(plain.IsDisabled());
}

// A popup built from a list of elements that holds the placeholder (here a
// mini toolbar) lays out one button per tool among its items: each is an
// item of the popup like the placeholder, and a click on one reaches the
// frame as its command.
TEST(RibbonUserTools, AToolInAPopupOfElementsRunsItsCommandFromThePopup)
{
    UserToolsScope tools;
    tools.Add(L"Calculator");
    tools.Add(L"Notes");
    RibbonHostFrame frame;
    CZaraRibbonCategory category;
    category.SetParentRibbonBar(&frame.m_wndBar);
    CZaraRibbonPanel* pPanel = category.AddPanel(new CZaraRibbonPanel(L"Tools"));
    auto* pSave = new CZaraRibbonButton(ID_RT_SAVE, L"Save");
    auto* pPlaceholder = new CZaraRibbonButton(kPlaceholder, L"Tools go here");
    pPlaceholder->SetDefaultMenuLook();
    pPanel->Add(pSave);
    pPanel->Add(pPlaceholder);

    auto* pFloaty = new CZaraRibbonFloaty;
    CZaraRibbonPanelMenuBar& bar = pFloaty->GetRibbonBar();
    CZaraRibbonPanelMenuBar::ElementArray arElements;
    arElements.Add(pSave);
    arElements.Add(pPlaceholder);
    bar.AddMenuElements(&frame.m_wndBar, arElements, TRUE);
    ASSERT_TRUE(pFloaty->Create(&frame, 100, 100, nullptr, FALSE, TRUE));
    const HWND hwndPopup = pFloaty->GetSafeHwnd();

    const std::vector<Held> expected = {{ID_RT_SAVE, L"Save"},
                                        {kPlaceholder, L"Tools go here"},
                                        {kFirstTool, L"Calculator"},
                                        {kFirstTool + 1, L"Notes"}};
    EXPECT_EQ(expected, Contents(*bar.GetPanel()));
    CZaraBaseRibbonElement* pTool = bar.GetPanel()->FindByID(kFirstTool + 1);
    ASSERT_NE(nullptr, pTool);
    EXPECT_EQ(&bar, pTool->GetParentMenuBar());
    EXPECT_EQ(&frame.m_wndBar, pTool->GetParentRibbonBar());
    EXPECT_TRUE(pTool->IsDefaultMenuLook());
    ASSERT_FALSE(pTool->GetRect().IsRectEmpty());

    static_cast<CZaraRibbonButton*>(pTool)->OnClick(pTool->GetRect().CenterPoint());
    RibbonHostFrame::Pump();
    EXPECT_EQ(std::vector<WPARAM>{kFirstTool + 1}, frame.Commands());
    RibbonHostFrame::CloseAll({hwndPopup});
}

}  // namespace ribbon_user_tools_test
