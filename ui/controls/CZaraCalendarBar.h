#pragma once
// A popup menu bar whose whole client area is one calendar: inside a
// calendar menu button's popup, as its floating tear-off copy, or as a
// child control showing one stretched month. A picked day goes to its
// owner as WM_COMMAND with the bar's status command id.

#include "CZaraCalendar.h"
#include "CZaraPopupMenuBar.h"

class CZaraToolbarMenuButton;

// What a calendar bar asks of the calendar menu buttons, which stand above
// the controls and fill this table; unset entries leave the buttons out.
struct ZaraCalendarMenuButtonTable {
    BOOL (*pfnIsCalendarMenuButton)(const CZaraToolbarButton* pButton) = nullptr;
    // The button's date; with notify also its namesakes' and bars'.
    void (*pfnSetSelectedDate)(CZaraToolbarButton* pButton, const COleDateTime& date, BOOL bNotify) = nullptr;
    // The date the buttons of a command share.
    void (*pfnSetCommandDate)(UINT uiCmd, const COleDateTime& date) = nullptr;
};

class CZaraCalendarBar : public CZaraPopupMenuBar {
    DECLARE_SERIAL(CZaraCalendarBar)
public:
    // Style bits.
    enum { STYLE_WEEK_NUMBERS = 0x02, STYLE_MULTIPLE_SELECTION = 0x04, STYLE_DEFAULT = 27 };

    CZaraCalendarBar();
    // The form of a calendar menu button's popup: reports nothing itself.
    CZaraCalendarBar(const COleDateTime& date, UINT nStatusCmdID);
    // The form of a floating copy of another bar.
    CZaraCalendarBar(const CZaraCalendarBar& src, UINT nStatusCmdID, BOOL bMultipleSelection);
    ~CZaraCalendarBar() override;

    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, BOOL bMultipleSelection = FALSE);
    // A child control with one month stretched over the rectangle.
    virtual BOOL CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID, BOOL bMultipleSelection = FALSE,
                               DWORD dwStyle = WS_CHILD | WS_VISIBLE);
    virtual void OnSelectionChanged();
    virtual BOOL OnDatePicked(const COleDateTime& date);

    void SetCalendarStyle(DWORD dwStyle, DWORD dwMask = (DWORD)-1);
    DWORD GetCalendarStyle() const { return m_dwCalendarStyle; }
    CZaraCalendar& GetCalendar() { return m_wndCalendar; }
    UINT GetStatusCommandID() const { return m_nStatusCmdID; }

    CSize CalcSize(BOOL bVertDock) override;
    // The calendar fills the bar: no image column.
    BOOL HasImageColumn() const override { return FALSE; }
    void ShowCommandMessageString(UINT uiCmdId) override;
    void Serialize(CArchive& ar) override;

    static ZaraCalendarMenuButtonTable s_calendarMenuButtons;

protected:
    // The calendar menu button whose popup holds the bar; null for others.
    CZaraToolbarMenuButton* GetParentCalendarButton() const;

    void InitBar();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CZaraCalendar m_wndCalendar;
    UINT m_nStatusCmdID;
    BOOL m_bNotify;
    DWORD m_dwCalendarStyle;
    BOOL m_bBorder;
};
