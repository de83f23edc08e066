#pragma once
// The modeless customisation sheet of a frame. While it is open every
// toolbar is in customise mode and the rest of the frame is disabled. It
// gathers the commands a user may place, grouped into named categories
// (from the frame's menus and from buttons the application adds), and
// owns its pages: Commands, Toolbars, Keyboard (with a keyboard manager and
// a frame accelerator table), Menu (with a menu bar), Mouse (with a mouse
// manager), Tools (with a user tools manager), Options and the caller's own.

#include "CZaraButton.h"
#include "CZaraPropertySheet.h"

#include <afxtempl.h>

class CZaraCustomizePage;
class CZaraKeyboardPage;
class CZaraMenuPage;
class CZaraMousePage;
class CZaraOptionsPage;
class CZaraToolBar;
class CZaraToolbarButton;
class CZaraToolbarsPage;
class CZaraToolsPage;
class CZaraUserTool;

class CZaraToolbarCustomize : public CZaraPropertySheet {
    DECLARE_DYNAMIC(CZaraToolbarCustomize)
public:
    // Option bits of the constructor's flags.
    enum : UINT {
        kMenuShadows = 0x01,
        kTextLabels = 0x02,
        kLook2000 = 0x04,
        kMenuAnimations = 0x08,
        kNoHelp = 0x10,
        kContextHelp = 0x20,
        kNoTools = 0x80,
        kKeepAmpersands = 0x100,
        kNoLargeIcons = 0x200,
    };

    CZaraToolbarCustomize(CFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus = FALSE, UINT uiFlags = 0,
                          CList<CRuntimeClass*, CRuntimeClass*>* plistCustomPages = nullptr);
    ~CZaraToolbarCustomize() override;

    // ---- added virtual operations, in their order
    virtual void FillAllCommandsList(CListBox& wndListOfCommands) const;
    virtual void OnInitToolsPage() {}
    virtual void OnBeforeChangeTool() {}
    virtual void OnAfterChangeTool() {}
    virtual BOOL CheckToolsValidity(const CObList& /*lstTools*/) { return TRUE; }
    virtual BOOL OnAssignKey(ACCEL* /*pAccel*/) { return TRUE; }
    // The Tools page's selection leaves a tool and reaches another (either
    // may be NULL); the defaults run the hooks above.
    virtual void OnBeforeChangeTool(CZaraUserTool* /*pSelTool*/) { OnBeforeChangeTool(); }
    virtual void OnAfterChangeTool(CZaraUserTool* /*pSelTool*/) { OnAfterChangeTool(); }
    // The sheet window, modeless over the frame; customise mode goes on.
    virtual BOOL Create();
    // The image editor on the bitmap, modal over the parent (bits per
    // pixel -1: the bitmap's own); TRUE when it ended with OK.
    virtual BOOL EditImage(CBitmap* pBitmap, CWnd* pWndParent = nullptr, int nBitsPerPixel = -1);

    // ---- the commands
    void AddButton(LPCTSTR lpszCategory, const CZaraToolbarButton& button, int iInsertBefore = -1);
    void AddMenuCommands(const CMenu* pMenu, BOOL bListSubMenus, LPCTSTR lpszCategory = nullptr,
                         LPCTSTR lpszMenuPath = nullptr);
    BOOL SetupFromMenus();
    // One button per user tool (its id, image 0 and name) in the category.
    void AddUserTools(LPCTSTR lpszCategory);
    // The text of the command in the all-commands category; null when absent.
    LPCTSTR GetCommandName(UINT uiCmd) const;
    int GetCountInCategory(LPCTSTR lpszItemName, const CObList& lstButtons) const;
    void FillCategoriesList(CListBox& wndCategory, BOOL bAllCategories = TRUE) const;
    void FillCategoriesComboBox(CComboBox& wndCategory, BOOL bAllCategories = TRUE) const;
    const CString& GetAllCommandsCategory() const { return m_strAllCommandsCategory; }
    const CStringList& GetCategoryNames() const { return m_CategoryNames; }
    // The buttons of a category, or null.
    const CObList* GetCategoryButtons(LPCTSTR lpszCategory) const;

    // A toolbar was shown or hidden: its row on the Toolbars page follows.
    void ShowToolBar(CZaraToolBar* pToolBar, BOOL bShow);
    CFrameWnd* GetFrame() const { return m_pFrame; }
    UINT GetFlags() const { return m_nFlags; }
    CZaraCustomizePage* GetCommandsPage() const { return m_pPageCommands; }
    CZaraToolbarsPage* GetToolbarsPage() const { return m_pPageToolbars; }
    CZaraOptionsPage* GetOptionsPage() const { return m_pPageOptions; }
    CZaraKeyboardPage* GetKeyboardPage() const { return m_pPageKeyboard; }
    CZaraMenuPage* GetMenuPage() const { return m_pPageMenu; }
    CZaraMousePage* GetMousePage() const { return m_pPageMouse; }
    // Null with the no-tools flag.
    CZaraToolsPage* GetToolsPage() const { return m_pPageTools; }
    // The frame's menu bar (a CZaraMenuBar among the live bars whose
    // top-level frame is the frame's), or null.
    static CZaraToolBar* FindMenuBar(CFrameWnd* pFrame);
    // Pop-up help for a control (context id, HELP_CONTEXTPOPUP): the
    // application's help by default; tests replace it.
    static void (*s_pfnWinHelp)(DWORD_PTR dwContextId, UINT nCmd);
    // The help ids of the pages' controls for WM_CONTEXTMENU: pairs of
    // control id and help id, ended by 0.
    static const DWORD* GetHelpIdTable();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    DECLARE_MESSAGE_MAP()

    // The Help button as a library button with its picture at the bottom
    // left, or hidden with the no-help flag.
    void SetUpHelpButton(CWnd* pHelp, const CRect& rectClose);
    // Tells the frame the user asked for help on the active page.
    void SendHelpToFrame();

    // Frame windows enabled or disabled (bars excepted), customise mode on
    // or off, the frame told.
    void SwitchCustomizeMode(BOOL bOn);

    CMap<CString, LPCTSTR, CObList*, CObList*> m_CategoryButtons;
    CStringList m_CategoryNames;
    CZaraCustomizePage* m_pPageCommands;
    CZaraToolbarsPage* m_pPageToolbars;
    CZaraKeyboardPage* m_pPageKeyboard;
    CZaraMenuPage* m_pPageMenu;
    CZaraMousePage* m_pPageMouse;
    CZaraOptionsPage* m_pPageOptions;
    CZaraToolsPage* m_pPageTools;
    CList<CPropertyPage*, CPropertyPage*> m_CustomPages;
    CString m_strAllCommandsCategory;
    CFrameWnd* m_pFrame;
    BOOL m_bFromMenus;
    UINT m_nFlags;
    BOOL m_bKeepAmpersands;
    UINT m_nReservedCmd;
    CZaraButton m_btnHelp;
};

// The open sheet, or null.
extern CZaraToolbarCustomize* g_pCustomizeSheet;
