/*
 * Implements a toolbar button that holds a date and opens a calendar popup. Buttons with the same
 * command ID share one date: a change made with notification goes from the button to its namesakes
 * and to the calendar bars that report that command, and a static map remembers the date per
 * command. Calendar bars reach the buttons through a table of functions filled in at static
 * initialisation. Clicking toggles the popup, and drawing splits the button's face into content
 * and arrow.
 */
#include "CZaraCalendarMenuButton.h"

#include "CCalendarPopup.h"
#include "CZaraCalendarBar.h"
#include "CZaraMenuBar.h"
#include "CZaraPopupMenuBar.h"
#include "CZaraToolBar.h"
#include "CZaraVisualManager.h"
#include "ZaraPickerButtons.h"
#include "MenuGlyphSet.h"

#include <ctime>

IMPLEMENT_SERIAL(CZaraCalendarMenuButton, CZaraToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

namespace {

// ---- the calendar bars' table

BOOL IsCalendarMenuButton(const CZaraToolbarButton* pButton)
{
    return pButton != nullptr && pButton->IsKindOf(RUNTIME_CLASS(CZaraCalendarMenuButton));
}

void SetButtonDate(CZaraToolbarButton* pButton, const COleDateTime& date, BOOL bNotify)
{
    if (auto* pCalendarButton = DYNAMIC_DOWNCAST(CZaraCalendarMenuButton, pButton))
        pCalendarButton->SetSelectedDate(date, bNotify);
}

void SetCommandDate(UINT uiCmd, const COleDateTime& date)
{
    CZaraCalendarMenuButton::s_mapCommandDates.SetAt(uiCmd, date);
}

// Its constructor runs during static initialisation and stores only function addresses, so it does
// not depend on s_mapCommandDates, which is constructed after it.
struct CalendarButtonRegistration {
    CalendarButtonRegistration() { CZaraCalendarMenuButton::RegisterWithCalendarBars(); }
} s_calendarButtonRegistration;

}  // namespace

// The last date by command ID, written by SetSelectedDate, CopyFrom and the calendar bars' table;
// an entry outlasts the button that set it.
CMap<UINT, UINT, COleDateTime, const COleDateTime&> CZaraCalendarMenuButton::s_mapCommandDates;

void CZaraCalendarMenuButton::RegisterWithCalendarBars()
{
    ZaraCalendarMenuButtonTable& table = CZaraCalendarBar::s_calendarMenuButtons;
    table.pfnIsCalendarMenuButton = &IsCalendarMenuButton;
    table.pfnSetSelectedDate = &SetButtonDate;
    table.pfnSetCommandDate = &SetCommandDate;
}

CZaraCalendarMenuButton::CZaraCalendarMenuButton()
    : m_dateSelected((__time64_t)::_time64(nullptr)), m_arCalendarValues{-1, -1, -1, 0}
{
}

CZaraCalendarMenuButton::~CZaraCalendarMenuButton() {}

void CZaraCalendarMenuButton::Serialize(CArchive& ar)
{
    CZaraToolbarMenuButton::Serialize(ar);
    if (ar.IsStoring()) {
        for (int nValue : m_arCalendarValues)
            ar << nValue;
        return;
    }
    // Reads into a local array first: if the archive throws part way, the member values stay as
    // they were.
    int arValues[4] = {};
    for (int& nValue : arValues)
        ar >> nValue;
    for (int i = 0; i < 4; i++)
        m_arCalendarValues[i] = arValues[i];

    // The date is not stored: the namesakes on the bars give it.
    CObList listButtons;
    CZaraToolBar::GetCommandButtons(m_nID, listButtons);
    // The last other button in the list decides; with none, the date this object already had
    // remains.
    for (POSITION pos = listButtons.GetHeadPosition(); pos != nullptr;) {
        auto* pOther = DYNAMIC_DOWNCAST(CZaraCalendarMenuButton, listButtons.GetNext(pos));
        if (pOther != nullptr && pOther != this)
            m_dateSelected = pOther->m_dateSelected;
    }
}

void CZaraCalendarMenuButton::CopyFrom(const CZaraToolbarButton& s)
{
    CZaraToolbarMenuButton::CopyFrom(s);
    const auto* pSrc = DYNAMIC_DOWNCAST(CZaraCalendarMenuButton, const_cast<CZaraToolbarButton*>(&s));
    // A source of another class gives only its base part; the date and the map are then left
    // alone.
    if (pSrc == nullptr)
        return;
    m_dateSelected = pSrc->m_dateSelected;
    s_mapCommandDates.SetAt(m_nID, m_dateSelected);
    for (int i = 0; i < 4; i++)
        m_arCalendarValues[i] = pSrc->m_arCalendarValues[i];
}

void CZaraCalendarMenuButton::AttachToParent(CWnd* pWndParent)
{
    zara::pickers::AttachToBar(*this, pWndParent);
}

int CZaraCalendarMenuButton::DrawAsListItem(CDC* pDC, CRect rect, BOOL bSelected)
{
    return zara::pickers::DrawAsPlainListItem(*this, pDC, rect, bSelected);
}

// With bNotify the date spreads to the other buttons of this command and to the calendar bars for
// it; without, only this button and the map change. The inner calls pass FALSE, which stops two
// namesakes from notifying each other without end.
void CZaraCalendarMenuButton::SetSelectedDate(const COleDateTime& date, BOOL bNotify)
{
    m_dateSelected = date;
    s_mapCommandDates.SetAt(m_nID, date);
    if (m_pWndParent != nullptr && m_pWndParent->GetSafeHwnd() != nullptr)
        m_pWndParent->InvalidateRect(m_rect);
    if (!bNotify)
        return;

    CObList listButtons;
    CZaraToolBar::GetCommandButtons(m_nID, listButtons);
    for (POSITION pos = listButtons.GetHeadPosition(); pos != nullptr;) {
        auto* pOther = DYNAMIC_DOWNCAST(CZaraCalendarMenuButton, listButtons.GetNext(pos));
        if (pOther != nullptr && pOther != this)
            pOther->SetSelectedDate(date, FALSE);
    }
    const CObList& listBars = CZaraToolBar::GetAllToolbars();
    for (POSITION pos = listBars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = DYNAMIC_DOWNCAST(CZaraCalendarBar, listBars.GetNext(pos));
        if (pBar != nullptr && pBar->GetStatusCommandID() == m_nID)
            pBar->GetCalendar().SetDate(date);
    }
}

CZaraPopupMenu* CZaraCalendarMenuButton::CreatePopupMenu()
{
    return new CCalendarPopup(m_dateSelected, m_nID);
}

// A click closes an open popup; otherwise it opens one, or inside a popup menu may ask for a
// delayed opening. If the popup cannot be opened, FALSE is returned before the hot button is set
// or the repaint requested.
BOOL CZaraCalendarMenuButton::OnClick(CWnd* pWnd, BOOL bDelay)
{
    m_bClickedOnMenu = FALSE;
    auto* pMenuBar = DYNAMIC_DOWNCAST(CZaraMenuBar, m_pWndParent);
    if (m_pPopupMenu != nullptr) {
        CZaraPopupMenu* pPopup = m_pPopupMenu;
        // Both links are cut before the window is destroyed, so that nothing run during the
        // destruction finds the button still tied to the popup.
        ForgetParentButton(pPopup);
        m_pPopupMenu = nullptr;
        pPopup->DestroyWindow();
        if (pMenuBar != nullptr)
            pMenuBar->SetHotButton(nullptr);
    } else {
        auto* pPopupBar = DYNAMIC_DOWNCAST(CZaraPopupMenuBar, m_pWndParent);
        if (pPopupBar != nullptr && bDelay && !CZaraToolBar::m_bCustomizeMode) {
            pPopupBar->SetDelayedSubMenu(this);
        } else {
            // Another menu still dropped down from the menu bar is closed before this one opens.
            if (pMenuBar != nullptr) {
                if (CZaraToolbarMenuButton* pDropped = pMenuBar->GetDroppedDownMenu())
                    pDropped->OnCancelMode();
            }
            if (!OpenPopupMenu(pWnd))
                return FALSE;
        }
        if (pMenuBar != nullptr)
            pMenuBar->SetHotButton(this);
    }
    if (m_pWndParent != nullptr && m_pWndParent->GetSafeHwnd() != nullptr) {
        CRect rect = m_rect;
        rect.InflateRect(4, 4);
        m_pWndParent->InvalidateRect(rect);
    }
    return TRUE;
}

void CZaraCalendarMenuButton::OnDraw(CDC* pDC, const CRect& rect, CZaraToolBarImages* pImages, BOOL bHorz,
                                     BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                     BOOL bGrayDisabledButtons)
{
    if (m_bMenuMode) {
        DrawMenuItem(pDC, rect, pImages, bCustomizeMode, bHighlight, bGrayDisabledButtons);
        return;
    }
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const BOOL bOpen = m_pPopupMenu != nullptr;
    FillInterior(pDC, rect, bHighlight || bOpen);

    CSize sizeGlyph = MenuGlyphSet::GetSize();
    if (CZaraToolBar::m_bLargeIcons)
        sizeGlyph = CSize(sizeGlyph.cx * 2, sizeGlyph.cy * 2);
    const CSize sizeExtra = m_bHasExtraSize ? pLook->GetButtonExtraBorder() : CSize(0, 0);
    CRect rectArrow = rect;
    if (sizeExtra != CSize(0, 0))
        rectArrow.DeflateRect(sizeExtra.cx / 2 + 1, sizeExtra.cy / 2 + 1);
    CRect rectContent = rect;
    const int nMargin = pLook->GetMenuImageMarginSize();
    if (bHorz)
        rectContent.DeflateRect(nMargin, 0);
    else
        rectContent.DeflateRect(0, nMargin);

    if (m_bDrawDownArrow) {
        if (bHorz) {
            // The arrow takes its strip from the end of the content and overlaps it by one pixel.
            // With a rect from 0 to 40, a margin of 2, a glyph 9 wide and no extra border, the
            // content ends at 38 - 11 = 27 and the arrow runs from 26 to 40.
            rectContent.right -= sizeGlyph.cx + 2;
            rectArrow.left = rectContent.right - 1;
            rectArrow.OffsetRect(-sizeExtra.cx / 2, -sizeExtra.cy / 2);
        } else {
            rectContent.bottom -= sizeGlyph.cy + 2;
            rectArrow.top = rectContent.bottom - 1;
        }
    }

    const BOOL bFlat = pLook->m_bMenuFlatLook;
    const BOOL bRealCommand = m_nID != 0 && m_nID != (UINT)-1;
    const BOOL bSplitClick = m_bClickedOnMenu && bRealCommand && !m_bMenuOnly;
    // The style is changed only for the base drawing and the arrow; the saved value comes back
    // before the borders are chosen. A flat look drops pressed and checked, a split click drops
    // pressed, and otherwise an open popup adds it.
    const UINT nStyleSaved = m_nStyle;
    if (bFlat)
        m_nStyle &= ~(TBBS_CHECKED | TBBS_PRESSED);
    else if (bSplitClick)
        m_nStyle &= ~TBBS_PRESSED;
    else if (bOpen)
        m_nStyle |= TBBS_PRESSED;
    const BOOL bDisableFillSaved = m_bDisableFill;
    // FillInterior has already painted the background and the border is drawn further down, so the
    // base class must do neither.
    m_bDisableFill = TRUE;
    CZaraToolbarButton::OnDraw(pDC, rectContent, pImages, bHorz, bCustomizeMode, bHighlight, FALSE,
                               bGrayDisabledButtons);
    m_bDisableFill = bDisableFillSaved;

    const BOOL bPressedOrChecked = (m_nStyle & (TBBS_PRESSED | TBBS_CHECKED)) != 0;
    if (m_bDrawDownArrow) {
        // At most one of the two shifts applies: this one needs a pressed or checked style, the
        // next its absence, as when a split click has removed the pressed bit while the popup is
        // open.
        if (bPressedOrChecked && !bFlat)
            rectArrow.OffsetRect(1, 1);
        if (bOpen && !bPressedOrChecked && !bFlat)
            rectArrow.OffsetRect(1, 1);
        const BOOL bDisabled = bCustomizeMode ? !IsEditable() : (m_nStyle & TBBS_DISABLED) != 0;
        const int nGlyph = (!bHorz || m_bMenuOnly) ? MenuGlyphSet::IdArrowRight : MenuGlyphSet::IdArrowDown;
        MenuGlyphSet::Draw(pDC, nGlyph, rectArrow, bDisabled ? MenuGlyphSet::StateGray : MenuGlyphSet::StateBlack,
                           sizeGlyph);
    }
    m_nStyle = nStyleSaved;
    if (bCustomizeMode || !bDrawBorder)
        return;

    const BOOL bPressed = (m_nStyle & (TBBS_PRESSED | TBBS_CHECKED)) != 0 || bOpen;
    if (!bPressed) {
        if (bHighlight && (m_nStyle & (TBBS_DISABLED | TBBS_CHECKED | TBBS_INDETERMINATE)) == 0)
            pLook->OnDrawButtonBorder(pDC, this, rect, CZaraVisualManager::BtnStateHighlighted);
    } else if (!bFlat && bSplitClick) {
        // After a split click only the arrow part looks pressed; the content, which stands for the
        // command itself, is merely highlighted.
        pLook->OnDrawButtonBorder(pDC, this, rectContent, CZaraVisualManager::BtnStateHighlighted);
        CRect rectArrowBorder = rectArrow;
        rectArrowBorder.right--;
        rectArrowBorder.bottom--;
        pLook->OnDrawButtonBorder(pDC, this, rectArrowBorder, CZaraVisualManager::BtnStatePressed);
    } else {
        pLook->OnDrawButtonBorder(pDC, this, rect, CZaraVisualManager::BtnStatePressed);
    }
}
