#pragma once
// The DC a print preview draws through: attributes (mapping, metrics) come
// from the printer DC, output goes to the screen DC scaled by a ratio and
// moved by the page's top-left offset, so a view's printing code draws a
// reduced page on screen without knowing it.

#include "CDC.h"

class CPreviewDC : public CDC {
    DECLARE_DYNAMIC(CPreviewDC)
public:
    CPreviewDC();

    void SetAttribDC(HDC hDC) override;
    void SetOutputDC(HDC hDC) override;
    void ReleaseOutputDC() override;

    // Screen pixels per printer pixel = nNumerator / nDenominator.
    void SetScaleRatio(int nNumerator, int nDenominator);
    // Screen position of the page's top-left corner.
    void SetTopLeftOffset(CSize sizeTop);
    // Limits output to the page rectangle (screen coordinates).
    void ClipToPage();
    // Printer device point to screen device point.
    void PrinterDPtoScreenDP(LPPOINT lpPoint) const;

    int SaveDC() override;
    BOOL RestoreDC(int nSavedDC) override;
    int SetMapMode(int nMapMode) override;
    CPoint SetViewportOrg(int x, int y) override;
    CPoint OffsetViewportOrg(int nWidth, int nHeight) override;
    CSize SetViewportExt(int cx, int cy) override;
    CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom) override;
    CSize SetWindowExt(int cx, int cy) override;
    CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom) override;

    int m_nScaleNum;
    int m_nScaleDen;
    CSize m_sizeTopLeft;

protected:
    // Gives the screen DC the printer DC's mapping, scaled and offset.
    void MirrorMappingMode();
};
