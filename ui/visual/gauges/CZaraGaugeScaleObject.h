#pragma once
// A gauge scale: a value range with a step, tick marks, a label format and
// brushes. An empty brush means the drawing gauge's own colour.

#include <afx.h>

#include "CZaraBrush.h"
#include "CZaraComplexGeometry.h"

class CZaraGaugeImpl;

class CZaraGaugeScaleObject : public CObject {
    DECLARE_DYNCREATE(CZaraGaugeScaleObject)

public:
    CZaraGaugeScaleObject();
    ~CZaraGaugeScaleObject() override;

    CZaraGaugeScaleObject(const CZaraGaugeScaleObject&) = delete;
    CZaraGaugeScaleObject& operator=(const CZaraGaugeScaleObject&) = delete;

    // A new scale of the same class with CopyFrom applied.
    virtual CZaraGaugeScaleObject* CreateCopy() const;
    // Every field but the cached shape, the owner included.
    virtual void CopyFrom(const CZaraGaugeScaleObject& src);
    // Drops the cached geometry so that the drawing gauge rebuilds it.
    virtual void ResetShape();

    double m_dblStart;
    double m_dblFinish;
    double m_dblStep;
    double m_dblOffsetFromFrame;
    CString m_strLabelFormat;
    double m_dblMinorTickMarkSize;
    double m_dblMajorTickMarkSize;
    double m_dblMajorTickMarkStep;
    CZaraBrush m_brFill;
    CZaraBrush m_brOutline;
    CZaraBrush m_brText;
    CZaraBrush m_brTickMarkMajor;
    CZaraBrush m_brTickMarkMinor;
    CZaraBrush m_brTickMarkMajorOutline;
    CZaraBrush m_brTickMarkMinorOutline;
    CZaraComplexGeometry m_shape;
    int m_nMinorTickMarkStyle;
    int m_nMajorTickMarkStyle;
    int m_nMinorTickMarkPosition;
    CZaraGaugeImpl* m_pOwner;
};
