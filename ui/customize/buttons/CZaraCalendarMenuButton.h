#pragma once
// A toolbar or menu button that drops down a month calendar. The picked
// date is shared by command id: every calendar button and calendar bar of
// one command show the same date; a pick sends the button's command.
// Created by class record only.

#include "CZaraToolbarMenuButton.h"

#include <afxtempl.h>

class CZaraCalendarMenuButton : public CZaraToolbarMenuButton {
    DECLARE_SERIAL(CZaraCalendarMenuButton)
public:
    CZaraCalendarMenuButton();
    ~CZaraCalendarMenuButton() override;

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CZaraToolbarButton& src) override;
    void OnDraw(CDC* pDC, const CRect& rect, CZaraToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    void AttachToParent(CWnd* pWndParent) override;
    int DrawAsListItem(CDC* pDC, CRect rect, BOOL bSelected) override;
    CZaraPopupMenu* CreatePopupMenu() override;
    // The popup holds a calendar, not menu items.
    BOOL IsEmptyMenuAllowed() const override { return TRUE; }

    // The date of the button and of its command; with notify also of the
    // other buttons and the calendar bars of the command.
    virtual void SetSelectedDate(const COleDateTime& date, BOOL bNotify = TRUE);
    const COleDateTime& GetDate() const { return m_dateSelected; }
    // Lets the calendar bars reach these buttons.
    static void RegisterWithCalendarBars();

    COleDateTime m_dateSelected;
    int m_arCalendarValues[4];

    static CMap<UINT, UINT, COleDateTime, const COleDateTime&> s_mapCommandDates;
};
