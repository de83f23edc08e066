#pragma once
// The edit list over a one-column report list view, with in-place editing
// of the labels.

#include "CZaraEdit.h"
#include "CZaraEditListBase.h"

class CZaraEditListBox;
class CZaraListCtrl;

// The list view's label edit while an item is edited: the list cannot
// resize it and it has no non-client area.
class CZaraEditListEdit : public CZaraEdit {
    DECLARE_DYNAMIC(CZaraEditListEdit)
public:
    CZaraEditListEdit();
    ~CZaraEditListEdit() override;

    void SetOwner(CZaraEditListBox* pOwner, BOOL bIsEditing);
    BOOL IsEditing() const { return m_bIsEditing; }
    void DoBrowse() override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    BOOL m_bIsEditing;
    CZaraEditListBox* m_pOwner;
};

class CZaraEditListBox : public CZaraEditListBase {
    DECLARE_DYNAMIC(CZaraEditListBox)
public:
    CZaraEditListBox();
    ~CZaraEditListBox() override;

    int AddItem(const CString& strText, DWORD_PTR dwData = 0, int iIndex = -1) override;
    BOOL RemoveItem(int iIndex) override;
    int GetCount() const override;
    void RemoveAllItems() override;
    int GetSelItem() const override;
    BOOL SelectItem(int iItem) override;
    CString GetItemText(int iIndex) const override;
    void SetItemText(int iIndex, const CString& strText) override;
    DWORD_PTR GetItemData(int iIndex) const override;
    void SetItemData(int iIndex, DWORD_PTR dwData) override;
    BOOL EditItem(int iIndex) override;
    HWND GetListHwnd() const override;
    CWnd* OnCreateList() override;
    void OnSizeList() override;

    CZaraListCtrl* GetList() const { return m_pWndList; }
    CZaraEditListEdit& GetEdit() { return m_wndEdit; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL HasList() const { return GetSafeHwnd() != nullptr && GetListHwnd() != nullptr; }

    CZaraListCtrl* m_pWndList;
    CPoint m_ptClick;
    CZaraEditListEdit m_wndEdit;
};
