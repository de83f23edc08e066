#pragma once
// The property sheet of a backstage page: its pages listed at the left in
// the backstage look, each page's header drawn beside the list in the
// medium caption font with a line under it.

#include "CZaraPropertySheetCtrl.h"

#include <afxtempl.h>

class CZaraBackstagePropertySheetCtrl : public CZaraPropertySheetCtrl {
public:
    CZaraBackstagePropertySheetCtrl();
    ~CZaraBackstagePropertySheetCtrl() override;

    void SetBackstage(BOOL bSet) { m_bBackstage = bSet; }
    BOOL IsBackstage() const { return m_bBackstage; }
    // The page is shown in the backstage view (FALSE while it is moved).
    void SetActive(BOOL bActive) { m_bActive = bActive; }
    BOOL IsActive() const { return m_bActive; }

protected:
    void OnPaintPageHeader(CDC* pDC, int nPage, CRect rectHeader) override;

    // The left indent of each page's header, by page window.
    CMap<HWND, HWND, int, int> m_mapIndents;
    BOOL m_bActive;
};
