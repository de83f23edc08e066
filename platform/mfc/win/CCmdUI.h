#pragma once
// Update request for one command: a menu item, a control bar button or a
// window. The command's update handler calls Enable/SetCheck/SetRadio/SetText;
// derived classes apply those to their own kind of user-interface item.

#include "afx.h"

class CCmdTarget;
class CMenu;
class CWnd;

class CCmdUI {
public:
    CCmdUI();
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);  // 0 clear, 1 checked, 2 indeterminate
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);

    // Called from an update handler: let the next command target decide too.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks pTarget's routing for an update handler. When none enabled or
    // disabled the item and bDisableIfNoHndler is set, the item is enabled
    // exactly when some target has a command handler for m_nID.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    UINT m_nID;
    UINT m_nIndex;          // menu position or button index
    CMenu* m_pMenu;         // menu being updated, or null
    CMenu* m_pSubMenu;      // popup opened by the item, or null
    CMenu* m_pParentMenu;   // menu the popup belongs to, or null
    CWnd* m_pOther;         // window or bar being updated, or null
    BOOL m_bEnableChanged;  // an update handler called Enable
    BOOL m_bContinueRouting;
    UINT m_nIndexMax;       // number of items being updated
};
