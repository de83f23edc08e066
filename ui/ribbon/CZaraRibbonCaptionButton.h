#pragma once
// A system button (minimise, maximise, restore, close) that the ribbon
// draws in its own caption area, for the frame or for a maximised MDI
// child.

#include "CZaraRibbonButton.h"

class CZaraRibbonCaptionButton : public CZaraRibbonButton {
    DECLARE_DYNCREATE(CZaraRibbonCaptionButton)
public:
    CZaraRibbonCaptionButton();
    // The command: SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE or SC_RESTORE; a null
    // window means the frame that holds the ribbon bar.
    CZaraRibbonCaptionButton(UINT uiCmdID, HWND hwndMDIChild = nullptr);
    ~CZaraRibbonCaptionButton() override;

    HWND GetMDIChild() const { return m_hwndMDIChild; }
    void SetMDIChild(HWND hwnd) { m_hwndMDIChild = hwnd; }
    BOOL IsFrameActive() const { return m_bIsFrameActive; }

    CSize GetRegularSize(CDC* pDC) override;
    CSize GetCompactSize(CDC* pDC) override { return GetRegularSize(pDC); }
    BOOL CanBeAddedToQuickAccessToolBar() const override { return FALSE; }
    int AddToListBox(CListBox* /*pWndListBox*/, BOOL /*bDeep*/) override { return -1; }
    CZaraGridRow* AddToGrid(CZaraGridCtrl* /*pGrid*/, CZaraGridRow* /*pParentRow*/) override { return nullptr; }
    void OnDraw(CDC* pDC) override;
    BOOL IsStandalone() const override { return FALSE; }
    // Released over the button: the system command goes to its window.
    void OnLButtonUp(CPoint point) override;
    BOOL IsCaptionButton() const override { return TRUE; }

protected:
    HWND m_hwndMDIChild;
    BOOL m_bIsFrameActive;
};
