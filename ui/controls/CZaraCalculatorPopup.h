#pragma once
// The drop-down of an edit in calculator mode: a popup menu whose bar is a
// calculator writing its result into the edit. Tears off into a floating
// calculator bar.

#include "CZaraCalculator.h"
#include "CZaraPopupMenu.h"

class CZaraCalculatorPopup : public CZaraPopupMenu {
    DECLARE_DYNAMIC(CZaraCalculatorPopup)
public:
    CZaraCalculatorPopup(double dblValue, UINT uiStatusCmdId, CZaraEdit* pEdit);
    ~CZaraCalculatorPopup() override;

    CZaraPopupMenuBar* GetMenuBar() override { return &m_wndCalculator; }
    CZaraCalculator& GetCalculator() { return m_wndCalculator; }
    CZaraControlBar* CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()

    CZaraCalculator m_wndCalculator;
};
