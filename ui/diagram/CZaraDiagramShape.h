#pragma once
// A diagram item that fills and strokes one of nine outlines inside its
// rectangle, with an optional drop shadow and its texts on top. Outlines
// made as geometries are cached until the shape is next marked dirty.

#include "CZaraDiagramVisualObject.h"

class CZaraGeometry;

class CZaraDiagramShape : public CZaraDiagramVisualObject {
    DECLARE_DYNCREATE(CZaraDiagramShape)

public:
    enum DiagramShapeType {
        ShapeRoundedRectangle = 0,
        ShapeEllipse = 1,
        ShapeStar = 2,
        ShapeCapsule = 3,
        ShapeDiamond = 4,
        ShapeRectangle = 5,
        ShapeParallelogram = 6,
        ShapeTrapezoid = 7,
        ShapeCloud = 8,
    };

    // Made on its own; the diagram's AddItem puts it in.
    CZaraDiagramShape();
    ~CZaraDiagramShape() override;

    void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, DWORD dwFlags = 3) override;
    void CopyFrom(const CZaraBaseVisualObject& src) override;
    void UpdateConnectionPorts() override;

    virtual void DrawShapeTexts(CZaraGraphicsManager* pGM, const CZaraRect& rectClip);
    // NULL for the kinds drawn directly, unknown kinds and empty rectangles.
    virtual CZaraGeometry* CreateShapeGeometry(CZaraGraphicsManager* pGM, BOOL bShadow);

    void ClearShapeGeometry();
    // (3, 3) scaled when the manager draws shadows, else (0, 0).
    CZaraPoint GetShadowOffset(const CZaraGraphicsManager* pGM) const;

    // The reader stores the document's kind here; it shows from the next
    // draw after the shape was marked dirty.
    int m_shapeType;

protected:
    CZaraGeometry* m_pGeometry;
    CZaraGeometry* m_pShadowGeometry;
};
