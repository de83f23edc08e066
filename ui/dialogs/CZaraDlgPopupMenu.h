#pragma once
// A library popup menu whose body is a whole dialog: it drops down under
// an edit's button, a menu button or a ribbon button, closes like any
// popup menu and tells the opening control when it goes.

#include "CZaraPopupMenu.h"
#include "CZaraDlgPopupMenuBar.h"

class CZaraClosePopupDialogImpl;
class CZaraDialog;
class CZaraEdit;
class CZaraMenuButton;
class CZaraRibbonButton;

class CZaraDlgPopupMenu : public CZaraPopupMenu {
    DECLARE_DYNAMIC(CZaraDlgPopupMenu)
public:
    CZaraDlgPopupMenu(CZaraEdit* pParentEdit, CRuntimeClass* pDlgClass, UINT nDlgID);
    CZaraDlgPopupMenu(CZaraMenuButton* pParentButton, CRuntimeClass* pDlgClass, UINT nDlgID);
    CZaraDlgPopupMenu(CZaraRibbonButton* pParentButton, CRuntimeClass* pDlgClass, UINT nDlgID);
    ~CZaraDlgPopupMenu() override;

    void RecalcLayout(BOOL bNotify = TRUE) override;
    CZaraPopupMenuBar* GetMenuBar() override { return &m_wndMenuBar; }
    CWnd* GetParentItemRect(CRect& rect) const override;
    // A combo box of the dialog with its list open keeps every click inside.
    BOOL IsChildDroppedDown() const override;

    CZaraDialog* GetDialog() const { return m_pDlg; }

    CZaraClosePopupDialogImpl* m_pParentImpl;
    CZaraDlgPopupMenuBar m_wndMenuBar;
    CZaraDialog* m_pDlg;
    UINT m_nDlgID;
    int m_nDlgValue;  // the opener's value, kept for the dialog

protected:
    void Init(CRuntimeClass* pDlgClass, UINT nDlgID);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    DECLARE_MESSAGE_MAP()
};
