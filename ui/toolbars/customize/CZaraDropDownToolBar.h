#pragma once
// The bar a drop-down toolbar button drops down: it keeps its own images,
// tracks the pointer while it holds the capture, and a chosen command
// becomes the opening button's current one.

#include "CZaraToolBar.h"

class CZaraDropDownToolBar : public CZaraToolBar {
    DECLARE_SERIAL(CZaraDropDownToolBar)
public:
    CZaraDropDownToolBar();

    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    BOOL LoadBitmap(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                    UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0) override;
    BOOL LoadToolBar(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                     UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0, UINT uiHotResID = 0) override;
    void GetMessageString(UINT nID, CString& strMessageString) const override;
    BOOL OnSendButtonCommand(CZaraToolbarButton* pButton) override;

    // The shared buttons leave without being deleted.
    void ReleaseButtons() { m_Buttons.RemoveAll(); }
    void ShareButtons(const CObList& buttons) { m_Buttons.AddTail(const_cast<CObList*>(&buttons)); }
    int GetPressedIndex() const { return m_iButtonCapture; }

    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);

protected:
    DECLARE_MESSAGE_MAP()
    friend class CZaraDropDownFrame;
};
