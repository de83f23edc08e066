#pragma once
// The rich edit window a ribbon edit places over its box once it has a
// rectangle: it tells the element when editing starts and ends, and keeps
// the element's text in step with what is typed.

#include <afxwin.h>
#include <afxcmn.h>

#include "CZaraAccessibilityData.h"

class CZaraRibbonEdit;

class CZaraRibbonEditCtrl : public CRichEditCtrl {
    DECLARE_DYNAMIC(CZaraRibbonEditCtrl)
public:
    explicit CZaraRibbonEditCtrl(CZaraRibbonEdit& edit);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Screen readers see the element's name, value, description and keys
    // on an editable text.
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accDescription(VARIANT varChild, BSTR* pszDescription) override;
    HRESULT get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;

    // Ends editing as the focus moves to the window (null: nowhere known).
    void OnFocusLost(CWnd* pNewWnd);

    CZaraRibbonEdit& GetOwnerRibbonEdit() { return m_edit; }
    // The text the control held when it got the focus: Escape brings it back.
    const CString& GetTextAtFocus() const { return m_strOldText; }

    CZaraRibbonEdit& m_edit;
    BOOL m_bTracked;
    BOOL m_bIsHighlighted;
    BOOL m_bIsContextMenu;
    CString m_strOldText;

    // The last step of painting into the DC of the client area: on the glass
    // of its bar's caption or tab row what the control painted is made
    // opaque (alpha 255), as glass would show through it.
    void FinishPaint(CDC& dc);
    BOOL IsOnGlass() const;

protected:
    // Enter commits the text and sends the command; FALSE when the key goes on.
    BOOL OnEnter();
    // Escape brings back the text the control had when it got the focus.
    BOOL OnEscape();
    // Whether the edit sits in the popup menu that is active now.
    BOOL IsInActivePopup() const;

    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnChange();
    afx_msg void OnPaint();
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    // Completes the typed prefix; TRUE when the key was used for it.
    BOOL OnAutoComplete(UINT nChar);
    // One of the element's answers for screen readers (child 0 only).
    HRESULT AccString(VARIANT varChild, BSTR* psz, CString CZaraAccessibilityData::*pField);
    // A press starts editing (TRUE: the press is used up) or, aimed
    // elsewhere while editing, ends it. TRUE too when the focus move closed
    // the control: nothing of it may be read then.
    BOOL OnPress(const MSG* pMsg);
    // The mouse over the control: leave tracking and the hover look.
    BOOL OnTrackMouse(const MSG* pMsg);
    // Ctrl and Shift clipboard keys; TRUE when the key was one of them.
    BOOL OnClipboardKey(UINT nChar);
    DECLARE_MESSAGE_MAP()
};
