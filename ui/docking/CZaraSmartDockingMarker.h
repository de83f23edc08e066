#pragma once
// One smart-docking marker: an image window at an edge of the dock site
// (kinds 0..3: left, right, top, bottom) that knows its shape, tells
// whether the cursor lies on it and shows a highlighted look. Kinds 4..8
// are the central group's markers (left, right, top, bottom, centre).

#include "CZaraMarkerBmpWnd.h"
#include "CZaraToolBarImages.h"

#include <afxwin.h>

class CZaraSmartDockingParams;

class CZaraSmartDockingMarker : public CObject {
    DECLARE_DYNCREATE(CZaraSmartDockingMarker)
public:
    enum { sdNone = -1, sdLeft, sdRight, sdTop, sdBottom, sdCLeft, sdCRight, sdCTop, sdCBottom, sdCMiddle };

    CZaraSmartDockingMarker();
    ~CZaraSmartDockingMarker() override;
    CZaraSmartDockingMarker(const CZaraSmartDockingMarker&) = delete;
    CZaraSmartDockingMarker& operator=(const CZaraSmartDockingMarker&) = delete;

    virtual void Create(int nKind, CWnd* pwndOwner);
    virtual void Destroy();
    virtual void Show(BOOL bShow);
    // Places an edge marker inside rectOuter (screen), 16 pixels from its side.
    virtual void SetPosition(CRect rectOuter);
    virtual void Highlight(BOOL bOn);
    virtual BOOL HitTest(CPoint ptScreen);
    virtual void LoadImages(const CZaraSmartDockingParams& params);

    int GetKind() const { return m_nKind; }
    BOOL IsHighlighted() const { return m_bHighlighted; }
    CSize GetSize() const { return CSize(m_cx, m_cy); }
    CZaraMarkerBmpWnd& GetWnd() { return m_wndBmp; }

    // 0: custom images; else the look's theme (1 classic, 2..4 the newer
    // looks, which draw with per-pixel alpha).
    static int GetTheme();
    static BOOL IsAlphaTheme(int nTheme) { return nTheme >= 2 && nTheme <= 4; }
    static LPCTSTR GetWindowClass();
    // Loads a resource as one picture of the bitmap's own size.
    static BOOL LoadSingleImage(CZaraToolBarImages& images, UINT uiResID, COLORREF clrTransparent);

protected:
    // The image slot of a kind: left, right, top, bottom, centre.
    int GetImageIndex() const;
    // Hands an alpha marker's picture to its layered window.
    void UpdateLayered();
    // The marker's shape: the picture less its pixels of the transparent
    // colour and, in a picture with alpha, less its fully clear pixels
    // (premultiplied, they no longer hold the colour).
    static HRGN CreateShapeRegion(HBITMAP hbmp, COLORREF clrTransparent);

    int m_nKind;
    CZaraMarkerBmpWnd m_wndBmp;
    CZaraToolBarImages m_Image;
    CZaraToolBarImages m_ImageHot;
    CRgn m_rgn;
    int m_cx;
    int m_cy;
    int m_nInset;
    BOOL m_bHighlighted;
    BOOL m_bLayered;
    BOOL m_bIsDefaultImage;
};
