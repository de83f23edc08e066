#pragma once
// The popup menu that carries a colour bar instead of menu items: the
// drop-down of a grid's colour cell and the menu of a colour menu button.
// It owns its bar; a popup of a grid is placed against the grid's current
// cell.

#include "CZaraColorBar.h"
#include "CZaraPopupMenu.h"

class CColorPopup : public CZaraPopupMenu {
    DECLARE_DYNAMIC(CColorPopup)
public:
    // The bar's popup form (null labels are empty).
    CColorPopup(const CArray<COLORREF, COLORREF>& colors, COLORREF color, LPCTSTR lpszAutoColor,
                LPCTSTR lpszOtherColor, LPCTSTR lpszDocColors, const CList<COLORREF, COLORREF>& lstDocColors,
                int nColumns, int nRowsDockHorz, int nColDockVert, COLORREF colorAutomatic, UINT uiCommandID);
    ~CColorPopup() override;

    CZaraPopupMenuBar* GetMenuBar() override { return &m_wndColorBar; }
    CZaraColorBar& GetColorBar() { return m_wndColorBar; }
    // The grid's current cell for a popup of a grid, else the base answer.
    CWnd* GetParentItemRect(CRect& rect) const override;
    // Only the popup of a colour menu button tears off: a floating copy of
    // the bar under the button's command.
    CZaraControlBar* CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName) override;

    // The popup may open while the toolbars are being customised.
    BOOL m_bEnabledInCustomizeMode;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()

    CZaraColorBar m_wndColorBar;
};
