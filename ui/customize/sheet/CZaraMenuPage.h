#pragma once
// The Menu page of the customisation sheet: which of the frame's menus
// (a document type's or the default one) the menu bar shows for editing,
// the reset of such a menu to its resource, and the menu animation and
// shadow options, and a preview of the application's context menus (from
// the context-menu manager) that can be edited and reset. Editing itself
// is done by dragging in customise mode; the page keeps the edited buttons
// of each menu in the menu cache and puts the bar back on the menu it
// showed when the page closes.

#include "CZaraPropertyPage.h"

class CDocTemplate;
class CZaraMenuBar;
class CZaraPopupMenu;

class CZaraMenuPage : public CZaraPropertyPage {
    DECLARE_DYNCREATE(CZaraMenuPage)
public:
    explicit CZaraMenuPage(CFrameWnd* pParentFrame = nullptr, BOOL bAutoSet = FALSE);
    ~CZaraMenuPage() override;

    // The menu bar switched to pTemplate's menu (NULL: the default menu);
    // without bSave the menu shown before is not saved first. FALSE when
    // no entry has that template.
    BOOL SelectMenu(CDocTemplate* pTemplate, BOOL bSave = TRUE);

    afx_msg void OnChangeMenu();
    afx_msg void OnResetFrameMenu();
    afx_msg void OnSelectContextMenu();
    afx_msg void OnResetContextMenu();
    afx_msg void OnDestroy();

    // The preview popup is being destroyed.
    void OnCloseContextMenu();

    HMENU GetShownMenu() const { return m_hMenuShown; }
    CZaraPopupMenu* GetContextMenuPreview() const { return m_pEditedContextMenu; }
    UINT GetContextMenuId() const { return m_nContextMenuId; }
    CZaraMenuBar* GetMenuBar() const { return m_pPageMenuBar; }

    // Where the next context-menu preview opens.
    static CPoint m_ptContextMenuPreview;
    // Seam for tests: the beep of a context menu the manager cannot give.
    static void (*s_pfnBeep)();

    CString m_strMenuDescription;
    CString m_strContextName;
    CString m_strFrameMenuName;
    int m_nAnimationChoice;
    BOOL m_bShadowsChoice;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    DECLARE_MESSAGE_MAP()

    // The bar's buttons kept in the menu cache under the shown menu.
    void SaveShownMenu();
    void HideItem(UINT nID);
    BOOL AskReset(const CString& strName);
    // Whether the page still stands after the frame's answer.
    BOOL TellMenuReset(UINT uiResId);
    // The name of the chosen context menu; FALSE for the dashes or none.
    BOOL GetChosenContextMenu(CString& strName);
    // The preview's position and its buttons, kept in the menu cache.
    void SaveContextMenu();
    // The open preview saved, forgotten and closed.
    void CloseContextMenuPreview();

    CZaraMenuBar* m_pPageMenuBar;
    HMENU m_hMenuAtStart;
    HMENU m_hMenuShown;
    CZaraPopupMenu* m_pEditedContextMenu;
    UINT m_nContextMenuId;
    BOOL m_bDefaultMenuShown;
    BOOL m_bTemplateMenus;
    CFrameWnd* m_pFrame;
};
