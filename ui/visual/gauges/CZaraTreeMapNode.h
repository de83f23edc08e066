#pragma once
// A leaf of a tree map: a value and a text, filled with its brush.

#include "CZaraBaseTreeMapNode.h"

class CZaraTreeMapNode : public CZaraBaseTreeMapNode {
    DECLARE_DYNAMIC(CZaraTreeMapNode)

public:
    CZaraTreeMapNode(double dblValue, LPCTSTR lpszLabel);

    void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, const CZaraBrush& brBorder) override;
};
