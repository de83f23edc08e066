#pragma once
// The spin buttons of a ribbon edit: each step goes through the edit's
// text and sends its command.

#include "CZaraSpinButtonCtrl.h"

class CZaraRibbonEdit;

class CZaraRibbonSpinButtonCtrl : public CZaraSpinButtonCtrl {
    DECLARE_DYNAMIC(CZaraRibbonSpinButtonCtrl)
public:
    explicit CZaraRibbonSpinButtonCtrl(CZaraRibbonEdit* pEdit);

    BOOL IsRibbonControl() const override { return TRUE; }
    // On the quick access toolbar in a caption drawn on glass, drawn for glass.
    void OnDraw(CDC* pDC) override;

    // Copied from the edit at every placement.
    BOOL m_bQuickAccessMode;
    CZaraRibbonEdit* m_pEdit;

    // Posted to itself after a step: the buddy holds the new value then.
    static constexpr UINT kMsgStepDone = WM_USER + 1001;

protected:
    afx_msg void OnDeltaPos(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnStepDone(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
