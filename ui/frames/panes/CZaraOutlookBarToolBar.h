#pragma once
// The bottom strip of an outlook window in its page-toolbar layout: one
// small button for every visible page without a large button, and at the
// end the chevron, whose menu lists the pages that did not fit and offers
// more or fewer large buttons and the options dialog. A click on a page
// button shows that page; nothing is sent as a command.

#include <afxtempl.h>

#include "CCustomizeButton.h"
#include "CZaraToolBar.h"

class CZaraOutlookWnd;

// Command ids of the chevron menu and the first of the page buttons.
const UINT kOutlookCmdShowMoreButtons = 0xF200;
const UINT kOutlookCmdShowFewerButtons = 0xF201;
const UINT kOutlookCmdOptions = 0xF202;
const UINT kOutlookCmdFirstPageButton = 0xF203;

class CZaraOutlookCustomizeButton : public CCustomizeButton {
    DECLARE_SERIAL(CZaraOutlookCustomizeButton)
public:
    CZaraPopupMenu* CreatePopupMenu() override;
    void OnDraw(CDC* pDC, const CRect& rect, CZaraToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;

    // The texts of the chevron menu's own items.
    static CString MenuText(UINT nCmd);
};

class CZaraOutlookBarToolBar : public CZaraToolBar {
    DECLARE_DYNCREATE(CZaraOutlookBarToolBar)
public:
    explicit CZaraOutlookBarToolBar(CZaraOutlookWnd* pParentBar = nullptr);

    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void RecalcButtonLocations() override;
    BOOL GetFrameToolTipText(CZaraToolbarButton* pButton, CString& strText) const override;
    void OnChangeVisualManager() override;
    BOOL OnSendButtonCommand(CZaraToolbarButton* pButton) override;
    void OnCustomizeMode(BOOL bSet) override;

    // The chevron at the end becomes an outlook customize button.
    void ReplaceCustomizeButton();
    CZaraToolBarImages& GetPageImages() { return m_ImagesLocked; }

    // Page buttons: toolbar button index -> page (tab) index.
    CMap<int, int, int, int> m_TabButtons;
    CZaraOutlookWnd* m_pParentBar;

protected:
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    DECLARE_MESSAGE_MAP()
};
