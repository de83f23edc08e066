#pragma once
// The back button in the caption strip of a property-sheet wizard: a glyph
// drawn by the look, or an image from the sheet's back-button images, over
// the strip's background.

#include "CZaraButton.h"

class CZaraPropSheetBtn : public CZaraButton {
    DECLARE_DYNAMIC(CZaraPropSheetBtn)
public:
    CZaraPropSheetBtn();

    // The image of a bitmap back button: 0 disabled, 1 normal, 2 hot or
    // focused, 3 pressed.
    int GetImageState() const;

protected:
    void DrawBackButton(CDC* pDC, const CRect& rectClient);

    afx_msg void OnPaint();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    DECLARE_MESSAGE_MAP()
};
