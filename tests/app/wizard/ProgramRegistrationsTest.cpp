// The program's registrations: linked as Ardmoor.exe is, every layer
// fills the entries of the tables and hooks that the UI core and the looks
// read, so that none of them falls back to "none" in the program. The few
// entries still left empty are named with the classes that will answer
// them; filling one means taking it off its list here.

#include "CZaraCalendarBar.h"
#include "CZaraEdit.h"
#include "CZaraFramesWorkspaceServices.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalDataHooks.h"
#include "CZaraGlobalUtils.h"
#include "CZaraControlsLayout.h"
#include "CZaraGraphicsManager.h"
#include "CZaraKeyboardManager.h"
#include "CZaraMenuButton.h"
#include "CZaraToolBar.h"
#include "CZaraToolTipCtrl.h"
#include "CZaraUserToolsManager.h"
#include "CZaraWorkspace.h"
#include "ScopedRestore.h"
#include "ZaraSheetOutlookTable.h"
#include "ZaraWindowShadow.h"
#include "ZaraLookControlsTable.h"
#include "ZaraLookDialogsTable.h"
#include "ZaraLookDockingTable.h"
#include "ZaraLookFramesTable.h"
#include "ZaraLookGridTable.h"
#include "ZaraLookRibbonTable.h"
#include "ZaraLookTabsTable.h"
#include "ZaraLookToolbarsTable.h"
#include "DibCanvas.h"
#include "RegistryScratchKey.h"
#include "ZaraPageTransition.h"
#include "ZaraGraphicsRegistrations.h"
#include "ZaraHookRegistrations.h"
#include "ZaraImageServices.h"
#include "ZaraCalendarPlannerLink.h"
#include "ZaraFontListSource.h"
#include "ZaraRebarState.h"
#include "ZaraDockingControlsTable.h"
#include "ZaraDockingToolbarTable.h"
#include "ZaraMenuPageTable.h"
#include "ZaraToolbarFrameTable.h"
#include "ZaraToolbarRibbonTable.h"
#include "ZaraWorkspaceManagersTable.h"
#include "CZaraScrollBar.h"
#include "ZaraCustomizeFrameLink.h"
#include "ZaraVisualInfoKinds.h"
#include "ZaraPopupScrollBarFactory.h"
#include "ZaraToolbarCustomizeTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Entry {
    const char* name;
    bool bFilled;
};

// The names of the entries left empty.
std::vector<std::string> Missing(std::initializer_list<Entry> entries)
{
    std::vector<std::string> names;
    for (const Entry& e : entries)
        if (!e.bFilled)
            names.push_back(e.name);
    return names;
}

#define ZARA_ENTRY(table, name) Entry{#name, table.name != nullptr}

TEST(ProgramRegistrationsTest, GlobalUtilsServices)
{
    const auto& t = zara::GetGlobalUtilsServices();
    EXPECT_EQ(std::vector<std::string>(), Missing({
        ZARA_ENTRY(t, pfnDockManagerOfFrame),
        ZARA_ENTRY(t, pfnDockManagerFrame),
        ZARA_ENTRY(t, pfnSmartDockingMarker),
        ZARA_ENTRY(t, pfnDockingBarMetrics),
        ZARA_ENTRY(t, pfnLayoutAdjustEnabled),
        ZARA_ENTRY(t, pfnActivePopupMenuWnd),
        ZARA_ENTRY(t, pfnIsCalendarDroppedDown),
        ZARA_ENTRY(t, pfnHadCaptionAtInit),
        ZARA_ENTRY(t, pfnBarFromMiniFrameCaption),
        ZARA_ENTRY(t, pfnBarFromPoint),
        ZARA_ENTRY(t, pfnCalcDockingRects),
        ZARA_ENTRY(t, pfnMiniFrameVisibleBar),
        ZARA_ENTRY(t, pfnMiniFrameControlBar),
        ZARA_ENTRY(t, pfnCanBeTabbed),
        ZARA_ENTRY(t, pfnEnabledAlignment),
        ZARA_ENTRY(t, pfnCurrentAlignment),
        ZARA_ENTRY(t, pfnParentMiniFrame),
        ZARA_ENTRY(t, pfnIsTabbed),
        ZARA_ENTRY(t, pfnBarStyle),
        ZARA_ENTRY(t, pfnCanAcceptBar),
    })) << "unfilled in the global utilities";
}

TEST(ProgramRegistrationsTest, LookDockingTable)
{
    const auto& t = zara::LookDocking();
    // The docking framework gives its bars no row-edge query and its mini
    // frames no frame-mark mode (nothing in it marks a row edge or a frame):
    // the looks draw no etched row line and no coloured frame mark.
    const std::vector<std::string> left = {"pfnIsRowEdge", "pfnMiniFrameMarkMode"};
    EXPECT_EQ(left, Missing({
        ZARA_ENTRY(t, pfnGetControlBars),
        ZARA_ENTRY(t, pfnGetMiniFrames),
        ZARA_ENTRY(t, pfnGetTabbedBars),
        ZARA_ENTRY(t, pfnApplyTabbedBarLook),
        ZARA_ENTRY(t, pfnResetDefaultBarStyle),
        ZARA_ENTRY(t, pfnResetLookSwitches),
        ZARA_ENTRY(t, pfnSetLookDockingSwitches),
        ZARA_ENTRY(t, pfnBarWnd),
        ZARA_ENTRY(t, pfnIsFloating),
        ZARA_ENTRY(t, pfnParentMiniFrame),
        ZARA_ENTRY(t, pfnParentFrame),
        ZARA_ENTRY(t, pfnParentDockBar),
        ZARA_ENTRY(t, pfnIsDockBar),
        ZARA_ENTRY(t, pfnBarStyle),
        ZARA_ENTRY(t, pfnCurrentAlignment),
        ZARA_ENTRY(t, pfnIsInDialog),
        ZARA_ENTRY(t, pfnIsRowEdge),
        ZARA_ENTRY(t, pfnCaptionButtonState),
        ZARA_ENTRY(t, pfnCaptionButtonGlyph),
        ZARA_ENTRY(t, pfnCaptionButtonKind),
        ZARA_ENTRY(t, pfnAsCaptionButton),
        ZARA_ENTRY(t, pfnSliderBar),
        ZARA_ENTRY(t, pfnMiniFrameMarkMode),
        ZARA_ENTRY(t, pfnMiniFrameBarWnd),
        ZARA_ENTRY(t, pfnIsMiniFrameActive),
        ZARA_ENTRY(t, pfnAutoHideButtonState),
        ZARA_ENTRY(t, pfnDockRowOffset),
        ZARA_ENTRY(t, pfnTabbedBarTabsStyle),
    })) << "unfilled in the looks' docking table";
}

TEST(ProgramRegistrationsTest, LookToolbarsTable)
{
    const auto& t = zara::LookToolbars();
    // The edit and combo toolbar buttons of the customisation library answer
    // the combo and edit entries.
    EXPECT_EQ(std::vector<std::string>(), Missing({
        ZARA_ENTRY(t, pfnOnChangeVisualManager),
        ZARA_ENTRY(t, pfnButtonObject),
        ZARA_ENTRY(t, pfnButtonStyle),
        ZARA_ENTRY(t, pfnIsButtonEditable),
        ZARA_ENTRY(t, pfnMenuButtonBase),
        ZARA_ENTRY(t, pfnIsMenuButtonDroppedDown),
        ZARA_ENTRY(t, pfnIsCustomizeMode),
        ZARA_ENTRY(t, pfnIsUnfilledInCustomizeMode),
        ZARA_ENTRY(t, pfnHighlightedTextColor),
        ZARA_ENTRY(t, pfnButtonParentWnd),
        ZARA_ENTRY(t, pfnIsButtonHorizontal),
        ZARA_ENTRY(t, pfnIsButtonDroppedDown),
        ZARA_ENTRY(t, pfnIsButtonInteriorSkipped),
        ZARA_ENTRY(t, pfnIsComboButtonInDialog),
        ZARA_ENTRY(t, pfnIsComboButtonWindowColor),
        ZARA_ENTRY(t, pfnPopupMenuBarGutterWidth),
        ZARA_ENTRY(t, pfnIsPopupMenuBarGutterFullHeight),
        ZARA_ENTRY(t, pfnGetToolbarShape),
        ZARA_ENTRY(t, pfnGetCustomizeCap),
        ZARA_ENTRY(t, pfnSetCustomizeCapOffset),
        ZARA_ENTRY(t, pfnClearCustomizeDefaultDraw),
        ZARA_ENTRY(t, pfnIsPopupMenuBarWindowBack),
        ZARA_ENTRY(t, pfnGetPopupMenu),
        ZARA_ENTRY(t, pfnMenuButtonPopup),
        ZARA_ENTRY(t, pfnIsMenuShadows),
        ZARA_ENTRY(t, pfnIsEditBoxFlatStyle),
        ZARA_ENTRY(t, pfnCreateControlComboButton),
        ZARA_ENTRY(t, pfnDeleteControlComboButton),
        ZARA_ENTRY(t, pfnMenuButtonDropDirection),
        ZARA_ENTRY(t, pfnIsComboButtonFlat),
        ZARA_ENTRY(t, pfnSetComboButtonFlat),
        ZARA_ENTRY(t, pfnIsComboButtonRibbonEdit),
        ZARA_ENTRY(t, pfnSetComboButtonRibbonEdit),
        ZARA_ENTRY(t, pfnIsPopupMenuBarColumnDoubled),
        ZARA_ENTRY(t, pfnButtonImage),
        ZARA_ENTRY(t, pfnIsPopupMenuBarDropDownList),
        ZARA_ENTRY(t, pfnMenuImageSize),
        ZARA_ENTRY(t, pfnAsMenuButton),
        ZARA_ENTRY(t, pfnIsLargeIcons),
    })) << "unfilled in the looks' toolbars table";
}

TEST(ProgramRegistrationsTest, LookFramesTable)
{
    const auto& t = zara::LookFrames();
    EXPECT_EQ(std::vector<std::string>(), Missing({
        ZARA_ENTRY(t, pfnGetFrames),
        ZARA_ENTRY(t, pfnRecordedTopLevelFrame),
        ZARA_ENTRY(t, pfnIsFrameRegionRemoved),
        ZARA_ENTRY(t, pfnIsMDIRedrawWholeClient),
        ZARA_ENTRY(t, pfnStatusPaneStyle),
        ZARA_ENTRY(t, pfnStatusPaneTextColor),
        ZARA_ENTRY(t, pfnIsCaptionBarMessageBar),
        ZARA_ENTRY(t, pfnCaptionBarBackColor),
        ZARA_ENTRY(t, pfnCaptionBarTextColor),
        ZARA_ENTRY(t, pfnGetTasksGroup),
        ZARA_ENTRY(t, pfnGetTask),
        ZARA_ENTRY(t, pfnSplitterBorderWidth),
        ZARA_ENTRY(t, pfnStatusBarExtendedArea),
        ZARA_ENTRY(t, pfnStatusBarWnd),
        ZARA_ENTRY(t, pfnIsOutlookPanePageMode),
        ZARA_ENTRY(t, pfnIsOutlookPaneOwnBackground),
    })) << "unfilled in the looks' frames table";
}

TEST(ProgramRegistrationsTest, LookControlsTable)
{
    const auto& t = zara::LookControls();
    // The group box keeps no caption format of its own (no member or style
    // of it sets one): the looks draw its caption on one line, vertically
    // centred.
    const std::vector<std::string> left = {"pfnGroupTextFormat"};
    EXPECT_EQ(left, Missing({
        ZARA_ENTRY(t, pfnButtonWnd),
        ZARA_ENTRY(t, pfnIsButtonDisabled),
        ZARA_ENTRY(t, pfnIsButtonPressed),
        ZARA_ENTRY(t, pfnIsButtonHot),
        ZARA_ENTRY(t, pfnIsButtonChecked),
        ZARA_ENTRY(t, pfnIsDefaultButton),
        ZARA_ENTRY(t, pfnIsButtonOnGlass),
        ZARA_ENTRY(t, pfnDrawParentBackground),
        ZARA_ENTRY(t, pfnIsEditBrowseBoxed),
        ZARA_ENTRY(t, pfnEditWnd),
        ZARA_ENTRY(t, pfnIsClearButtonPushed),
        ZARA_ENTRY(t, pfnIsClearButtonHot),
        ZARA_ENTRY(t, pfnScrollBarWnd),
        ZARA_ENTRY(t, pfnIsScrollBarActive),
        ZARA_ENTRY(t, pfnScrollBarVisualStyle),
        ZARA_ENTRY(t, pfnProgressBarColor),
        ZARA_ENTRY(t, pfnIsProgressLibraryStyle),
        ZARA_ENTRY(t, pfnEditListWnd),
        ZARA_ENTRY(t, pfnHeaderWnd),
        ZARA_ENTRY(t, pfnIsHeaderBarStyled),
        ZARA_ENTRY(t, pfnIsCalculatorPlainDialog),
        ZARA_ENTRY(t, pfnIsCalendarBarStyled),
        ZARA_ENTRY(t, pfnGroupWnd),
        ZARA_ENTRY(t, pfnGroupTextFormat),
        ZARA_ENTRY(t, pfnIsGroupLookStyled),
        ZARA_ENTRY(t, pfnIsGroupOwnerDrawn),
        ZARA_ENTRY(t, pfnIsControlOnGlass),
        ZARA_ENTRY(t, pfnSliderWnd),
        ZARA_ENTRY(t, pfnSliderSelection),
        ZARA_ENTRY(t, pfnComboBoxWnd),
        ZARA_ENTRY(t, pfnIsButtonLookStyled),
        ZARA_ENTRY(t, pfnIsWndBackstageMode),
        ZARA_ENTRY(t, pfnIsBackstageList),
        ZARA_ENTRY(t, pfnIsButtonBackstage),
        ZARA_ENTRY(t, pfnCalculatorWnd),
        ZARA_ENTRY(t, pfnIsListBoxItemEnabled),
        ZARA_ENTRY(t, pfnIsColorBarPopup),
        ZARA_ENTRY(t, pfnIsSpinLookStyled),
    })) << "unfilled in the looks' controls table";
}

TEST(ProgramRegistrationsTest, LookDialogsTable)
{
    const auto& t = zara::LookDialogs();
    EXPECT_EQ(std::vector<std::string>(), Missing({
        ZARA_ENTRY(t, pfnGetPopupCaption),
        ZARA_ENTRY(t, pfnIsPopupButtonPushed),
        ZARA_ENTRY(t, pfnIsPopupButtonHot),
        ZARA_ENTRY(t, pfnPopupButtonWnd),
        ZARA_ENTRY(t, pfnIsDialogVisualManagerStyle),
        ZARA_ENTRY(t, pfnStyledPropertySheet),
    })) << "unfilled in the looks' dialogs table";
}

TEST(ProgramRegistrationsTest, LookGridTable)
{
    const auto& t = zara::LookGrid();
    // The library has no property list control (the looks only keep its
    // colours): nothing can answer for one.
    const std::vector<std::string> left = {"pfnIsPropListBarColors", "pfnIsPropListEnabled", "pfnIsPropEnabled"};
    EXPECT_EQ(left, Missing({
        ZARA_ENTRY(t, pfnGridWnd),
        ZARA_ENTRY(t, pfnIsGridFocused),
        ZARA_ENTRY(t, pfnIsGridGrayed),
        ZARA_ENTRY(t, pfnIsGridBarColors),
        ZARA_ENTRY(t, pfnGridSortedColumnColor),
        ZARA_ENTRY(t, pfnGridBackgroundColor),
        ZARA_ENTRY(t, pfnGridCaptionLineColors),
        ZARA_ENTRY(t, pfnReportGrid),
        ZARA_ENTRY(t, pfnIsPropListBarColors),
        ZARA_ENTRY(t, pfnIsPropListEnabled),
        ZARA_ENTRY(t, pfnIsPropEnabled),
        ZARA_ENTRY(t, pfnIsGridVisualManagerColors),
        ZARA_ENTRY(t, pfnGridHeaderFlags),
        ZARA_ENTRY(t, pfnIsGridPropertyListColors),
        ZARA_ENTRY(t, pfnParseGridColors),
    })) << "unfilled in the looks' grid table";
}

TEST(ProgramRegistrationsTest, LookTabsTable)
{
    const auto& t = zara::LookTabs();
    // The tab windows keep no active-tab marking option yet: no look marks
    // the active tab.
    const std::vector<std::string> left = {"pfnIsActiveTabMarked"};
    EXPECT_EQ(left, Missing({
        ZARA_ENTRY(t, pfnWnd),
        ZARA_ENTRY(t, pfnStyle),
        ZARA_ENTRY(t, pfnLocation),
        ZARA_ENTRY(t, pfnActiveTab),
        ZARA_ENTRY(t, pfnTab),
        ZARA_ENTRY(t, pfnActiveTabTextColor),
        ZARA_ENTRY(t, pfnImageList),
        ZARA_ENTRY(t, pfnImageSize),
        ZARA_ENTRY(t, pfnTabsHeight),
        ZARA_ENTRY(t, pfnTabsArea),
        ZARA_ENTRY(t, pfnButtonsWidth),
        ZARA_ENTRY(t, pfnIsDialogColors),
        ZARA_ENTRY(t, pfnIsInactiveDockingTabs),
        ZARA_ENTRY(t, pfnIsFirstVisibleTab),
        ZARA_ENTRY(t, pfnHotTab),
        ZARA_ENTRY(t, pfnSetTabBkColor),
        ZARA_ENTRY(t, pfnSetTabTextColor),
        ZARA_ENTRY(t, pfnTabButtonState),
        ZARA_ENTRY(t, pfnIsDialogTabCtrl),
        ZARA_ENTRY(t, pfnIsVisualManagerStyle),
        ZARA_ENTRY(t, pfnIsMDITabs),
        ZARA_ENTRY(t, pfnIsActiveTabGroup),
        ZARA_ENTRY(t, pfnIsHighlightActiveTabGroup),
        ZARA_ENTRY(t, pfnIsActiveTabMarked),
        ZARA_ENTRY(t, pfnTabBorderSize),
        ZARA_ENTRY(t, pfnIsColored),
        ZARA_ENTRY(t, pfnNextVisibleTab),
    })) << "unfilled in the looks' tabs table";
}

TEST(ProgramRegistrationsTest, GlobalDataHooks)
{
    const zara::GlobalDataHookRegistrations r = zara::GetGlobalDataHookRegistrations();
    EXPECT_EQ(std::vector<std::string>(), Missing({
        Entry{"sys colours changed", r.bSysColorsChanged != FALSE},
        Entry{"fonts changed", r.bFontsChanged != FALSE},
        Entry{"clean-up", r.bCleanUp != FALSE},
        Entry{"power resume", r.bPowerResume != FALSE},
        Entry{"accent follow", r.bAccentFollow != FALSE},
        Entry{"mini frame dock site", r.bMiniFrameDockSite != FALSE},
    }));
}

TEST(ProgramRegistrationsTest, WorkspaceManagersTable)
{
    const auto& t = zara::GetWorkspaceManagersTable();
    EXPECT_EQ(std::vector<std::string>(), Missing({
        ZARA_ENTRY(t, pfnCreateUserToolsManager),
        ZARA_ENTRY(t, pfnDeleteUserToolsManager),
        ZARA_ENTRY(t, pfnCreateTearOffManager),
        ZARA_ENTRY(t, pfnDeleteTearOffManager),
        ZARA_ENTRY(t, pfnCreateContextMenuManager),
        ZARA_ENTRY(t, pfnDeleteContextMenuManager),
    })) << "unfilled in the workspace's managers table";
}

TEST(ProgramRegistrationsTest, RebarStateHooks)
{
    const auto& t = zara::GetRebarStateHooks();
    EXPECT_EQ(std::vector<std::string>(), Missing({
        ZARA_ENTRY(t, pRebarClass),
        ZARA_ENTRY(t, pfnLockedFlag),
        ZARA_ENTRY(t, pfnMarkBarVisible),
    })) << "unfilled in the rebar state's hooks";
}

TEST(ProgramRegistrationsTest, CoreAndGraphicsHooks)
{
    const zara::SvgImageOps* pSvg = zara::GetSvgImageOps();
    EXPECT_EQ(std::vector<std::string>(), Missing({
        Entry{"parent style query", zara::IsParentStyleQueryRegistered() != FALSE},
        Entry{"shadow renderer", zara::IsShadowRendererRegistered() != FALSE},
        Entry{"toolbar images look", zara::IsToolBarImagesLookQueryRegistered() != FALSE},
        Entry{"SVG images", pSvg != nullptr && pSvg->pfnLoad != nullptr && pSvg->pfnDraw != nullptr},
        Entry{"GDI back end", zara::IsGraphicsBackendRegistered(CZaraGraphicsManager::TYPE_GDI) != FALSE},
        Entry{"Direct2D back end", zara::IsGraphicsBackendRegistered(CZaraGraphicsManager::TYPE_D2D) != FALSE},
        Entry{"GDI+ back end", zara::IsGraphicsBackendRegistered(CZaraGraphicsManager::TYPE_GDIPLUS) != FALSE},
    })) << "unfilled hooks of the UI core and the graphics layer";
    // The tooltip factory's manager stays unset: the factory makes plain
    // tooltips without one, and the program installs none.
}

// A tab window asks for vector images first when it loads its tab images:
// the graphics layer loads them, copies them into the image strip, draws
// each at the tab's image size and frees them.
TEST(ProgramRegistrationsTest, TabImagesFromVectorResources)
{
    const zara::SvgImageOps* pSvg = zara::GetSvgImageOps();
    ASSERT_NE(nullptr, pSvg);
    EXPECT_EQ(std::vector<std::string>(), Missing({
        ZARA_ENTRY((*pSvg), pfnLoad),
        ZARA_ENTRY((*pSvg), pfnCopy),
        ZARA_ENTRY((*pSvg), pfnDelete),
        ZARA_ENTRY((*pSvg), pfnExportToBitmap),
    }));
}

// The library's message boxes show its own icons, drawn from its SVG list
// (the system's are taken only when that list cannot be read).
TEST(ProgramRegistrationsTest, MessageBoxIconsAreTheLibrarysPictures)
{
    struct Case {
        LPCTSTR id;
        const char* name;
        POINT face;       // on the picture's face
        COLORREF clrFace;
        POINT mark;       // on its white mark, or on the face where the other kind has its mark
        COLORREF clrMark;
    } cases[] = {
        {IDI_HAND, "error", {6, 16}, RGB(0xd3, 0x2f, 0x2f), {16, 16}, RGB(255, 255, 255)},
        {IDI_EXCLAMATION, "warning", {8, 26}, RGB(0xf5, 0xc4, 0x00), {16, 15}, RGB(0x20, 0x20, 0x20)},
        {IDI_ASTERISK, "information", {6, 16}, RGB(0x1e, 0x63, 0xc4), {16, 22}, RGB(255, 255, 255)},
        {IDI_QUESTION, "question", {6, 16}, RGB(0x1e, 0x63, 0xc4), {16, 22}, RGB(0x1e, 0x63, 0xc4)},
    };
    for (const Case& c : cases) {
        HICON hIcon = g_globalData.GetStandardIcon(c.id);
        ASSERT_NE(nullptr, hIcon) << c.name;
        DibCanvas canvas(32, 32, RGB(128, 128, 128));
        ASSERT_TRUE(canvas.IsValid());
        ::DrawIconEx(canvas.DC().GetSafeHdc(), 0, 0, hIcon, 32, 32, 0, nullptr, DI_NORMAL);
        EXPECT_TRUE(DibCanvas::Near(canvas.Pixel(c.face.x, c.face.y), c.clrFace, 24))
            << c.name << " face " << std::hex << canvas.Pixel(c.face.x, c.face.y);
        EXPECT_TRUE(DibCanvas::Near(canvas.Pixel(c.mark.x, c.mark.y), c.clrMark, 24))
            << c.name << " mark " << std::hex << canvas.Pixel(c.mark.x, c.mark.y);
    }
}

// The hooks through which the controls and the dialogs reach the frames
// above them: the detached frame tooltips go behind, a dialog bar's scroll
// position for its layout, the outlook navigation of a property sheet and
// the drop shadow of a dialog drawn in the look's frame.
TEST(ProgramRegistrationsTest, TheControlsAndDialogsReachTheFrames)
{
    // Each hook is read by putting it aside and back at once.
    const auto pfnTearOff = CZaraToolTipCtrl::SetTearOffFrameQuery(nullptr);
    ScopedRestore restoreTearOff([pfnTearOff] { CZaraToolTipCtrl::SetTearOffFrameQuery(pfnTearOff); });
    const auto pfnHostScroll = CZaraControlsLayout::SetHostScrollQuery(nullptr);
    ScopedRestore restoreHostScroll([pfnHostScroll] { CZaraControlsLayout::SetHostScrollQuery(pfnHostScroll); });
    const auto pfnShadow = zara::SetWindowShadowMaker(nullptr);
    ScopedRestore restoreShadow([pfnShadow] { zara::SetWindowShadowMaker(pfnShadow); });
    const auto& outlook = zara::SheetOutlook();
    EXPECT_EQ(std::vector<std::string>(), Missing({
        Entry{"tooltip tear-off frame", pfnTearOff != nullptr},
        Entry{"layout host scroll", pfnHostScroll != nullptr},
        Entry{"window shadow maker", pfnShadow != nullptr},
        ZARA_ENTRY(outlook, pfnCreate),
        ZARA_ENTRY(outlook, pfnDestroy),
        ZARA_ENTRY(outlook, pfnAddButton),
        ZARA_ENTRY(outlook, pfnCheckButton),
        ZARA_ENTRY(outlook, pfnResetPane),
        ZARA_ENTRY(outlook, pfnPane),
        ZARA_ENTRY(outlook, pfnButtonAt),
    }));
}

TEST(ProgramRegistrationsTest, ExtendedControlsHooks)
{
    // The font combo's font list and the calendar menu buttons' table come
    // from the customisation library, the tooltip's ribbon answers from the
    // ribbon, the calendar's drop answers from the planner.
    const ZaraCalendarMenuButtonTable& buttons = CZaraCalendarBar::s_calendarMenuButtons;
    EXPECT_EQ(std::vector<std::string>(), Missing({
        Entry{"menu button popup dialog", CZaraMenuButton::s_pfnMakePopupDialog != nullptr},
        Entry{"edit popup dialog", CZaraEdit::s_pfnMakePopupDialog != nullptr},
        Entry{"font list", zara::GetFontListSource() != nullptr},
        Entry{"calendar menu button kind", buttons.pfnIsCalendarMenuButton != nullptr},
        Entry{"calendar menu button date", buttons.pfnSetSelectedDate != nullptr},
        Entry{"calendar command date", buttons.pfnSetCommandDate != nullptr},
        Entry{"tooltip ribbon answers", CZaraToolTipCtrl::GetRibbonHooks() != nullptr},
        Entry{"calendar planner accepts", zara::CalendarPlanner().pfnAcceptsData != nullptr},
        Entry{"calendar planner drop", zara::CalendarPlanner().pfnDropOnDay != nullptr},
    })) << "unfilled among the extended controls' hooks";
}

TEST(ProgramRegistrationsTest, DockingToolbarTable)
{
    const auto& t = zara::DockingToolbars();
    EXPECT_EQ(std::vector<std::string>(), Missing({
        ZARA_ENTRY(t, pfnIsCustomizeMode),
        ZARA_ENTRY(t, pfnShowBarsMenu),
        ZARA_ENTRY(t, pfnHasQuickCustomizeButton),
        ZARA_ENTRY(t, pfnIsMenuBarWithCustomizeButton),
        ZARA_ENTRY(t, pfnShowToolbarOptionsMenu),
        ZARA_ENTRY(t, pfnPopupParentButton),
        ZARA_ENTRY(t, pfnTrackContextMenu),
        ZARA_ENTRY(t, pfnIsTabbedToolbar),
        ZARA_ENTRY(t, pfnOffersToolbarButton),
        ZARA_ENTRY(t, pfnHoldsToolbarButton),
        ZARA_ENTRY(t, pfnUpdatePopupShadows),
    })) << "unfilled in the docking library's toolbars table";
}

TEST(ProgramRegistrationsTest, DockingControlsTable)
{
    const auto& t = zara::DockingControls();
    EXPECT_EQ(std::vector<std::string>(), Missing({
        ZARA_ENTRY(t, pfnNewEdit),
        ZARA_ENTRY(t, pfnUseLook),
        ZARA_ENTRY(t, pfnNewScrollBar),
    })) << "unfilled in the docking library's controls table";
}

// The customisation sheet gives the command names.
TEST(ProgramRegistrationsTest, ToolbarFrameTable)
{
    const auto& t = zara::ToolbarFrames();
    EXPECT_EQ(std::vector<std::string>(), Missing({
        ZARA_ENTRY(t, pfnOnMenuButtonToolHitTest),
        ZARA_ENTRY(t, pfnGetToolbarButtonToolTipText),
        ZARA_ENTRY(t, pfnIsUserToolbarID),
        ZARA_ENTRY(t, pfnAttachMenuBar),
        ZARA_ENTRY(t, pfnShowPopupMenu),
        ZARA_ENTRY(t, pfnOnClosePopupMenu),
        ZARA_ENTRY(t, pfnOnDrawMenuSideStrip),
        ZARA_ENTRY(t, pfnOnDrawMenuImage),
        ZARA_ENTRY(t, pfnSetActiveMenu),
        ZARA_ENTRY(t, pfnOnTearOffMenu),
        ZARA_ENTRY(t, pfnReactivateTearOffFrame),
        ZARA_ENTRY(t, pfnGetCommandName),
    })) << "unfilled in the toolbars' frame table";
}

// The ribbon and the customisation sheet fill their tables: the popups
// find ribbon elements and the open Menu page through them.
TEST(ProgramRegistrationsTest, RibbonAndMenuPageTables)
{
    const auto& ribbon = zara::ToolbarRibbon();
    EXPECT_EQ(std::vector<std::string>(), Missing({
        ZARA_ENTRY(ribbon, pfnPopupClosed),
        ZARA_ENTRY(ribbon, pfnElementMenuBar),
        ZARA_ENTRY(ribbon, pfnClosePopupMenu),
        ZARA_ENTRY(ribbon, pfnElementText),
        ZARA_ENTRY(ribbon, pfnFloatyExists),
    })) << "unfilled in the toolbars' ribbon table";
    const auto& looks = zara::LookRibbon();
    EXPECT_EQ(std::vector<std::string>(), Missing({
        ZARA_ENTRY(looks, pfnAsElement),
        ZARA_ENTRY(looks, pfnGetElement),
        ZARA_ENTRY(looks, pfnDrawText),
        ZARA_ENTRY(looks, pfnDrawImage),
        ZARA_ENTRY(looks, pfnGetImageSize),
        ZARA_ENTRY(looks, pfnDrawBottomText),
        ZARA_ENTRY(looks, pfnGetCategory),
        ZARA_ENTRY(looks, pfnMenuBarCategory),
        ZARA_ENTRY(looks, pfnGetTab),
        ZARA_ENTRY(looks, pfnGetContextCaption),
        ZARA_ENTRY(looks, pfnGetPanel),
        ZARA_ENTRY(looks, pfnGetCategoryLayout),
        ZARA_ENTRY(looks, pfnElementText),
        ZARA_ENTRY(looks, pfnBarFrame),
        ZARA_ENTRY(looks, pfnBarFrameActive),
        ZARA_ENTRY(looks, pfnBarQATExtraHeight),
        ZARA_ENTRY(looks, pfnEditWnd),
        ZARA_ENTRY(looks, pfnGroupFramed),
        ZARA_ENTRY(looks, pfnIsPopupBorderless),
        ZARA_ENTRY(looks, pfnMainButtonBarState),
        ZARA_ENTRY(looks, pfnAsPanelMenuBar),
        ZARA_ENTRY(looks, pfnGetPanelMenuBar),
        ZARA_ENTRY(looks, pfnGetCaption),
        ZARA_ENTRY(looks, pfnQuickAccessBar),
        ZARA_ENTRY(looks, pfnFrameRibbonBar),
        ZARA_ENTRY(looks, pfnIsRibbonReplacingCaption),
        ZARA_ENTRY(looks, pfnRibbonCaptionHeight),
        ZARA_ENTRY(looks, pfnGetRibbonFrame),
        ZARA_ENTRY(looks, pfnAsRibbonBar),
        ZARA_ENTRY(looks, pfnIsStatusBarBottomBorder),
        ZARA_ENTRY(looks, pfnIsPanelMenuBarMenuLayout),
        ZARA_ENTRY(looks, pfnGetElement2010),
        ZARA_ENTRY(looks, pfnGetBar2010),
        ZARA_ENTRY(looks, pfnCategoryBar),
        ZARA_ENTRY(looks, pfnCategoryInBackstage),
        ZARA_ENTRY(looks, pfnGetPanel2010),
        ZARA_ENTRY(looks, pfnCategoryPanel),
        ZARA_ENTRY(looks, pfnEditPanelLayout),
    })) << "unfilled in the looks' ribbon table";
    // The ribbon hides commands whose loaded keys are then dropped.
    const auto pfnHidden = CZaraKeyboardManager::SetHiddenCommandQuery(nullptr);
    const ScopedRestore restoreHidden([pfnHidden] { CZaraKeyboardManager::SetHiddenCommandQuery(pfnHidden); });
    EXPECT_NE(nullptr, pfnHidden) << "the keyboard manager's hidden-command query unfilled";
    const auto& page = zara::GetMenuPageTable();
    EXPECT_EQ(std::vector<std::string>(), Missing({
        ZARA_ENTRY(page, pfnSelectMenu),
        ZARA_ENTRY(page, pfnCloseContextMenu),
    })) << "unfilled in the Menu page's table";
}

// What the toolbars and their customisation read beyond the tables above:
// the frames answer the customisation sheet's questions about a frame;
// the basic controls make the scroll bar of a popup menu in list mode;
// the customisation library gives the toolbars its appearance dialog and
// hears of shown bars.
TEST(ProgramRegistrationsTest, ToolbarCustomisationLinksAndPopupScrollBar)
{
    const auto& link = zara::GetCustomizeFrameLink();
    EXPECT_EQ(std::vector<std::string>(), Missing({
        ZARA_ENTRY(link, pfnWindowsDialog),
        ZARA_ENTRY(link, pfnReservedCommand),
    })) << "unfilled in the customisation's frame link";

    const auto& customize = zara::GetToolbarCustomizeTable();
    EXPECT_EQ(std::vector<std::string>(), Missing({
        ZARA_ENTRY(customize, pfnButtonAppearance),
        ZARA_ENTRY(customize, pfnToolbarShown),
    }));

    std::unique_ptr<CScrollBar> pScrollBar(zara::CreatePopupScrollBar());
    ASSERT_NE(nullptr, pScrollBar);
    EXPECT_TRUE(pScrollBar->IsKindOf(RUNTIME_CLASS(CZaraScrollBar))) << "a plain scroll bar in the popups";
}

TEST(ProgramRegistrationsTest, TheWorkspaceAsksTheFrames)
{
    EXPECT_NE(nullptr, dynamic_cast<CZaraFramesWorkspaceServices*>(&CZaraWorkspace::GetServices()));
}

// The ribbon and the planner ask the workspace for the user tools and for
// the active in-place frame: in the program the toolbars' services answer
// with the library's own manager and frame.
TEST(ProgramRegistrationsTest, TheWorkspaceAnswersTheRibbonsQuestions)
{
    CZaraWorkspaceServices& services = CZaraWorkspace::GetServices();
    ASSERT_EQ(nullptr, g_pUserToolsManager);
    EXPECT_FALSE(services.HasUserToolsManager());
    {
        CZaraUserToolsManager tools(0xE200, 0xE201, 0xE20F);
        EXPECT_TRUE(services.HasUserToolsManager());
        EXPECT_FALSE(services.InvokeUserTool(0xE201));  // no tool there yet
    }
    EXPECT_FALSE(services.HasUserToolsManager());

    CFrameWnd frame;
    const ScopedValue<CFrameWnd*> inPlace(g_pTopLevelFrameOverride, &frame);
    EXPECT_EQ(&frame, services.GetTopLevelFrameOverride());
}

// Entries the flat looks and the docking framework read that were added
// after the tables above were listed.
TEST(ProgramRegistrationsTest, DockingAndFlatLookAdditions)
{
    const auto& docking = zara::LookDocking();
    EXPECT_EQ(std::vector<std::string>{}, Missing({
        ZARA_ENTRY(docking, pfnCaptionButtonGlyphColor),
    })) << "unfilled in the looks' docking table";
}

// The keyboard manager takes the toolbars' list of forbidden commands: a
// stored shortcut of such a command loads without its command.
TEST(ProgramRegistrationsTest, KeyboardManagerTakesTheToolbarsForbiddenCommands)
{
    RegistryScratchKey key;
    const CString strPath = key.Path() + L"\\";
    const ScopedValue<CZaraKeyboardManager*> keepManager(g_pKeyboardManager, g_pKeyboardManager);
    CZaraKeyboardManager manager;
    ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'S', 0x8101}, {FVIRTKEY, VK_F2, 0x8102}};
    HACCEL hAccel = ::CreateAcceleratorTableW(entries, 2);
    ASSERT_TRUE(manager.SaveAccelTable(strPath, 130, hAccel));
    ::DestroyAcceleratorTable(hAccel);

    const POSITION posForbidden = CZaraToolBar::m_lstForbiddenCommands.AddTail(0x8102);
    ScopedRestore dropForbidden([posForbidden] { CZaraToolBar::m_lstForbiddenCommands.RemoveAt(posForbidden); });
    HACCEL hLoaded = nullptr;
    ASSERT_TRUE(manager.LoadAccelTable(strPath, 130, hLoaded));
    ACCEL loaded[2] = {};
    ASSERT_EQ(2, ::CopyAcceleratorTableW(hLoaded, loaded, 2));
    ::DestroyAcceleratorTable(hLoaded);
    EXPECT_EQ(0x8101, loaded[0].cmd);
    EXPECT_EQ(0, loaded[1].cmd) << "a forbidden command kept its shortcut";
}

// Single hooks the toolbars and the dialogs read. The dialogs give the
// toolbars' reset question the library's message box; the visual
// containers' library makes the property sheets' page transitions.
TEST(ProgramRegistrationsTest, ToolbarAndDockingHooks)
{
    EXPECT_EQ(std::vector<std::string>(), Missing({
        Entry{"toolbar reset question box", CZaraToolBar::s_pfnLibraryMessageBox != nullptr},
        Entry{"page transition maker", zara::GetPageTransitionMaker() != nullptr},
    }));
}

// The entries the VS2005 look reads of the caption buttons and tab
// windows: whether a button sits in a floating frame's caption, and a
// dialog's tabs drawn in the look's style.
TEST(ProgramRegistrationsTest, VS2005LookCaptionAndTabEntries)
{
    const auto& docking = zara::LookDocking();
    const auto& tabs = zara::LookTabs();
    EXPECT_EQ(std::vector<std::string>{}, Missing({
        ZARA_ENTRY(docking, pfnCaptionButtonState),
        ZARA_ENTRY(docking, pfnCaptionButtonInMiniFrame),
        ZARA_ENTRY(tabs, pfnWnd),
        ZARA_ENTRY(tabs, pfnIsDialogTabCtrl),
        ZARA_ENTRY(tabs, pfnIsVisualManagerStyle),
    })) << "unfilled in the looks' docking and tabs tables";
}

// The libraries above the frames are in the program whole: their classes
// are found by name alone (nothing here names them otherwise), and the
// charts and the diagram give the visual containers their kinds, so a
// saved container with a chart or a diagram loads.
TEST(ProgramRegistrationsTest, TheUpperLibrariesClassesAndKinds)
{
    const char* const names[] = {
        "CZaraToolbarCustomize",    // customisation
        "CZaraVisualCtrl",          // visual containers
        "CZaraCircularGaugeImpl",   // gauges
        "CZaraWinUITilesCtrl",      // tiles
        "CZaraRibbonBar",           // ribbon
        "CZaraPlannerManagerCtrl",  // planner
        "CZaraRecurrence",          // planner model
        "CZaraChartVisualObject",   // charts
        "CZaraChartAxisY",          // chart axes
        "CZaraChartPyramidSeries",  // chart series
        "CZaraDiagramShape",        // diagram
    };
    std::vector<std::string> missing;
    for (const char* name : names) {
        CRuntimeClass* pClass = CRuntimeClass::FromName(name);
        if (pClass == nullptr || std::string(pClass->m_lpszClassName) != name)
            missing.push_back(name);
    }
    EXPECT_EQ(std::vector<std::string>(), missing) << "classes not found by name";

    const auto* pCharts = zara::visualinfo::GetChartKinds();
    const auto* pDiagrams = zara::visualinfo::GetDiagramKinds();
    ASSERT_NE(nullptr, pCharts) << "no chart kinds";
    ASSERT_NE(nullptr, pDiagrams) << "no diagram kinds";
    EXPECT_EQ(std::vector<std::string>(), Missing({
        ZARA_ENTRY((*pCharts), pfnCollectChart),
        ZARA_ENTRY((*pCharts), pfnNewChart),
        ZARA_ENTRY((*pCharts), pfnApplyChart),
        ZARA_ENTRY((*pDiagrams), pfnAsItem),
        ZARA_ENTRY((*pDiagrams), pfnAsContainer),
        ZARA_ENTRY((*pDiagrams), pfnCollectElement),
        ZARA_ENTRY((*pDiagrams), pfnCollectBase),
        ZARA_ENTRY((*pDiagrams), pfnCreateItem),
        ZARA_ENTRY((*pDiagrams), pfnApplyInfo),
        ZARA_ENTRY((*pDiagrams), pfnAddObjects),
    })) << "unfilled among the visual containers' kinds";
}

#undef ZARA_ENTRY

}  // namespace
