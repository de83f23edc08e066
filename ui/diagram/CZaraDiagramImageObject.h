#pragma once
// A diagram item showing one image inside its rectangle: placed near,
// centred, far or stretched in each direction, optionally keeping the
// image's aspect ratio, and cropped to the rectangle.

#include "CZaraDiagramVisualObject.h"
#include "CZaraImage.h"

class CZaraDiagramImageObject : public CZaraDiagramVisualObject {
    DECLARE_DYNCREATE(CZaraDiagramImageObject)

public:
    enum ImageAlignment { AlignNear = 0, AlignCenter = 1, AlignFar = 2, AlignStretch = 3 };

    CZaraDiagramImageObject();
    ~CZaraDiagramImageObject() override;

    void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, DWORD dwFlags = 3) override;
    void CopyFrom(const CZaraBaseVisualObject& src) override;

    void SetImage(const CZaraImage& image, BOOL bRedraw = FALSE);
    const CZaraImage& GetImage() const { return m_image; }
    void SetImageAlign(int nHorzAlign, int nVertAlign, BOOL bLockAspectRatio, BOOL bRedraw = FALSE);
    int GetHorzAlign() const { return m_nHorzAlign; }
    int GetVertAlign() const { return m_nVertAlign; }
    BOOL IsLockAspectRatio() const { return m_bLockAspectRatio; }

    // Where the image goes (d) and which part of it (s) for a source size.
    void CalcImagePlacement(const CZaraSize& sizeImage, CZaraRect& rectDest, CZaraRect& rectSrc) const;

    // The reader loads the document's image here after SetImageAlign.
    CZaraImage m_image;

protected:
    int m_nVertAlign;
    int m_nHorzAlign;
    BOOL m_bLockAspectRatio;
};
