#pragma once
// An editable list of strings in a static frame: a caption band with small
// image buttons (New, Delete, Move Item Up, Move Item Down and any a
// derived class adds) above a list. The New/Delete/Up/Down logic, the
// buttons' keys and the caption painting live here, written against the
// pure item operations a derived class gives.

#include "afxcmn.h"
#include "afxwin.h"

#include <afxtempl.h>

class CZaraButton;

class CZaraEditListBase : public CStatic {
    DECLARE_DYNAMIC(CZaraEditListBase)
public:
    // Standard buttons and their actions.
    enum : DWORD { BTN_NEW = 0x1, BTN_DELETE = 0x2, BTN_UP = 0x4, BTN_DOWN = 0x8 };
    enum { ACTION_NEW = -11, ACTION_DELETE = -12, ACTION_UP = -13, ACTION_DOWN = -14 };

    CZaraEditListBase();
    ~CZaraEditListBase() override;

    // FALSE without a window.
    BOOL SetStandardButtons(UINT uiButtons = BTN_NEW | BTN_DELETE | BTN_UP | BTN_DOWN);
    // Modifiers are FSHIFT, FCONTROL and FALT; a key adds its name to the
    // tooltip. FALSE without a window or when the button cannot be made.
    BOOL AddButton(UINT uiImageId, LPCTSTR lpszTooltip = nullptr, WORD wKeyAccelerator = 0, BYTE fVirt = 0,
                   int nAction = 0, LPCTSTR lpszCaption = nullptr);
    int GetButtonCount() const { return (int)m_lstButtons.GetCount(); }
    CZaraButton* GetButton(int nIndex) const;
    DWORD GetStandardButtons() const { return m_uiStandardButtons; }
    CRect GetCaptionRect() const { return m_rectCaption; }
    CSize GetButtonSize() const { return m_sizeButton; }
    void EnableBrowseButton(BOOL bEnable = TRUE) { m_bBrowseButton = bEnable; }
    BOOL IsRemovalDeletion() const { return m_bIsActualDelete; }

    virtual int AddItem(const CString& strText, DWORD_PTR dwData = 0, int iIndex = -1) = 0;
    virtual BOOL RemoveItem(int iIndex) = 0;
    virtual int GetCount() const = 0;
    virtual void RemoveAllItems() {}
    virtual int GetSelItem() const = 0;
    virtual BOOL SelectItem(int iItem) = 0;
    virtual CString GetItemText(int iIndex) const = 0;
    virtual void SetItemText(int iIndex, const CString& strText) = 0;
    virtual DWORD_PTR GetItemData(int iIndex) const = 0;
    virtual void SetItemData(int iIndex, DWORD_PTR dwData) = 0;
    virtual BOOL EditItem(int iIndex) = 0;

    virtual void OnClickButton(int iButton);
    virtual void OnKey(WORD wKey, BYTE fFlags);
    // The edited text, or null when editing was cancelled.
    virtual void OnEndEditLabel(LPCTSTR lpszLabel);
    virtual int OnGetImage(LV_ITEM* /*pItem*/) { return -1; }
    virtual void OnSelectionChanged() {}
    virtual BOOL OnBeforeRemoveItem(int /*iItem*/) { return TRUE; }
    virtual void OnAfterAddItem(int /*iItem*/) {}
    virtual void OnAfterRenameItem(int /*iItem*/) {}
    virtual void OnAfterMoveItemUp(int /*iItem*/) {}
    virtual void OnAfterMoveItemDown(int /*iItem*/) {}
    virtual void OnBrowse() {}
    virtual void CreateNewItem();
    virtual HWND GetListHwnd() const = 0;
    virtual CWnd* OnCreateList() = 0;
    virtual void OnSizeList() = 0;
    virtual void OnDraw(CDC* pDC);

    BOOL m_bGrayDisabledButtons;
    BOOL m_bVisualManagerStyle;

protected:
    void Init();
    void AdjustLayout();
    // The own font, else the parent's.
    HFONT GetCaptionFont() const;
    void EnableButtons(BOOL bEnable);
    // The button's action when it is one of the frame's buttons.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PreSubclassWindow() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg UINT OnGetDlgCode();
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeUnderline(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CList<CZaraButton*, CZaraButton*> m_lstButtons;
    CList<DWORD, DWORD> m_lstKeyAccell;
    CMap<int, int, int, int> m_mapButtonActions;
    CSize m_sizeButton;
    CRect m_rectCaption;
    UINT m_uiStandardButtons;
    BOOL m_bNewItem;
    CFont m_font;
    BOOL m_bIsActualDelete;
    BOOL m_bBrowseButton;
    CString m_strCaption;
    BOOL m_bDefaultCaption;
    BOOL m_bShowUnderline;
};
