#pragma once
// The floating frame of a tasks pane: besides the usual frame buttons its
// caption carries back, forward and the pages menu of the pane's history,
// shown while the pane has several pages and no navigation toolbar.

#include "CZaraMiniFrameWnd.h"

class CZaraTaskPaneMiniFrameWnd : public CZaraMiniFrameWnd {
    DECLARE_SERIAL(CZaraTaskPaneMiniFrameWnd)
public:
    void SetCaptionButtons(DWORD dwButtons) override;
    void CalcBorderSize(CRect& rectBorderSize) const override;
    void OnDrawCaptionButtons(CDC* pDC) override;
    void OnPressButton(UINT nHit) override;
    void AddButton(UINT nHit) override;
    void OnTrackCaptionButtons(CPoint point) override;
    void StopCaptionButtonsTracking() override;
    // Hides, shows and enables the navigation buttons from the pane's state.
    void UpdateNavigationButtons();
    BOOL IsPagesMenuOpen() const { return m_bMenuBtnPressed; }

protected:
    afx_msg void OnNcPaint();
    afx_msg BOOL OnNeedToolTipText(UINT id, NMHDR* pNMH, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    BOOL m_bMenuBtnPressed = FALSE;
};
