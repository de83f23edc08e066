// Names every operation of the look by member pointer: a missing or
// misnamed operation fails to compile, and each one must be virtual so that
// a derived look can take it over.

#include <gtest/gtest.h>

#include <cstring>

#include "CZaraVisualManager.h"

namespace {

// Under the Itanium C++ ABI a pointer to a virtual member function holds
// 1 + the vtable offset in its first word; a non-virtual one holds the
// function's address, which is even.
template <typename Pmf>
bool IsVirtualMember(Pmf pmf)
{
    // Stops the build on a compiler whose member pointers have another layout, before the raw
    // bytes are read as two words. With an 8-byte ptrdiff_t the expected size is 16 bytes, with a
    // 4-byte one it is 8. It also rejects arguments of the wrong kind: the address of a static
    // member function is a plain function pointer, and a pointer to a data member is a single
    // offset, so both are one word wide and fail here. The assertion covers the size only; that
    // the virtual mark sits in the first word is taken from the ABI, not checked.
    static_assert(sizeof(Pmf) == 2 * sizeof(ptrdiff_t), "Itanium member pointer layout");
    // The first word holds the function address or the marked vtable offset, the second the
    // adjustment applied to the this pointer before the call. Only the first decides the answer.
    // Converting a base class member to a pointer of the derived class may change the adjustment
    // but not the first word, so operations inherited from a base can be tested in the same way as
    // those declared in the class itself. The array needs no initial value because the copy below
    // overwrites both elements.
    ptrdiff_t words[2];
    // A member function pointer cannot be cast to an integer type, and reading it through a
    // ptrdiff_t pointer would break the aliasing rules, so its bytes are copied out instead. The
    // length is taken from the destination; it equals the size of the source only because of the
    // assertion above, and without that the copy could read past the end of pmf.
    std::memcpy(words, &pmf, sizeof(words));
    // Vtable offsets are multiples of the pointer size, so adding 1 always leaves the low bit set.
    // With 8-byte slots, the function in slot 0 is stored as 1 and the one in slot 3 as 24 + 1 =
    // 25; both give true. A non-virtual function at address 0x4010 has a clear low bit and gives
    // false. A null member pointer has 0 in its first word and would also give false, but the
    // table passes only addresses of named members.
    return (words[0] & 1) != 0;
}

// One row of the table: a label for the failure message and the answer already worked out for that
// operation. The member pointer itself is not kept, because its type differs with the signature
// and rows of one array must share a type; IsVirtualMember reduces each pointer to a bool first.
// Rows are filled by brace initialisation in declaration order, so swapping the two fields would
// break both the entry macro and the rows written by hand.
struct Operation {
    // Points to a string literal, which lives as long as the program, so the row neither copies
    // nor frees it. For rows built by the macro the text comes from the same token as the member
    // and cannot drift from it. For the overloaded operations the label is typed by hand, and
    // nothing ties it to the cast beside it: change both together, or a failure will be reported
    // under the wrong signature.
    const char* pszName;
    // True when the member is dispatched through the vtable. It is computed while the table is
    // initialised, so the test body only reads it. A false value does not disturb the build or the
    // initialisation of the table; it shows up solely as a failed expectation when the test runs.
    bool bVirtual;
};

// The caller supplies X, which is applied to one member name at a time; the list adds no
// separators, so X must bring its own. A new name goes on its own line ending in a backslash, and
// only the final entry goes without one. Do not put a // comment inside: lines are joined before
// comments are removed, so it would swallow the entries after it. Overloaded names cannot be
// listed, since the address of an overload set gives template deduction no single type. The list
// is kept by hand, so an operation added to the class is checked only once it is named here.
#define ZARA_LOOK_OPERATIONS(X)               \
    X(GetRuntimeClass)                        \
    X(Serialize)                              \
    X(DrawThemedRendererImage)                \
    X(DrawPushButton)                         \
    X(DrawStatusBarProgress)                  \
    X(DrawComboDropButton)                    \
    X(DrawComboBorder)                        \
    X(FillRebarPane)                          \
    X(DrawCheckBox)                           \
    X(DrawRadioButton)                        \
    X(DrawProgressBar)                        \
    X(GetStandardWindowsTheme)                \
    X(IsWindowsThemeActive)                   \
    X(OnUpdateSystemColors)                   \
    X(IsDarkTheme)                            \
    X(HasPlainGradients)                      \
    X(IsDwmCaptionSupported)                  \
    X(IsOwnerDrawCaption)                     \
    X(IsOwnerDrawCaptionEnabled)              \
    X(OnFillBarBackground)                    \
    X(OnDrawBarBorder)                        \
    X(OnDrawBarGripper)                       \
    X(OnFillBarCaption)                       \
    X(OnDrawBarCaptionText)                   \
    X(IsBarCaptionGradient)                   \
    X(OnDrawCaptionButton)                    \
    X(GetDockingBarCaptionExtraHeight)        \
    X(OnDrawDockingBarScrollButton)           \
    X(GetDockingBarCaptionHeightDelta)        \
    X(GetDockingTabsStyle)                    \
    X(GetDockingTabsFrameMode)                \
    X(GetDockingTabsFlag)                     \
    X(IsTabbedBarDocked)                      \
    X(GetDockingBarExtraSize)                 \
    X(OnFillMiniFrameCaption)                 \
    X(OnDrawMiniFrameBorder)                  \
    X(OnDrawFloatingToolbarBorder)            \
    X(OnDrawDockingSlider)                    \
    X(IsAutoHideButtonFlat)                   \
    X(OnFillAutoHideButtonBackground)         \
    X(OnDrawAutoHideButtonBorder)             \
    X(GetAutoHideButtonBorderColor)           \
    X(GetAutoHideButtonMargin)                \
    X(OnFillHighlightedItem)                  \
    X(OnDrawHighlightedItemBorder)            \
    X(GetHighlightedItemTextColor)            \
    X(GetSmartDockingMarkerColors)            \
    X(GetSmartDockingHighlightColor)          \
    X(IsSmartDockingMarkerThemed)             \
    X(OnDrawRibbonButtonStatePin)             \
    X(OnDrawMenuBorder)                       \
    X(OnDrawMenuShadow)                       \
    X(OnDrawSeparator)                        \
    X(GetSeparatorColor)                      \
    X(OnDrawMenuLabel)                        \
    X(OnDrawMenuSystemButton)                 \
    X(OnDrawComboDropButton)                  \
    X(OnDrawComboBorder)                      \
    X(OnFillComboBoxEditArea)                 \
    X(GetComboboxTextColor)                   \
    X(OnDrawEditBorder)                       \
    X(OnDrawTearOffCaption)                   \
    X(OnDrawMenuResizeBar)                    \
    X(OnDrawMenuResizeGripper)                \
    X(OnDrawMenuScrollButton)                 \
    X(GetToolbarEditColors)                   \
    X(IsToolbarEditCtlColorOwned)             \
    X(OnFillButtonInterior)                   \
    X(OnDrawButtonBorder)                     \
    X(OnDrawMenuButtonBorder)                 \
    X(OnHighlightMenuItem)                    \
    X(GetHighlightedMenuItemTextColor)        \
    X(IsHighlightWholeMenuItem)               \
    X(GetMenuItemTextColor)                   \
    X(GetPopupDialogBackgroundColor)          \
    X(GetMenuGlyphState)                      \
    X(OnDrawMenuImageRectBorder)              \
    X(OnFillMenuImageRect)                    \
    X(OnDrawMenuImageBorder)                  \
    X(OnDrawMenuArrow)                        \
    X(OnDrawMenuItemSplitLine)                \
    X(IsOwnerDrawMenuCheck)                   \
    X(GetToolbarButtonTextColor)              \
    X(IsButtonGlyphWhite)                     \
    X(GetToolbarDisabledColor)                \
    X(IsToolbarRoundShape)                    \
    X(IsMonochromeImages)                     \
    X(GetImageScaleFactor)                    \
    X(GetToolbarBackgroundColor)              \
    X(GetEditPromptColor)                     \
    X(GetActiveCaptionGradientColor)          \
    X(OnDrawTabButtonsArea)                   \
    X(OnDrawMenuItemBorder)                   \
    X(GetButtonExtraBorder)                   \
    X(OnDrawExpandButton)                     \
    X(OnDrawControlBorder)                    \
    X(OnDrawControlNcBorder)                  \
    X(OnDrawControlText)                      \
    X(GetMenuImageMarginSize)                 \
    X(GetMenuShadowDepth)                     \
    X(GetFrameBorderSize)                     \
    X(GetMenuItemMargins)                     \
    X(IsMenuItemTextAfterImage)               \
    X(IsPropertySheetThemed)                  \
    X(GetCustomizeButtonOffset)               \
    X(IsToolbarTextMargin)                    \
    X(GetPopupMenuBorderSize)                 \
    X(GetPopupMenuGap)                        \
    X(GetShowAllMenuItemsButtonHeight)        \
    X(OnDrawShowAllMenuItems)                 \
    X(GetNcFrameOffset)                       \
    X(OnDrawStatusBarPaneBorder)              \
    X(GetStatusBarPaneTextColor)              \
    X(OnDrawStatusBarProgress)                \
    X(OnDrawStatusBarSizeBox)                 \
    X(IsOwnerDrawFrameBorder)                 \
    X(GetCaptionBarTextColor)                 \
    X(OnFillCaptionBarBackground)             \
    X(OnDrawCaptionBarBorder)                 \
    X(OnFillCaptionBarButton)                 \
    X(OnDrawCaptionBarButtonBorder)           \
    X(OnDrawCaptionBarInfoArea)               \
    X(IsBarCaptionSystemHeight)               \
    X(GetCaptionBarMargin)                    \
    X(IsDialogBackgroundOwnerDraw)            \
    X(IsCaptionBarCloseButtonOwnerDraw)       \
    X(GetOutlookBarPageMargin)                \
    X(OnFillOutlookPageButton)                \
    X(OnDrawOutlookPageButtonBorder)          \
    X(OnDrawOutlookBarSplitter)               \
    X(OnFillOutlookBarCaption)                \
    X(IsOutlookBarLargeMargin)                \
    X(OnDrawOutlookBarFrame)                  \
    X(OnFillOutlookBarButton)                 \
    X(OnDrawTasksPaneCaptionExtra)            \
    X(OnDrawTasksGroupCaption)                \
    X(OnDrawTasksGroupIcon)                   \
    X(OnFillTasksGroupInterior)               \
    X(OnDrawTasksGroupAreaBorder)             \
    X(OnDrawTask)                             \
    X(OnDrawScrollButtons)                    \
    X(OnDrawToolBoxFrame)                     \
    X(OnDrawFocusRect)                        \
    X(IsTasksGroupButtonTransparent)          \
    X(OnDrawSplitterBorder)                   \
    X(OnDrawSplitterBox)                      \
    X(OnFillSplitterBackground)               \
    X(OnFillSplitterBar)                      \
    X(OnDrawAppBarBorder)                     \
    X(OnDrawAppBarCaption)                    \
    X(IsOwnerDrawFrameCaption)                \
    X(OnNcActivate)                           \
    X(OnNcPaint)                              \
    X(ResetFrameActiveState)                  \
    X(GetNcCaptionButtonSize)                 \
    X(OnDrawFrameCaptionButtons)              \
    X(OnDrawStatusBarBackground)              \
    X(GetStatusBarBackgroundColor)            \
    X(IsPrintPreviewBackgroundThemed)         \
    X(GetPrintPreviewFrameColor)              \
    X(GetOutlookBarSplitterHeight)            \
    X(OnDrawGridSelectionBorder)              \
    X(OnFillPropListDescriptionArea)          \
    X(OnFillPropListGroup)                    \
    X(OnFillPropListSelectedItem)             \
    X(GetPropListLineColor)                   \
    X(OnDrawPropListButtonBorder)             \
    X(OnDrawPropListExpandBoxEx)              \
    X(OnDrawPropListExpandBoxTheme)           \
    X(OnDrawPropListCommandsArea)             \
    X(OnFillInactiveCaption)                  \
    X(IsPlannerTimeBarOwnerDraw)              \
    X(OnDrawPlannerAppointment)               \
    X(OnDrawPlannerHeader)                    \
    X(OnFillPlannerHeader)                    \
    X(GetPlannerAppointmentColors)            \
    X(GetPlannerViewBackgroundColor)          \
    X(GetPlannerHourLineColor)                \
    X(GetPlannerSelectionColor)               \
    X(OnFillPlannerTimeBar)                   \
    X(OnFillPlannerWorkingHours)              \
    X(OnFillPlannerCaptionBar)                \
    X(IsPlannerFullDayHeaderOwnerDraw)        \
    X(IsPlannerMonthDayCaptionOwnerDraw)      \
    X(IsPlannerHeaderOwnerDraw)               \
    X(GetPlannerViewCaptionStyle)             \
    X(OnFillPlannerDayCaption)                \
    X(OnDrawPlannerDayCaptionBorder)          \
    X(OnFillPlannerTimeLine)                  \
    X(OnFillPlannerResourceCaption)           \
    X(GetPlannerSelectionBorderColor)         \
    X(GetPlannerSeparatorColor)               \
    X(PreparePlannerBackground)               \
    X(SetPlannerContext)                      \
    X(OnDrawGridSelectionBorderEx)            \
    X(GetGridTreeLineColor)                   \
    X(OnFillGridSelectAllAreaBackground)      \
    X(OnDrawGridSortArrow)                    \
    X(OnDrawGridExpandButton)                 \
    X(OnFillGridGroupByBoxBackground)         \
    X(OnFillGridGroupByBoxTitleBackground)    \
    X(GetGridGroupByBoxLineColor)             \
    X(OnDrawGridGroupByBoxItemBorder)         \
    X(GetGridLeftOffsetColor)                 \
    X(GetGridItemsBackgroundColor)            \
    X(OnFillGridGroupRowBackground)           \
    X(GetGridGroupRowTextColor)               \
    X(IsGridGroupUnderline)                   \
    X(OnDrawGridGroupUnderline)               \
    X(OnFillGridRowBackground)                \
    X(OnFillGridItem)                         \
    X(OnDrawGridItemFocusRect)                \
    X(OnDrawGridDataBarBorder)                \
    X(OnFillGridCaptionRow)                   \
    X(OnDrawGridItemColorBox)                 \
    X(GetGridDataBarColors)                   \
    X(GetGridHorzLineColor)                   \
    X(GetGridVertLineColor)                   \
    X(OnSetGridColorTheme)                    \
    X(OnDrawGridColumnChooserItem)            \
    X(IsGridColumnChooserThemed)              \
    X(OnFillReportCtrlRowBackground)          \
    X(GetToolbarDisabledTextColor)            \
    X(OnFillComboBoxItem)                     \
    X(GetSpinButtonColor)                     \
    X(GetSpinButtonTextColor)                 \
    X(OnDrawDateTimeDropButton)               \
    X(GetCheckRadioDefaultSize)               \
    X(OnDrawCheckBox)                         \
    X(OnDrawCheckBoxEx)                       \
    X(OnDrawRadioButton)                      \
    X(GetCommandLinkImageSize)                \
    X(OnDrawThemedControlBorder)              \
    X(OnDrawThemedControlNcBorder)            \
    X(OnDrawBrowseButton)                     \
    X(OnDrawEditClearButton)                  \
    X(GetEditBackgroundBrush)                 \
    X(OnDrawSpinButtons)                      \
    X(DrawPushButtonWinXP)                    \
    X(DrawComboDropButtonWinXP)               \
    X(DrawComboBorderWinXP)                   \
    X(DrawIconOnGlass)                        \
    X(GetToolTipParams)                       \
    X(OnFillToolTip)                          \
    X(GetToolTipThemedMargins)                \
    X(IsOwnerDrawScrollBar)                   \
    X(OnScrollBarDrawThumb)                   \
    X(OnScrollBarDrawButton)                  \
    X(OnScrollBarFillBackground)              \
    X(OnDrawPushButton)                       \
    X(IsDefaultPushButtonBorder)              \
    X(GetURLLinkColor)                        \
    X(OnFillDialogBackground)                 \
    X(GetPropertySheetListBrush)              \
    X(GetAutoHideButtonTextColor)             \
    X(OnFillPopupWindowBackground)            \
    X(OnDrawPopupWindowBorder)                \
    X(GetPopupWindowBorderColor)              \
    X(OnDrawPopupWindowRoundedBorder)         \
    X(OnDrawPopupWindowCaption)               \
    X(GetPopupWindowCaptionTextColor)         \
    X(GetPopupWindowTextColor)                \
    X(GetPopupWindowLinkColor)                \
    X(OnErasePopupWindowButton)               \
    X(OnDrawPopupWindowButtonBorder)          \
    X(GetPopupWindowButtonTextColor)          \
    X(GetGridCaptionBrush)                    \
    X(GetGridPreviewTextColor)                \
    X(OnSetWindowRegion)                      \
    X(OnUpdateNcActiveState)                  \
    X(RemoveFrameActiveState)                 \
    X(OnFillDialogBar)                        \
    X(GetDialogBackgroundBrush)               \
    X(GetDialogTextColor)                     \
    X(OnDrawDialogSizeBox)                    \
    X(OnFillBackstageBackground)              \
    X(OnFillPropertySheetBackground)          \
    X(GetPropertySheetBackgroundBrush)        \
    X(GetMessageBoxTextColor)                 \
    X(OnFillDialogButtonsArea)                \
    X(GetNcCaptionTextFont)                   \
    X(GetNcCaptionTextColor)                  \
    X(GetRibbonTextColor)                     \
    X(OnDrawDialogInfoTip)                    \
    X(GetPropertySheetPrevButtonImage)        \
    X(GetPropertySheetNextButtonImage)        \
    X(GetDialogMenuImageIndex)                \
    X(IsPushButtonThemed)                     \
    X(IsFrameNcActiveStateTracked)            \
    X(SetFrameNcActiveState)                  \
    X(OnFillTasksPaneBackground)              \
    X(GetPropListGroupColor)                  \
    X(GetPropListGroupTextColor)              \
    X(GetPropListDisabledTextColor)           \
    X(GetPropListCommandTextColor)            \
    X(OnFillGridBackground)                   \
    X(OnFillGridHeaderBackground)             \
    X(OnDrawGridHeaderItemBorder)             \
    X(OnFillGridRowHeaderBackground)          \
    X(OnDrawGridRowHeaderItemBorder)          \
    X(OnDrawGridSelectAllAreaBorder)          \
    X(GetGridLightColor)                      \
    X(GetGanttChartColors)                    \
    X(OnFillGanttChartArea)                   \
    X(OnFillGanttRowCell)                     \
    X(OnDrawGanttHeaderCell)                  \
    X(OnDrawGanttHeaderText)                  \
    X(GetGanttHeaderTextColor)                \
    X(OnFillGanttBar)                         \
    X(GetGridFilterBarColors)                 \
    X(OnFillGridFilterBar)                    \
    X(OnFillBreadcrumbBackground)             \
    X(OnFillBreadcrumbItem)                   \
    X(OnDrawBreadcrumbItemText)               \
    X(OnFillBreadcrumbArrow)                  \
    X(OnDrawBreadcrumbArrow)                  \
    X(OnFillBreadcrumbOverflowButton)         \
    X(OnDrawBreadcrumbOverflowGlyph)          \
    X(OnEraseTabsArea)                        \
    X(OnDrawTab)                              \
    X(OnFillTab)                              \
    X(OnDrawTabContent)                       \
    X(OnDrawTabCloseButton)                   \
    X(OnDrawTabCloseGlyph)                    \
    X(OnDrawTabPinButton)                     \
    X(OnEraseTabsButton)                      \
    X(OnDrawTabsButtonBorder)                 \
    X(OnEraseTabsFrame)                       \
    X(OnDrawTabDivider)                       \
    X(GetTabFrameColor)                       \
    X(OnDrawTabBackground)                    \
    X(GetTabFrameColors)                      \
    X(OnDrawTabsAreaBorder)                   \
    X(OnFillTabBorder)                        \
    X(IsTabHotTracking)                       \
    X(IsTabHighlightOnHover)                  \
    X(GetTabLabelTextColor)                   \
    X(GetTabTextColor)                        \
    X(GetTabButtonMargin)                     \
    X(GetTabActiveTextColor)                  \
    X(OnFillDockingTabsArea)                  \
    X(OnDrawTabScrollButton)                  \
    X(IsTabDrawnOnLeft)                       \
    X(IsRibbonButtonThemed)                   \
    X(GetTabHighlightColor)                   \
    X(GetTabFlatStyleColor)                   \
    X(IsTabActive)                            \
    X(OnFillParentBackground)                 \
    X(OnDrawProgressBarChunk)                 \
    X(GetProgressMarqueeColor)                \
    X(GetHeaderCtrlTextColor)                 \
    X(OnFillHeaderCtrlBackground)             \
    X(OnDrawHeaderCtrlBorder)                 \
    X(OnDrawHeaderCtrlSortArrow)              \
    X(GetListBoxCaptionTextColor)             \
    X(IsListBoxOwnerDraw)                     \
    X(GetListBoxItemHeight)                   \
    X(OnFillListBoxItem)                      \
    X(OnFillListBoxSelectedItem)              \
    X(OnFillEditListCaption)                  \
    X(IsComboBoxOwnerDraw)                    \
    X(GetListCtrlBackgroundBrush)             \
    X(GetListCtrlTextColor)                   \
    X(GetListCtrlShadedColor)                 \
    X(GetPropertyListBackgroundColor)         \
    X(GetCalendarColors)                      \
    X(GetPinSize)                             \
    X(OnDrawPin)                              \
    X(OnDrawCalculatorDisplay)                \
    X(GetCalculatorButtonTextColor)           \
    X(GetCalculatorDisplayTextColor)          \
    X(GetEditTextColor)                       \
    X(GetEditCtrlSelectionBackColor)          \
    X(GetEditCtrlSelectionTextColor)          \
    X(GetEditCtrlBackColor)                   \
    X(GetEditCtrlBackBrush)                   \
    X(GetEditCtrlTextColor)                   \
    X(GetEditCtrlLineNumbersBackColor)        \
    X(GetEditCtrlLineNumbersTextColor)        \
    X(GetEditCtrlOutlineColor)                \
    X(IsEditCtrlOutlineThemed)                \
    X(OnFillEditCtrlSideBar)                  \
    X(OnDrawProgressThemed)                   \
    X(OnDrawGroup)                            \
    X(IsOwnerDrawListBoxStyle)                \
    X(OnFillListBoxBackground)                \
    X(OnDrawSliderChannel)                    \
    X(OnDrawSliderThumb)                      \
    X(OnDrawSliderTic)                        \
    X(OnDrawSliderThumbArrow)                 \
    X(IsRibbon2010Look)                       \
    X(IsDialogAeroTheme)                      \
    X(OnDrawRibbonExtraArea)                  \
    X(OnDrawRibbonCaptionLine)                \
    X(OnDrawRibbonApplicationButton)          \
    X(OnDrawRibbonMainButtonIcon)             \
    X(OnDrawRibbonCategoryBackground)         \
    X(OnDrawRibbonPanelMenuBar)               \
    X(OnDrawRibbonCategoryScroll)             \
    X(OnDrawRibbonCategoryTab)                \
    X(OnFillRibbonBackground)                 \
    X(GetRibbonBarTextColor)                  \
    X(OnDrawRibbonPanel)                      \
    X(OnDrawRibbonPanelCaption)               \
    X(OnFillRibbonPanelCaption)               \
    X(OnDrawRibbonLaunchButton)               \
    X(OnDrawRibbonDefaultPaneButton)          \
    X(OnDrawRibbonDefaultPaneButtonContent)   \
    X(OnDrawRibbonDefaultPaneButtonIndicator) \
    X(OnFillRibbonButton)                     \
    X(OnFillRibbonRecentFileButton)           \
    X(OnDrawRibbonGalleryItem)                \
    X(GetRibbonEditBackgroundColor)           \
    X(GetRibbonEditTextColorDisabled)         \
    X(GetRibbonEditPromptColor)               \
    X(OnDrawRibbonButtonBorder)               \
    X(OnDrawRibbonRecentFileButtonBorder)     \
    X(OnFillRibbonMenuArrow)                  \
    X(OnFillRibbonSecondaryButton)            \
    X(OnDrawRibbonSecondaryButtonBorder)      \
    X(OnDrawRibbonCaption)                    \
    X(IsRibbonMainPanelThemed)                \
    X(GetRibbonCaptionTextColor)              \
    X(IsQuickAccessToolbarOnTop)              \
    X(GetRibbonButtonsGroupExtraSize)         \
    X(IsQuickAccessToolbarOwnerDraw)          \
    X(GetQuickAccessToolbarSeparatorCount)    \
    X(GetRibbonQuickAccessChevronSize)        \
    X(GetRibbonButtonTextColorDisabled)       \
    X(GetRibbonButtonImageColor)              \
    X(GetRibbonButtonBorderColor)             \
    X(GetRibbonButtonHighlightColor)          \
    X(GetRibbonGalleryTextColorDisabled)      \
    X(OnDrawRibbonCaptionButton)              \
    X(OnDrawRibbonMainPanelFrame)             \
    X(OnFillRibbonMainPanel)                  \
    X(OnFillRibbonMainPanelButton)            \
    X(OnDrawRibbonLabel)                      \
    X(OnDrawRibbonPaletteButton)              \
    X(OnDrawRibbonPaletteIconBorder)          \
    X(OnDrawRibbonPaletteBorder)              \
    X(GetRibbonContextCategoryColor)          \
    X(OnDrawRibbonContextCategoryTab)         \
    X(OnDrawRibbonContextCategoryCaption)     \
    X(OnDrawRibbonStatusBarPaneBorder)        \
    X(GetRibbonSliderColors)                  \
    X(OnDrawRibbonSliderZoom)                 \
    X(OnDrawRibbonSliderChannel)              \
    X(OnDrawRibbonSliderThumb)                \
    X(OnDrawRibbonProgressBar)                \
    X(OnDrawRibbonSliderExtra)                \
    X(OnFillRibbonPanelMenuBar)               \
    X(OnFillRibbonPanelMenuBarEx)             \
    X(GetRibbonPopupBorderSize)               \
    X(OnDrawRibbonSeparator)                  \
    X(IsRibbonSeparatorThemed)                \
    X(OnDrawRibbonKeyTip)                     \
    X(OnDrawRibbonCheckBoxOnList)             \
    X(OnDrawRibbonRadioButtonOnList)          \
    X(GetRibbonHyperlinkTextColor)            \
    X(OnDrawRibbonColorPaletteBox)            \
    X(OnDrawRibbonColorPaletteBoxBorder)      \
    X(GetRibbonPanelMargin)                   \
    X(GetRibbonCategoryTabMargin)             \
    X(IsRibbonBackstageMode)                  \
    X(IsRibbonMenuArrowThemed)                \
    X(IsRibbonBackstageFlat)                  \
    X(OnDrawRibbonMenuArrow)                  \
    X(GetRibbonMenuArrowSize)                 \
    X(IsRibbonButtonsGroupFlat)               \
    X(IsRibbonPanelCaptionOnTop)              \
    X(OnDrawRibbonPanelBackgroundExtra)       \
    X(IsRibbonBackstageSeparatorVisible)      \
    X(OnFillRibbonShadowRect)                 \
    X(IsRibbonBackstageViewOwnerDraw)         \
    X(IsRibbonButtonSimplified)               \
    X(GetBackstageTextColor)                  \
    X(GetBackstagePageTextColor)              \
    X(IsBackstageCommandThemed)               \
    X(IsRibbonButtonCaptionOnRight)           \
    X(SetRibbonMainButtonColor)               \
    X(OnDrawRibbonBackstageTopLine)           \
    X(OnDrawRibbonButtonImageShadow)          \
    X(OnDrawRibbonButtonImageGlow)            \
    X(GetChartThemeColors)                    \
    X(GetGaugeColors)                         \
    X(GetLinearGaugeColors)                   \
    X(GetKnobColors)                          \
    X(GetWinUITilesColors)                    \
    X(GetInfoBoxColors)                       \
    X(OnDrawInfoBoxCloseButton)               \
    X(GetControlFaceColor)                    \
    X(GetControlShadowColor)                  \
    X(GetDockingTabsBorderSize)               \
    X(GetFloatingBarCaptionExtraHeight)       \
    X(GetHighlightedColor)                    \
    X(GetRibbonStatusBarTextColor)            \
    X(GetSeparatorBrush)                      \
    X(GetSmartDockingTheme)                   \
    X(GetTabCloseButtonOffset)                \
    X(OnDrawCloseGlyphButton)                 \
    X(OnDrawHotItemArrow)                     \
    X(OnDrawHotItemGlyph)                     \
    X(OnDrawHotItemText)                      \
    X(OnDrawSlider)                           \
    X(OnFillHotItemBackground)                \
    X(OnFillHotItemBackgroundAlt)             \
    X(OnFillHotItemFrame)                     \
    X(OnDrawCommandLinkImage)                 \
    X(GetCaptionButtonSize)                   \
    X(GetFrameShadowColor)                    \
    X(GetOutlookScrollButtonState)            \
    X(GetPrintPreviewBackgroundColor)         \
    X(OnDrawCaptionBarCloseGlyph)             \
    X(OnLayoutCaptionButtons)                 \
    X(GetListBoxCaptionItemTextColor)         \
    X(GetListBoxItemExtraHeight)              \
    X(GetListCtrlSortedColumnColor)           \
    X(GetTreeControlFillColor)                \
    X(GetTreeControlLineColor)                \
    X(GetTreeControlTextColor)                \
    X(GetBackstageElementFont)                \
    X(GetQuickAccessCustomizeButtonShift)     \
    X(GetQuickAccessToolbarCaptionOffset)     \
    X(GetQuickAccessToolbarExtraHeight)       \
    X(GetRibbonButtonsGroupMargin)            \
    X(GetRibbonExtraMargin)                   \
    X(OnDrawRibbonMainButtonText)             \
    X(SetMainButtonColor)                     \
    X(HasRibbonButtonsGroupDividers)          \
    X(IsBackstageImageDrawnAsIcon)            \
    X(IsBarElementImageDrawnAsIcon)           \
    X(IsFrameActive)                          \
    X(IsLayeredKeyTipEnabled)                 \
    X(IsOwnerDrawSeparatorStatic)             \
    X(IsQuickAccessImageDrawnAsIcon)          \
    X(IsRibbonTextUpperCase)                  \
    X(OnDrawMenuCheck)                        \
    X(OnDrawRibbonButtonsGroup)               \
    X(OnDrawRibbonMenuArrowGlyph)             \
    X(OnDrawRibbonPaletteNavigationGlyph)     \
    X(OnDrawSeparatorStatic)                  \
    X(OnFillRibbonMenuCheckBackground)        \
    X(GetPlannerAppointmentDurationColor)     \
    X(GetPlannerAppointmentTimeColor)         \
    X(GetPlannerBackgroundColor)              \
    X(GetPlannerDrawFlags)                    \
    X(GetPlannerGridLineColor)                \
    X(GetPlannerRowExtraHeight)               \
    X(GetPlannerSelectedTimeColor)            \
    X(GetPlannerWeekBarStyle)                 \
    X(IsPlannerCaptionSplitFill)              \
    X(OnDrawPlannerCaptionCell)               \
    X(OnDrawPlannerCaptionText)               \
    X(OnDrawPlannerTimeLine)                  \
    X(OnFillPlannerAllDayArea)                \
    X(OnFillPlannerAllDayCell)                \
    X(OnFillPlannerTimeSlot)                  \
    X(GetGridCaptionRowBrush)                 \
    X(OnFillStateButton)                      \
    X(OnDrawStateButtonBorder)                \
    X(GetStateButtonTextColor)                \
    X(GetRibbonBackgroundTextColor)           \
    X(OnDrawRibbonTabsFrame)                  \
    X(OnFillRibbonAccentBand)                 \
    X(OnFillRibbonAreaBackground)

// Turns a name into a table row with its trailing comma: X(IsDarkTheme) becomes {"IsDarkTheme",
// IsVirtualMember(&CZaraVisualManager::IsDarkTheme)}, and the comma lets the rows follow one
// another and join the handwritten ones. The address needs the qualified form, as a bare name does
// not form a member pointer. No look object is created and no operation is called. The pointer
// type is deduced, so a changed parameter list or return type still compiles here; what is fixed
// is the name, that it stands for one non-static member function, and that it is accessible from
// outside the class.
#define ZARA_LOOK_OPERATION_ENTRY(name) {#name, IsVirtualMember(&CZaraVisualManager::name)},

// An overloaded operation is named with its signature.
using GroupSeparatorPlain = COLORREF (CZaraVisualManager::*)();
using GroupSeparatorDrawn = COLORREF (CZaraVisualManager::*)(CDC*, CZaraRibbonButtonsGroup*, CRect);
using ListColorPlain = COLORREF (CZaraVisualManager::*)(CWnd*);
using ListColorByState = COLORREF (CZaraVisualManager::*)(CWnd*, BOOL, BOOL, BOOL);
using ExpandBoxPlain = void (CZaraVisualManager::*)(CDC*, CRect, BOOL, BOOL, COLORREF);
using ExpandBoxOfProperty = void (CZaraVisualManager::*)(CDC*, CRect, CZaraProp*, BOOL, BOOL, BOOL, BOOL, BOOL);
using CalculatorKey = BOOL (CZaraVisualManager::*)(CDC*, CRect, CZaraCalculator*, CZaraVisualManager::ButtonState);
using CalculatorKeyOfCommand = BOOL (CZaraVisualManager::*)(CDC*, CRect, CZaraCalculator*,
                                                            CZaraVisualManager::ButtonState, UINT);

// The generated rows come first, then ten written by hand: five overloaded names with two
// signatures each. The static_cast picks the overload, which deduction could not do alone, and it
// fails to compile if no overload has exactly that signature, including when one becomes const, so
// these rows pin more than the generated ones. Each overload has its own row because one may be
// virtual while the other is not. For example, GetPropertyListColor(list) and the form with three
// flags are judged and reported separately. The array size follows from the rows, so adding one
// needs no count to be updated.
const Operation kOperations[] = {
    ZARA_LOOK_OPERATIONS(ZARA_LOOK_OPERATION_ENTRY)
    {"GetRibbonButtonsGroupSeparatorColor()",
     IsVirtualMember(static_cast<GroupSeparatorPlain>(&CZaraVisualManager::GetRibbonButtonsGroupSeparatorColor))},
    {"GetRibbonButtonsGroupSeparatorColor(dc, group, rect)",
     IsVirtualMember(static_cast<GroupSeparatorDrawn>(&CZaraVisualManager::GetRibbonButtonsGroupSeparatorColor))},
    {"GetPropertyListColor(list)",
     IsVirtualMember(static_cast<ListColorPlain>(&CZaraVisualManager::GetPropertyListColor))},
    {"GetPropertyListColor(list, flag, flag, flag)",
     IsVirtualMember(static_cast<ListColorByState>(&CZaraVisualManager::GetPropertyListColor))},
    {"GetPropertyListTextColor(list)",
     IsVirtualMember(static_cast<ListColorPlain>(&CZaraVisualManager::GetPropertyListTextColor))},
    {"GetPropertyListTextColor(list, flag, flag, flag)",
     IsVirtualMember(static_cast<ListColorByState>(&CZaraVisualManager::GetPropertyListTextColor))},
    {"OnDrawPropListExpandBox(dc, rect, opened, disabled, line colour)",
     IsVirtualMember(static_cast<ExpandBoxPlain>(&CZaraVisualManager::OnDrawPropListExpandBox))},
    {"OnDrawPropListExpandBox(dc, rect, property, look flag, value, enabled, pressed, highlighted)",
     IsVirtualMember(static_cast<ExpandBoxOfProperty>(&CZaraVisualManager::OnDrawPropListExpandBox))},
    {"OnFillCalculatorButton(dc, rect, calculator, state)",
     IsVirtualMember(static_cast<CalculatorKey>(&CZaraVisualManager::OnFillCalculatorButton))},
    {"OnFillCalculatorButton(dc, rect, calculator, state, command)",
     IsVirtualMember(static_cast<CalculatorKeyOfCommand>(&CZaraVisualManager::OnFillCalculatorButton))}};

}  // namespace

// This is the run-time half of the check. A name that does not resolve has already stopped the
// build, so what remains to find here is a member that exists but is not virtual. A derived class
// could still declare a function of the same name, but calls through a CZaraVisualManager pointer
// would go on reaching the base version, and the derived look would be ignored without any error.
// The test says nothing about what an operation draws or returns. It needs no fixture, and the
// table is constant, so its result does not depend on which tests ran before.
TEST(VisualManagerOperations, EveryOperationCanBeTakenOverByADerivedLook)
{
    // EXPECT_TRUE records a failure and carries on, so one run names all the operations that are
    // not virtual; ASSERT_TRUE would leave the test at the first. If two members lost the keyword,
    // two failures would appear, in table order. The label has to be streamed in because the
    // expression text, op.bVirtual, is the same for every row and would not tell which operation
    // failed. The loop cannot pass by having nothing to check, since the handwritten rows remain
    // even if the macro list were emptied.
    for (const Operation& op : kOperations)
        EXPECT_TRUE(op.bVirtual) << op.pszName;
}
