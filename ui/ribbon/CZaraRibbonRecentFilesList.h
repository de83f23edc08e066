#pragma once
// The right area of the application menu: a caption and one numbered
// button per pinned file and per file of the application's recent list.

#include "CZaraRibbonButtonsGroup.h"

class CZaraRibbonRecentFilesList : public CZaraRibbonButtonsGroup {
    DECLARE_DYNCREATE(CZaraRibbonRecentFilesList)
public:
    explicit CZaraRibbonRecentFilesList(LPCTSTR lpszLabel = nullptr);
    ~CZaraRibbonRecentFilesList() override;

    CSize GetRegularSize(CDC* pDC) override;
    void OnAfterChangeRect(CDC* pDC) override;
    void CopyFrom(const CZaraBaseRibbonElement& src) override;
    void OnDraw(CDC* pDC) override;
    BOOL OnMenuKey(UINT nUpperChar) override;

    // Rebuilds the buttons: pinned files first, then the recent files.
    virtual void FillList();

    // "&1 name" for the first nine, "1&0 name" for the tenth, then the name alone.
    static CString FormatItemText(int nIndex, LPCTSTR lpszPath);

    void SetShowPins(BOOL bSet) { m_bShowPins = bSet; }
    BOOL IsShowPins() const { return m_bShowPins; }

protected:
    BOOL m_bShowPins;
};
