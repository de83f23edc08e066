#pragma once
// The window hosting one tiles view, made on the first request and owned
// until the control goes.

#include "CZaraVisualCtrl.h"

class CZaraWinUITiles;

class CZaraWinUITilesCtrl : public CZaraVisualCtrl {
    DECLARE_DYNAMIC(CZaraWinUITilesCtrl)

public:
    CZaraWinUITilesCtrl();
    ~CZaraWinUITilesCtrl() override;

    CZaraBaseVisualObject* GetVisualObject() override;
    // The view draws the control's frame.
    void OnDrawNc(CZaraGraphicsManager* pGM, const CZaraRect& rect) override;

    // The tiles view, made when there is none yet: a plain one, or one of
    // the tiles class when that is set. NULL (and tried again next time)
    // when the tiles class makes no tiles view.
    virtual CZaraWinUITiles* GetTiles();

protected:
    CZaraWinUITiles* m_pTiles;
    // Derived controls may name the class of their tiles view.
    CRuntimeClass* m_pTilesClass;
};
