#pragma once
// The button at the right end of a search edit that empties its text.

#include "CZaraButton.h"

class CZaraRibbonEdit;

class CZaraClearButton : public CZaraButton {
    DECLARE_DYNAMIC(CZaraClearButton)
public:
    explicit CZaraClearButton(CZaraRibbonEdit& edit);

    void OnFillBackground(CDC* pDC, const CRect& rectClient) override;

    CZaraRibbonEdit& m_edit;

protected:
    afx_msg void OnClicked();
    DECLARE_MESSAGE_MAP()
};
