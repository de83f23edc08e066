#pragma once
// The image editor's bar of drawing tools: rows exactly one button high.

#include "CZaraToolBar.h"

class CZaraImageEditorPaletteBar : public CZaraToolBar {
public:
    int GetRowHeight() const override { return GetButtonSize().cy; }
    // The bar's own images (it is locked).
    const CZaraToolBarImages& GetToolImages() const { return m_ImagesLocked; }
};
