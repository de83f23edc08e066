#pragma once
// A shape showing a caption band and a list of rows: each text data object
// of the item is one row, with a connection port at each end so connectors
// can join rows of different tables.

#include "CZaraDiagramShape.h"
#include "CZaraDiagramTextDataObject.h"

class CZaraDiagramTableShape : public CZaraDiagramShape {
    DECLARE_DYNCREATE(CZaraDiagramTableShape)

public:
    // Ports of row i: 32 + 2i at its left end, 33 + 2i at its right end.
    enum { PortRowFirst = 32 };

    CZaraDiagramTableShape();
    ~CZaraDiagramTableShape() override;

    void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, DWORD dwFlags = 3) override;
    void CopyFrom(const CZaraBaseVisualObject& src) override;
    void OnScaleRatioChanged(const CZaraSize& sizeScaleRatioOld) override;
    void UpdateConnectionPorts() override;
    UINT HitTestConnectionPort(const CZaraPoint& pt) override;
    int HitTestTextPart(const CZaraPoint& pt) override;
    BOOL GetTextPartRect(int nPart, CZaraRect& rect) override;
    CZaraDiagramTextDataObject* GetTextPart(int nPart) override;
    void DrawShapeTexts(CZaraGraphicsManager* pGM, const CZaraRect& rectClip) override;

    void SetCaption(BOOL bCaption) { m_bCaption = bCaption; m_bLayoutDirty = TRUE; }
    BOOL HasCaption() const { return m_bCaption; }
    CZaraDiagramTextDataObject& GetCaptionData() { return m_dataCaption; }
    void SetCaptionBrush(const CZaraBrush& brush) { m_brCaption = brush; }
    const CZaraBrush& GetCaptionBrush() const { return m_brCaption; }
    void ShowConnectionPorts(BOOL bShow) { m_bShowConnectionPorts = bShow; }
    BOOL IsLayoutDirty() const { return m_bLayoutDirty; }

    // Measures the caption and rows through the owner window's device
    // context; stays dirty when no manager can be bound.
    void RecalcLayout();
    // The caption band's text height: one line even for an empty caption.
    double GetCaptionHeight() const { return m_dataCaption.GetTextSize().cy; }

protected:
    void MeasureTexts(CZaraGraphicsManager* pGM);
    void MeasureCaption(CZaraGraphicsManager* pGM);
    // The band of a text part stacked from the top of the rectangle.
    BOOL FindBand(int nPart, const CZaraPoint* pPt, int& nFoundPart, CZaraRect& rectBand);

    BOOL m_bLayoutDirty;
    BOOL m_bCaption;
    // A member of its own, not a data object: it has no owner to tell.
    CZaraDiagramTextDataObject m_dataCaption;
    CZaraBrush m_brCaption;
    BOOL m_bShowConnectionPorts;
};
