#pragma once
// The caption of the recent files list, a separator line under it.

#include "CZaraRibbonLabel.h"

class CZaraRecentFileLabel : public CZaraRibbonLabel {
    DECLARE_DYNCREATE(CZaraRecentFileLabel)
public:
    explicit CZaraRecentFileLabel(LPCTSTR lpszText = nullptr);
    ~CZaraRecentFileLabel() override;

    CSize GetRegularSize(CDC* pDC) override;
    void OnDraw(CDC* pDC) override;
};
