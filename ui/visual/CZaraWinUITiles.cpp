#include "CZaraWinUITiles.h"

IMPLEMENT_DYNAMIC(CZaraWinUITiles, CZaraBaseVisualObject)

CZaraWinUITiles::CZaraWinUITiles()
{
}

CZaraWinUITiles::~CZaraWinUITiles()
{
}

void CZaraWinUITiles::OnDraw(CZaraGraphicsManager*, const CZaraRect&, DWORD) {}
