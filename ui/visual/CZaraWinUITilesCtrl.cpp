/*
 * Builds the tiles view inside GetTiles, which GetVisualObject also goes through, and keeps it in
 * m_pTiles. A derived control has to set m_pTilesClass before the first call that succeeds,
 * because later calls return the stored view.
 */
#include "CZaraWinUITilesCtrl.h"

#include "CZaraWinUITiles.h"

IMPLEMENT_DYNAMIC(CZaraWinUITilesCtrl, CZaraVisualCtrl)

CZaraWinUITilesCtrl::CZaraWinUITilesCtrl() : m_pTiles(NULL), m_pTilesClass(NULL)
{
    // Arrow keys; caption buttons raise it so that Tab reaches them.
    SetDlgCode(DLGC_WANTARROWS);
    EnableActiveAccessibility();
}

void CZaraWinUITilesCtrl::OnDrawNc(CZaraGraphicsManager* pGM, const CZaraRect& rect)
{
    // Drawing the frame does not create the view; until there is one, nothing is drawn here.
    if (m_pTiles != NULL)
        m_pTiles->OnDrawFrame(pGM, rect);
}

CZaraWinUITilesCtrl::~CZaraWinUITilesCtrl()
{
    delete m_pTiles;
}

CZaraBaseVisualObject* CZaraWinUITilesCtrl::GetVisualObject()
{
    return GetTiles();
}

CZaraWinUITiles* CZaraWinUITilesCtrl::GetTiles()
{
    if (m_pTiles != NULL)
        return m_pTiles;

    if (m_pTilesClass == NULL) {
        m_pTiles = new CZaraWinUITiles;
        return m_pTiles;
    }

    CObject* pObject = NULL;
    try {
        pObject = m_pTilesClass->CreateObject();
    } catch (CException* pException) {
        // MFC exceptions caught by pointer are released with Delete; a throwing CreateObject then
        // counts as having made nothing.
        pException->Delete();
        pObject = NULL;
    }

    if (pObject != NULL && !pObject->IsKindOf(RUNTIME_CLASS(CZaraWinUITiles))) {
        // Not a tiles view: nobody else would free it.
        delete pObject;
        pObject = NULL;
    }
    m_pTiles = static_cast<CZaraWinUITiles*>(pObject);
    return m_pTiles;
}
