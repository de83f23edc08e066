#pragma once
// The popup that shows a collapsed outlook bar's active page beside the
// strip, with a drop shadow. It closes itself when it loses activation or
// Esc is pressed, and gives the page back to the outlook window.

#include <afxwin.h>

class CZaraShadowWnd;

class CZaraOutlookPopupWnd : public CWnd {
public:
    explicit CZaraOutlookPopupWnd(CWnd* pPage);
    ~CZaraOutlookPopupWnd() override;

    // Made visible at the screen rectangle, owned by the main window.
    BOOL Create(const RECT& rect);
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The page shown, while its window stands and is still the popup's.
    CWnd* GetPage() const;
    CZaraShadowWnd* GetShadow() const { return m_pShadow; }

protected:
    void PostNcDestroy() override;
    // Hides the page, gives it back and closes; not while a popup menu of
    // the library is open.
    void ClosePopup();
    // Hides the page and puts it back into its old parent while it is still
    // the popup's child.
    void GivePageBack();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnNcPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnCancelMode();
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    DECLARE_MESSAGE_MAP()

    // The page's window, not its object: the application may remove and
    // delete the page while the popup shows it.
    HWND m_hwndPage;
    HWND m_hwndOldParent;
    CZaraShadowWnd* m_pShadow;
};
