#pragma once
// A push button that drops down a menu. The chosen command is kept in the
// button and announced to the parent with WM_COMMAND carrying the
// button's own id. In split mode only the arrow part opens the menu; the
// caption part is a plain button.

#include "CZaraButton.h"

class CZaraPopupMenu;

class CZaraMenuButton : public CZaraButton {
    DECLARE_DYNAMIC(CZaraMenuButton)
public:
    CZaraMenuButton();
    ~CZaraMenuButton() override;

    CSize SizeToContent(BOOL bCalcOnly = FALSE) override;
    void OnDrawText(CDC* pDC, const CRect& rect, UINT uiState) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Called with the dialog just before its popup shows.
    virtual void OnBeforeShowPopupDialog(CWnd* /*pDlg*/) {}
    // A dialog dropped down from the button: closing it posts WM_CLOSE to
    // the popup that hosts it and releases the button.
    virtual void ClosePopupDialog();
    virtual void OnDrawMenuArrow(CDC* pDC, const CRect& rect, UINT uiState);
    // Opens the menu and returns when it closes; or opens the popup dialog,
    // or closes it when it is open.
    virtual void OnShowMenu();

    BOOL IsMenuOpen() const { return m_bMenuIsActive; }

    void OnPopupDialogDestroyed();
    CWnd* GetPopupDialog() const { return m_pPopupDlg; }
    void SetPopupDialog(CWnd* pDlg) { m_pPopupDlg = pDlg; }
    // Drops down a dialog of the class from the template instead of a menu.
    void EnablePopupDialog(CRuntimeClass* pDlgClass, UINT nTemplate, BOOL bResizable = FALSE,
                           BOOL bRightAlign = FALSE);
    // Makes the popup that hosts the dialog (the dialogs library registers
    // it) and answers the dialog; null when nothing registered.
    static CZaraPopupMenu* (*s_pfnMakePopupDialog)(CZaraMenuButton* pButton, CRuntimeClass* pDlgClass,
                                                    UINT nTemplate, CWnd*& pDlg);
    // The width of the arrow part at the right.
    static int ArrowPartWidth();

    // Tracks a menu and answers the chosen command (0 none); tests replace it.
    static UINT (*s_pfnTrackMenu)(HMENU hMenu, int x, int y, CWnd* pOwner);

    BOOL m_bMenuToRight;
    HMENU m_hPopupMenu;
    UINT m_nChosenCommand;
    BOOL m_bStayPressed;
    BOOL m_bOSMenu;
    BOOL m_bDefaultClick;
    CRuntimeClass* m_pPopupDlgClass;
    UINT m_nPopupDlgTemplate;
    BOOL m_bPopupResizable;
    BOOL m_bPopupRightAlign;

protected:
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    void RedrawWhole();
    void ShowPopupDialog(int x, int y, const CRect& rectWindow);
    // The dropped-down dialog's popup goes at once (the button goes).
    void DestroyPopupDialog();

    BOOL m_bMenuIsActive;
    BOOL m_bClickHandled;
    CWnd* m_pPopupDlg;  // not owned: the popup deletes itself
};
