// Operations that the looks of docking, controls, frames, the ribbon and
// the planner add; the default answers send each caller to its own default.

#include "CZaraVisualManager.h"

#include "CZaraGlobalData.h"
#include "MenuGlyphSet.h"
#include "ZaraLookQueries.h"

COLORREF CZaraVisualManager::GetControlFaceColor(CWnd* /*pControl*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetControlShadowColor(CWnd* /*pControl*/)
{
    return (COLORREF)-1;
}

int CZaraVisualManager::GetDockingTabsBorderSize(BOOL /*bDockingBar*/)
{
    return -1;
}

int CZaraVisualManager::GetFloatingBarCaptionExtraHeight()
{
    return 0;
}

COLORREF CZaraVisualManager::GetHighlightedColor(BOOL /*bPressed*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetRibbonStatusBarTextColor(CZaraRibbonStatusBar* /*pStatusBar*/)
{
    return g_globalData.m_clrBarText;
}

CBrush* CZaraVisualManager::GetSeparatorBrush(CObject* /*pObject*/, COLORREF& /*clrSeparator*/)
{
    return nullptr;
}

int CZaraVisualManager::GetSmartDockingTheme()
{
    return 1;
}

int CZaraVisualManager::GetTabCloseButtonOffset(const CZaraBaseTabWnd* /*pTabWnd*/)
{
    return 0;
}

void CZaraVisualManager::OnDrawCloseGlyphButton(CDC* /*pDC*/, CWnd* /*pControl*/, CRect /*rect*/,
                                                BOOL /*bIsHighlighted*/, BOOL /*bIsPressed*/)
{
}

void CZaraVisualManager::OnDrawHotItemArrow(CDC* /*pDC*/, CWnd* /*pControl*/, CRect /*rect*/,
                                            UINT /*uItemState*/, COLORREF /*clr*/)
{
}

void CZaraVisualManager::OnDrawHotItemGlyph(CDC* /*pDC*/, CWnd* /*pControl*/, CRect /*rect*/,
                                            UINT /*uItemState*/, COLORREF /*clr*/)
{
}

int CZaraVisualManager::OnDrawHotItemText(CDC* /*pDC*/, CWnd* /*pControl*/, const CString& /*strText*/,
                                          CRect /*rect*/, UINT /*uItemState*/, COLORREF /*clr*/)
{
    return 0;
}

void CZaraVisualManager::OnFillHotItemBackground(CDC* /*pDC*/, CWnd* /*pControl*/, CRect /*rect*/,
                                                 UINT /*uItemState*/, COLORREF /*clr*/)
{
}

void CZaraVisualManager::OnFillHotItemBackgroundAlt(CDC* /*pDC*/, CWnd* /*pControl*/, CRect /*rect*/,
                                                    UINT /*uItemState*/, COLORREF /*clr*/)
{
}

void CZaraVisualManager::OnFillHotItemFrame(CDC* /*pDC*/, CWnd* /*pControl*/, CRect /*rect*/,
                                            UINT /*uItemState*/, COLORREF /*clr*/)
{
}


CSize CZaraVisualManager::GetCaptionButtonSize()
{
    return CSize(0, 0);
}

COLORREF CZaraVisualManager::GetFrameShadowColor(BOOL bActive)
{
    return bActive ? m_clrActiveFrameShadow : m_clrInactiveFrameShadow;
}

int CZaraVisualManager::GetOutlookScrollButtonState(CWnd* /*pButton*/, BOOL bDisabled)
{
    return bDisabled;
}

COLORREF CZaraVisualManager::GetPrintPreviewBackgroundColor(CWnd* /*pView*/)
{
    return g_globalData.m_clrBtnFace;
}

// The close cross in the glyph strip that matches the text colour.
void CZaraVisualManager::OnDrawCaptionBarCloseGlyph(CDC* pDC, CZaraCaptionBar* /*pBar*/, CRect rect,
                                                    BOOL /*bIsPressed*/, BOOL /*bIsHighlighted*/, COLORREF clrText)
{
    const COLORREF clr = clrText != (COLORREF)-1 ? clrText : g_globalData.m_clrBarText;
    MenuGlyphSet::Draw(pDC, MenuGlyphSet::IdClose, rect, MenuGlyphSet::StateForColor(clr, FALSE));
}

BOOL CZaraVisualManager::OnLayoutCaptionButtons(CWnd* /*pWnd*/, CObList& /*lstCaptionButtons*/,
                                                const CRect& /*rectCaption*/)
{
    return FALSE;
}

COLORREF CZaraVisualManager::GetListBoxCaptionItemTextColor(CZaraListBox* /*pListBox*/, int /*nIndex*/)
{
    return (COLORREF)-1;
}

int CZaraVisualManager::GetListBoxItemExtraHeight(CZaraListBox* /*pListBox*/)
{
    return 0;
}

// The sorted column's tint is the shaded list colour, which the looks
// override; asked under either name a look gives one answer.
COLORREF CZaraVisualManager::GetListCtrlSortedColumnColor(CZaraListCtrl* pListCtrl)
{
    return GetListCtrlShadedColor(pListCtrl);
}

// A tree's colours are the list colours by item state.
COLORREF CZaraVisualManager::GetTreeControlFillColor(CWnd* pTree, BOOL bIsSelected, BOOL bIsFocused,
                                                     BOOL bIsDisabled)
{
    return GetPropertyListColor(pTree, bIsSelected, bIsFocused, bIsDisabled);
}

COLORREF CZaraVisualManager::GetTreeControlLineColor(CWnd* pTree, BOOL /*bIsSelected*/,
                                                     BOOL /*bIsFocused*/, BOOL /*bIsDisabled*/)
{
    return GetPropertyListBackgroundColor(pTree);
}

COLORREF CZaraVisualManager::GetTreeControlTextColor(CWnd* pTree, BOOL bIsSelected, BOOL bIsFocused,
                                                     BOOL bIsDisabled)
{
    return GetPropertyListTextColor(pTree, bIsSelected, bIsFocused, bIsDisabled);
}

CFont* CZaraVisualManager::GetBackstageElementFont()
{
    return nullptr;
}

int CZaraVisualManager::GetQuickAccessCustomizeButtonShift()
{
    return 0;
}

// The toolbar in the caption keeps the look's right margin.
int CZaraVisualManager::GetQuickAccessToolbarCaptionOffset()
{
    return GetRibbonQATRightMargin();
}

int CZaraVisualManager::GetQuickAccessToolbarExtraHeight(BOOL bInCaption)
{
    return bInCaption ? 1 : 3;
}

int CZaraVisualManager::GetRibbonButtonsGroupMargin()
{
    return 0;
}

int CZaraVisualManager::GetRibbonExtraMargin()
{
    return 1;
}

void CZaraVisualManager::OnDrawRibbonMainButtonText(CDC* pDC, CZaraRibbonMainButton* /*pButton*/,
                                                    const CString& strText, CRect rect, BOOL bOnGlass,
                                                    BOOL /*bActive*/)
{
    if (pDC == nullptr)
        return;
    const UINT uiFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    if (bOnGlass)
        OnDrawControlText(pDC, strText, rect, uiFormat, 0, pDC->GetTextColor());
    else
        pDC->DrawText(strText, rect, uiFormat);
}

void CZaraVisualManager::SetMainButtonColor(COLORREF clr)
{
    m_clrMainButton = clr;
}

BOOL CZaraVisualManager::HasRibbonButtonsGroupDividers()
{
    return FALSE;
}

BOOL CZaraVisualManager::IsBackstageImageDrawnAsIcon(CZaraBaseRibbonElement* /*pElement*/)
{
    return FALSE;
}

BOOL CZaraVisualManager::IsBarElementImageDrawnAsIcon(CZaraBaseRibbonElement* /*pElement*/)
{
    return FALSE;
}


BOOL CZaraVisualManager::IsLayeredKeyTipEnabled()
{
    return FALSE;
}

BOOL CZaraVisualManager::IsOwnerDrawSeparatorStatic(CWnd* /*pWnd*/)
{
    return FALSE;
}

BOOL CZaraVisualManager::IsQuickAccessImageDrawnAsIcon(CZaraBaseRibbonElement* /*pElement*/)
{
    return FALSE;
}

BOOL CZaraVisualManager::IsRibbonTextUpperCase()
{
    return FALSE;
}

void CZaraVisualManager::OnDrawMenuCheck(CDC* /*pDC*/, CZaraToolbarMenuButton* /*pButton*/, CRect /*rect*/,
                                         BOOL /*bHighlight*/, BOOL /*bIsRadio*/)
{
}

COLORREF CZaraVisualManager::OnDrawRibbonButtonsGroup(CDC* pDC, CZaraRibbonButtonsGroup* pGroup, CRect rectGroup)
{
    // Each look draws its group frame (or the toolbar's background) there.
    return GetRibbonButtonsGroupSeparatorColor(pDC, pGroup, rectGroup);
}

void CZaraVisualManager::OnDrawRibbonMenuArrowGlyph(CDC* pDC, CZaraBaseRibbonElement* pElement, int nGlyphID,
                                                    CRect rect)
{
    if (pDC == nullptr)
        return;
    // Dark in every style, the black one too: the ribbon's panels are light
    // in all of them, and a white arrow would not read there.
    const BOOL bDisabled = zara::look::RibbonState(pElement).bDisabled;
    MenuGlyphSet::Draw(pDC, nGlyphID, rect, bDisabled ? MenuGlyphSet::StateGray : MenuGlyphSet::StateBlack);
}

// The gallery's row and "more" glyphs are the palette icon's glyph drawing,
// so a look that draws that one differently draws these alike.
void CZaraVisualManager::OnDrawRibbonPaletteNavigationGlyph(CDC* pDC, CZaraRibbonPaletteIcon* pIcon,
                                                            int /*nGlyphID*/, CRect rect)
{
    OnDrawRibbonPaletteIconBorder(pDC, pIcon, rect, rect, FALSE, FALSE);
}

void CZaraVisualManager::OnDrawSeparatorStatic(CDC* /*pDC*/, CWnd* /*pStatic*/, int /*nLeft*/, int /*nTop*/,
                                               int /*nRight*/, int /*nBottom*/, BOOL /*bHorz*/)
{
}

void CZaraVisualManager::OnFillRibbonMenuCheckBackground(CDC* /*pDC*/, CZaraBaseRibbonElement* /*pElement*/,
                                                         CRect /*rect*/)
{
}

COLORREF CZaraVisualManager::GetPlannerAppointmentDurationColor(CZaraPlannerView* /*pView*/,
                                                                CZaraAppointment* pApp)
{
    const zara::LookPlannerTable& planner = zara::LookPlanner();
    const COLORREF clr = pApp != nullptr && planner.pfnGetAppointmentDurationColor != nullptr
                             ? planner.pfnGetAppointmentDurationColor(pApp)
                             : ClrDefault;
    return clr == ClrDefault ? GetPlannerBackgroundColor() : clr;
}

COLORREF CZaraVisualManager::GetPlannerAppointmentTimeColor(CZaraPlannerView* /*pView*/, BOOL /*bSelected*/,
                                                            BOOL /*bSimple*/, DWORD /*dwDrawFlags*/)
{
    return ClrDefault;
}

// The colour appointments fall back to.
COLORREF CZaraVisualManager::GetPlannerBackgroundColor()
{
    return m_clrPlannerTodayCaption;
}

// The planner's names for the looks' two planner answers: the drawing flags
// and the height added to a row's text.
DWORD CZaraVisualManager::GetPlannerDrawFlags()
{
    return (DWORD)IsPlannerFullDayHeaderOwnerDraw();
}

COLORREF CZaraVisualManager::GetPlannerGridLineColor(CZaraPlannerView* pView, BOOL bWorkingHours, BOOL bHour)
{
    return GetPlannerHourLineColor(pView, bWorkingHours, bHour);
}

int CZaraVisualManager::GetPlannerRowExtraHeight()
{
    return IsPlannerHeaderOwnerDraw();
}

COLORREF CZaraVisualManager::GetPlannerSelectedTimeColor(CZaraPlannerView* /*pView*/)
{
    return g_globalData.m_clrHilite;
}

int CZaraVisualManager::GetPlannerWeekBarStyle()
{
    return 1;
}

BOOL CZaraVisualManager::IsPlannerCaptionSplitFill()
{
    return FALSE;
}

// A day caption cell: the looks paint it as the first flag's today cell
// and the second's selected one.
COLORREF CZaraVisualManager::OnDrawPlannerCaptionCell(CDC* pDC, CZaraPlannerView* pView, CRect rect, BOOL bToday,
                                                      BOOL bSelected, BOOL bNoBorder, BOOL bHorz)
{
    return OnDrawPlannerAppointment(pDC, pView, rect, bToday, bSelected, bNoBorder, bHorz);
}

void CZaraVisualManager::OnDrawPlannerCaptionText(CDC* pDC, CZaraPlannerView* pView, CRect rect,
                                                  const CString& strText, COLORREF clrText, int nAlign,
                                                  BOOL bHighlight)
{
    OnDrawPlannerHeader(pDC, pView, rect, strText, nAlign, bHighlight, clrText);
}

void CZaraVisualManager::OnDrawPlannerTimeLine(CDC* pDC, CZaraPlannerView* pView, CRect rect)
{
    OnFillPlannerWorkingHours(pDC, pView, rect);
}

void CZaraVisualManager::OnFillPlannerAllDayArea(CDC* pDC, CZaraPlannerView* /*pView*/, CRect rect)
{
    pDC->FillRect(rect, &g_globalData.m_brBtnFace);
}

// An all-day cell is filled as a resource caption is.
void CZaraVisualManager::OnFillPlannerAllDayCell(CDC* pDC, CZaraPlannerView* pView, CRect rect, BOOL bToday,
                                                 BOOL bSelected)
{
    OnFillPlannerResourceCaption(pDC, pView, rect, bToday, bSelected);
}

void CZaraVisualManager::OnFillPlannerTimeSlot(CDC* pDC, CZaraPlannerView* pView, CRect rect, BOOL bWorkingHours)
{
    OnFillPlannerHeader(pDC, pView, rect, bWorkingHours);
}
