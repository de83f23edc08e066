#pragma once
// The popup dialog with which Ctrl+Tab switches between an MDI frame's
// docking panes and the application's MDI children: panes on the left,
// documents in up to four columns on the right, the selection's path
// below. While the opening modifier keys stay down each further press
// moves the selection; releasing them switches to the selected window.
// The popup window that hosts it hands it the frame implementation as its
// context.

#include "CZaraPopupDlg.h"
#include "CZaraStatic.h"
#include "CZaraWindowsNavigatorObject.h"

class CZaraFrameImpl;

class CZaraWindowsNavigator : public CZaraPopupDlg {
    DECLARE_DYNCREATE(CZaraWindowsNavigator)
public:
    CZaraWindowsNavigator();
    ~CZaraWindowsNavigator() override;

    void OnDraw(CDC* pDC) override;
    CSize GetExtraSize() override { return CSize(m_nExtraWidth, m_nExtraHeight); }
    BOOL RefuseAfterCreate() override { return IsEmpty(); }
    BOOL IsEmpty() const { return m_arPanes.IsEmpty() && m_arDocuments.IsEmpty(); }
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Accelerator flags of the modifier keys down (FCONTROL, FALT, FSHIFT).
    static BYTE GetModifierKeys(BOOL bIgnoreShift);

    CZaraStatic m_wndPath;
    CStatic m_wndPanesArea;
    CStatic m_wndDocumentsArea;
    CArray<CZaraWindowsNavigatorObject*, CZaraWindowsNavigatorObject*> m_arPanes;
    CArray<CZaraWindowsNavigatorObject*, CZaraWindowsNavigatorObject*> m_arDocuments;
    int m_nDocumentColumns;
    int m_nFirstPane;
    int m_nFirstDocument;
    CZaraWindowsNavigatorObject* m_pSelected;
    int m_nExtraWidth;
    int m_nExtraHeight;
    BOOL m_bFocusInPane;
    BYTE m_nOpeningModifiers;
    UINT m_nNextKey;
    BYTE m_nNextModifiers;
    UINT m_nPrevKey;
    BYTE m_nPrevModifiers;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    CZaraFrameImpl* GetFrameImpl() const { return static_cast<CZaraFrameImpl*>(m_pContext); }
    void ListPanes();
    void ListDocuments(CWnd* pOwner);
    void GrowDocumentColumns();
    void TakeAccelerators();
    void SelectItem(CZaraWindowsNavigatorObject* pObject);
    // Lays both lists out; TRUE when the documents overflow the columns.
    BOOL RepositionItems(int* pnColumnsUsed = nullptr);
    CZaraWindowsNavigatorObject* HitTest(CPoint point, int* pnIndex = nullptr) const;
    void ActivateItem(CZaraWindowsNavigatorObject* pObject);
    // A keyboard move to pObject, scrolling its list when it is out of view.
    void MoveTo(CZaraWindowsNavigatorObject* pObject);
    CZaraWindowsNavigatorObject* ItemBeside(BOOL bRight) const;
    void ClosePopup();
    int GetItemHeight() const;
    int GetColumnWidth() const;
    CRect AreaRect(CWnd& wndArea) const;

    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};
