// The toolbar object: loading a toolbar resource, the size rules and the
// operations on the button list.

#include "ToolbarTestSupport.h"

#include "CZaraCommandManager.h"
#include "CZaraKeyboardManager.h"
#include "CZaraVisualManager.h"
#include "RegistryScratchKey.h"
#include "ScopedRestore.h"

namespace {

// Loads the fixture once and reads the result through the bar, the shared image list, the command
// map and the command manager, which must all agree on the numbering.
TEST_F(ToolbarTest, FixtureGivesButtonsSeparatorImagesAndSizes)
{
    CZaraToolBar bar;
    ASSERT_TRUE(bar.LoadToolBar(IDR_TB_FIXTURE));

    EXPECT_EQ("1 | 2 3", Describe(bar));
    EXPECT_EQ(0, bar.GetButton(0)->m_iImage);
    // Separators take an index in the button list but no image, so the button at index 2 has image
    // 1.
    EXPECT_EQ(1, bar.GetButton(2)->m_iImage);
    EXPECT_EQ(2, bar.GetButton(3)->m_iImage);
    EXPECT_EQ(3, CZaraToolBar::m_Images.GetCount());
    EXPECT_EQ(0, bar.GetImagesOffset());
    EXPECT_EQ(static_cast<UINT>(IDR_TB_FIXTURE), bar.GetResourceID());

    const struct {
        UINT uiCmd;
        int iImage;
    } kMap[] = {{ID_TB_BACK, 0}, {ID_TB_NEXT, 1}, {ID_TB_FINISH, 2}};
    for (const auto& e : kMap) {
        // Preset to a value no entry of the map uses, so a failed lookup cannot pass for image 0.
        int iImage = -1;
        EXPECT_TRUE(CZaraToolBar::m_CommandImages.Lookup(e.uiCmd, iImage)) << e.uiCmd;
        EXPECT_EQ(e.iImage, iImage) << e.uiCmd;
        EXPECT_EQ(e.iImage, CZaraCommandManager::GetInstance()->GetCmdImage(e.uiCmd, FALSE)) << e.uiCmd;
    }
    // The button is 6 pixels larger than the image each way: 16 + 6 = 22 and 15 + 6 = 21.
    EXPECT_EQ(CSize(22, 21), CZaraToolBar::m_sizeButton);
    EXPECT_EQ(CSize(16, 15), CZaraToolBar::m_sizeImage);
    // GetButtonSize includes the extra border of the current visual manager. Taking it off again
    // keeps the expected value the same whichever manager is active.
    EXPECT_EQ(CSize(22, 21), bar.GetButtonSize() - CZaraVisualManager::GetInstance()->GetButtonExtraBorder());
    // The original list holds one plain copy per id, separators included.
    EXPECT_EQ(4, bar.GetOrigButtons().GetCount());
}

TEST_F(ToolbarTest, SetSizesInLargeIconsModeDoublesTheLargeSizes)
{
    // The flag has to be set before the call, because SetSizes derives the large sizes from it:
    // 22x21 becomes 44x42 and 16x15 becomes 32x30, while the normal sizes stay as passed.
    CZaraToolBar::m_bLargeIcons = TRUE;
    CZaraToolBar::SetSizes(CSize(22, 21), CSize(16, 15));
    EXPECT_EQ(CSize(44, 42), CZaraToolBar::m_sizeLargeButton);
    EXPECT_EQ(CSize(32, 30), CZaraToolBar::m_sizeLargeImage);
    EXPECT_EQ(CSize(22, 21), CZaraToolBar::m_sizeButton);
    // The large image list has to follow the new size too, not only the size field.
    EXPECT_EQ(CSize(32, 30), CSize(CZaraToolBar::m_LargeImages.GetImageSize()));

    // With the flag off the large sizes equal the normal ones, so the doubled values of the first
    // call must not survive the second.
    CZaraToolBar::m_bLargeIcons = FALSE;
    CZaraToolBar::SetSizes(CSize(22, 21), CSize(16, 15));
    EXPECT_EQ(CSize(22, 21), CZaraToolBar::m_sizeLargeButton);
    EXPECT_EQ(CSize(16, 15), CZaraToolBar::m_sizeLargeImage);
}

TEST_F(ToolbarTest, SecondLoadLoadsNoImages)
{
    CZaraToolBar bar;
    ASSERT_TRUE(bar.LoadToolBar(IDR_TB_FIXTURE));
    ASSERT_TRUE(bar.LoadToolBar(IDR_TB_FIXTURE));
    // Three again: appending the same images a second time would give 6.
    EXPECT_EQ(3, CZaraToolBar::m_Images.GetCount());
    EXPECT_EQ("1 | 2 3", Describe(bar));

    // A second bar of the same resource shares the images already there.
    CZaraToolBar other;
    ASSERT_TRUE(other.LoadToolBar(IDR_TB_FIXTURE));
    EXPECT_EQ(3, CZaraToolBar::m_Images.GetCount());
    // Offset 0 means the second bar starts at the same first image as the first bar. With images
    // of its own it would start at 3.
    EXPECT_EQ(0, other.GetImagesOffset());
}

TEST_F(ToolbarTest, DamagedLayoutsFailWithTheBarUnchanged)
{
    const struct {
        UINT uiResID;
        const char* pszWhat;
    } kCases[] = {
        {IDR_TB_EMPTY, "0 bytes"},
        {IDR_TB_SHORT7, "7 bytes"},
        {IDR_TB_SHORT9, "9 bytes for one id"},
        {IDR_TB_ZERO_WIDTH, "zero image width"},
        {IDR_TB_COUNT_BEYOND, "count beyond the data"},
        {999, "missing"},
    };
    for (const auto& c : kCases) {
        // The shared sizes and images are static and outlive each bar, so every case has to start
        // from a fresh state of its own.
        ResetToolbarStatics();
        CZaraToolBar bar;
        // A good load comes first, so that there are buttons, a resource id, sizes and images
        // which the failing load could damage.
        ASSERT_TRUE(bar.LoadToolBar(IDR_TB_FIXTURE)) << c.pszWhat;
        const CSize sizeButton = CZaraToolBar::m_sizeButton;
        CZaraToolBarParams params;
        EXPECT_FALSE(bar.LoadToolBarEx(c.uiResID, params, FALSE)) << c.pszWhat;
        EXPECT_EQ("1 | 2 3", Describe(bar)) << c.pszWhat;
        EXPECT_EQ(static_cast<UINT>(IDR_TB_FIXTURE), bar.GetResourceID()) << c.pszWhat;
        EXPECT_EQ(sizeButton, CZaraToolBar::m_sizeButton) << c.pszWhat;
        EXPECT_EQ(3, CZaraToolBar::m_Images.GetCount()) << c.pszWhat;
    }
}

TEST_F(ToolbarTest, LockedBarKeepsItsOwnImagesAndSizes)
{
    CZaraToolBar bar;
    ASSERT_TRUE(bar.LoadToolBar(IDR_TB_FIXTURE, 0, 0, TRUE));
    EXPECT_TRUE(bar.IsLocked());
    // A locked load fills the bar's own list, so the shared one stays empty although three images
    // were loaded.
    EXPECT_EQ(0, CZaraToolBar::m_Images.GetCount());
    EXPECT_EQ(3, bar.m_ImagesLocked.GetCount());
    // The shared size is not the 22x21 of the resource, which is found only in the bar's own field
    // below.
    EXPECT_EQ(CSize(23, 22), CZaraToolBar::m_sizeButton);
    EXPECT_EQ(CSize(22, 21), bar.m_sizeButtonLocked);
    EXPECT_TRUE(CZaraToolBar::m_CommandImages.IsEmpty());
    EXPECT_TRUE(bar.GetButton(0)->m_bLocked);
}

// Resetting a locked bar loads its resource again as a locked bar: the
// shared sizes and command images stay as they were, its buttons locked.
TEST_F(ToolbarTest, ResettingALockedBarLeavesTheSharedImagesAlone)
{
    CZaraToolBar bar;
    ASSERT_TRUE(bar.LoadToolBar(IDR_TB_FIXTURE, 0, 0, TRUE));
    // Differs from the resource's 22x21 and from the 23x22 seen after a locked load, so any write
    // to the shared size during the reset shows up.
    const CSize sizeShared(30, 28);
    CZaraToolBar::m_sizeButton = sizeShared;
    ASSERT_TRUE(bar.ResetToolbar());
    EXPECT_EQ("1 | 2 3", Describe(bar));
    EXPECT_EQ(sizeShared, CZaraToolBar::m_sizeButton);
    EXPECT_TRUE(CZaraToolBar::m_CommandImages.IsEmpty());
    EXPECT_EQ(CSize(22, 21), bar.m_sizeButtonLocked);
    for (int i = 0; i < bar.GetCount(); ++i)
        if (!(bar.GetButton(i)->m_nStyle & TBBS_SEPARATOR))
            EXPECT_TRUE(bar.GetButton(i)->m_bLocked) << i;
}

// Buttons 10, 11, 12, 13 with separators where the text has "|".
void Fill(CZaraToolBar& bar, const char* pszLayout)
{
    bar.RemoveAllButtons();
    bar.SetBarStyle(CBRS_ALIGN_TOP);
    // Only buttons use up an id: "b|bb" gives 10, separator, 11, 12 at indexes 0 to 3.
    UINT uiID = 10;
    for (const char* p = pszLayout; *p != '\0'; ++p) {
        if (*p == '|')
            bar.InsertSeparator();
        else if (*p == 'b')
            bar.InsertButton(new CZaraToolbarButton(uiID++, -1, L"x"));
    }
}

TEST_F(ToolbarTest, InsertAndRemoveKeepSeparatorsSound)
{
    const struct {
        const char* pszLayout;
        // Index in the whole list, separators counted: in "b|b|b" index 2 is button 11, and in
        // "bb||b" index 4 is button 12.
        int iRemove;
        const char* pszAfter;
        BOOL bResult;
    } kCases[] = {
        {"b|b|b", 2, "10 | 12", TRUE},     // between two separators: the second goes
        {"b|b", 2, "10", TRUE},            // the last real button takes its separator
        {"bb||b", 4, "10 11", TRUE},       // all trailing separators go
        {"b|b", 0, "| 11", TRUE},          // the first button is never cleaned up
        {"bb", 5, "10 11", FALSE},         // no such button
        {"bb", -1, "10 11", FALSE},
    };
    for (const auto& c : kCases) {
        CZaraToolBar bar;
        Fill(bar, c.pszLayout);
        EXPECT_EQ(c.bResult, bar.RemoveButton(c.iRemove)) << c.pszLayout << " - " << c.iRemove;
        // Checked for the refused indexes as well, where the list must stay as it was filled.
        EXPECT_EQ(c.pszAfter, Describe(bar)) << c.pszLayout << " - " << c.iRemove;
    }
}

TEST_F(ToolbarTest, InsertRefusals)
{
    CZaraToolBar bar;
    // A separator may not be the first entry, and in an empty bar it would be.
    EXPECT_EQ(-1, bar.InsertSeparator());  // empty bar
    Fill(bar, "bb");
    EXPECT_EQ(-1, bar.InsertSeparator(0));
    // The result is the index taken. The bar now holds 10, separator, 11, so index 9 below lies
    // beyond its end.
    EXPECT_EQ(1, bar.InsertSeparator(1));
    auto* pOutside = new CZaraToolbarButton(50, -1);
    EXPECT_EQ(-1, bar.InsertButton(pOutside, 9));
    // A refused button stays with the caller, who has to delete it. An accepted one belongs to the
    // bar, as in Fill.
    delete pOutside;

    CZaraToolBar::m_lstForbiddenCommands.AddTail(77);
    // Can live on the stack, because InsertButtonCopy puts a copy into the bar and leaves the
    // original with the caller.
    CZaraToolbarButton forbidden(77, -1, L"no");
    EXPECT_EQ(-1, bar.InsertButtonCopy(forbidden));
    // Appended after the three entries present, hence index 3.
    EXPECT_EQ(3, bar.InsertButtonCopy(CZaraToolbarButton(78, -1, L"yes")));
    EXPECT_EQ("10 | 11 78", Describe(bar));
    EXPECT_EQ(bar.GetButton(3)->m_pWndParent, &bar);
}

// The keyboard manager never binds a command the bars refuse: a stored
// shortcut table loads with those commands cleared, their keys kept.
TEST_F(ToolbarTest, StoredShortcutsOfForbiddenCommandsLoadWithoutTheirCommand)
{
    RegistryScratchKey key;
    const CString strPath = key.Path() + L"\\";
    // Declared ahead of the manager so that it is destroyed after it, and the global pointer gets
    // its old value back last.
    const ScopedValue<CZaraKeyboardManager*> keepManager(g_pKeyboardManager, g_pKeyboardManager);
    CZaraKeyboardManager manager;
    ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'S', 0x8101}, {FVIRTKEY, VK_F2, 0x8102}};
    HACCEL hAccel = ::CreateAcceleratorTableW(entries, 2);
    ASSERT_TRUE(manager.SaveAccelTable(strPath, 130, hAccel));
    ::DestroyAcceleratorTable(hAccel);

    // Forbidden only after saving, so the stored table still holds the command and it is the load
    // that has to clear it.
    CZaraToolBar::m_lstForbiddenCommands.AddTail(0x8102);
    HACCEL hLoaded = nullptr;
    ASSERT_TRUE(manager.LoadAccelTable(strPath, 130, hLoaded));
    ACCEL loaded[2] = {};
    // Both entries must come back: a forbidden command loses its id, but its entry is not dropped
    // from the table.
    ASSERT_EQ(2, ::CopyAcceleratorTableW(hLoaded, loaded, 2));
    ::DestroyAcceleratorTable(hLoaded);
    EXPECT_EQ(0x8101, loaded[0].cmd);
    EXPECT_EQ(0, loaded[1].cmd);
    EXPECT_EQ(VK_F2, loaded[1].key);
}

TEST_F(ToolbarTest, DisabledStyleDropsPressed)
{
    CZaraToolBar bar;
    Fill(bar, "bb");
    // Pressed is dropped only in combination with disabled. Together with checked, as on button 0
    // below, it is kept.
    bar.SetButtonStyle(1, TBBS_DISABLED | TBBS_PRESSED);
    EXPECT_EQ(static_cast<UINT>(TBBS_DISABLED), bar.GetButtonStyle(1));
    bar.SetButtonStyle(0, TBBS_CHECKED | TBBS_PRESSED);
    EXPECT_EQ(static_cast<UINT>(TBBS_CHECKED | TBBS_PRESSED), bar.GetButtonStyle(0));
    // An index beyond the end reads as style 0.
    EXPECT_EQ(0u, bar.GetButtonStyle(5));
}

TEST_F(ToolbarTest, QueriesOfTheList)
{
    CZaraToolBar bar;
    Fill(bar, "b|bb");
    EXPECT_EQ(3, bar.CommandToIndex(12));
    // The search starts at index 1 and so misses button 10, which is at index 0.
    EXPECT_EQ(-1, bar.CommandToIndex(10, 1));
    EXPECT_EQ(2, bar.ButtonToIndex(bar.GetButton(2)));
    EXPECT_EQ(11u, bar.GetItemID(2));
    EXPECT_EQ(0u, bar.GetItemID(9));
    EXPECT_TRUE(bar.SetButtonText(0, L"&Open"));
    EXPECT_FALSE(bar.SetButtonText(9, L"x"));
    EXPECT_EQ(CString(L"&Open"), bar.GetButtonText(0));
    EXPECT_EQ(CString(), bar.GetButtonText(9));
}

TEST_F(ToolbarTest, ResetMessageGoesToTheOwnerBeforeTheResetCopies)
{
    TestFrame frame;
    CZaraToolBar bar;
    ASSERT_TRUE(bar.Create(&frame, WS_CHILD | CBRS_TOP));
    // Set before the load, because the reset message arrives during LoadToolBar and the frame
    // changes this bar while handling it.
    frame.m_pResetBar = &bar;
    ASSERT_TRUE(bar.LoadToolBar(IDR_TB_FIXTURE));
    EXPECT_EQ(1, frame.m_nResets);
    EXPECT_EQ(static_cast<WPARAM>(IDR_TB_FIXTURE), frame.m_wLastReset);
    // The owner's change is part of the reset state.
    EXPECT_EQ(3, frame.m_nButtonsAtReset);
    // The fixture has four entries and the owner's change leaves three. Copies taken before the
    // message would still number four.
    EXPECT_EQ(3, bar.GetOrigResetButtons().GetCount());
    EXPECT_EQ("1 | 2", Describe(bar));
    // The window goes while the bar and its owner frame both still exist.
    bar.DestroyWindow();
}

TEST_F(ToolbarTest, MoveButtonGroupAddsAndRemovesTheSeparatorBefore)
{
    CZaraToolBar bar;
    Fill(bar, "bbb");
    bar.MoveButtonGroup(bar.GetButton(1), CPoint(0, 0), CPoint(5, 0));  // below 6 pixels
    EXPECT_EQ("10 11 12", Describe(bar));
    // Ten pixels to the right pass the threshold, so a separator appears before button 11.
    bar.MoveButtonGroup(bar.GetButton(1), CPoint(0, 0), CPoint(10, 0));
    EXPECT_EQ("10 | 11 12", Describe(bar));
    // Button 11 is now at index 2, behind the new separator. Dragging it back by ten pixels
    // removes that separator.
    bar.MoveButtonGroup(bar.GetButton(2), CPoint(10, 0), CPoint(0, 0));
    EXPECT_EQ("10 11 12", Describe(bar));
    bar.MoveButtonGroup(bar.GetButton(0), CPoint(0, 0), CPoint(20, 0));  // never before the first
    EXPECT_EQ("10 11 12", Describe(bar));
}

// Loading bitmaps needs the normal list, for a locked bar as for the
// others: without it nothing loads and the load fails.
TEST_F(ToolbarTest, BitmapsWithoutTheNormalListFailToLoad)
{
    for (BOOL bLocked : {FALSE, TRUE}) {
        // A new bar for each pass, so the locked case cannot depend on anything the unlocked one
        // left in the object.
        CZaraToolBar bar;
        EXPECT_FALSE(bar.LoadBitmap(0, 0, 0, bLocked)) << bLocked;
    }
}

}  // namespace
