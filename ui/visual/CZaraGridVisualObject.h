#pragma once
// A visual object hosting a grid, with the grid's colour scheme.

#include "CZaraWndHostVisualObject.h"
#include "ZaraGridColorData.h"

class CZaraGridCtrl;

class CZaraGridVisualObject : public CZaraWndHostVisualObject {
    DECLARE_DYNCREATE(CZaraGridVisualObject)
public:
    explicit CZaraGridVisualObject(CZaraVisualContainer* pParent = NULL, CRuntimeClass* pWndClass = NULL);
    ~CZaraGridVisualObject() override;

    void OnScaleRatioChanged(const CZaraSize& sizeScaleRatioOld) override;
    CWnd* CreateHostedWnd(const CRect& rect, UINT nID, CWnd* pParent) override;

    CZaraGridCtrl* GetGridCtrl();
    // The set colours of the theme are copied into the object's scheme.
    void SetColorTheme(const DARO_GRID_COLOR_DATA& theme);
    const DARO_GRID_COLOR_DATA& GetColorTheme() const { return *m_pColorTheme; }

protected:
    DARO_GRID_COLOR_DATA* m_pColorTheme;
};
