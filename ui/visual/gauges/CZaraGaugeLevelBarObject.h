#pragma once
// A bar showing a level on a gauge scale. The stored value is always the
// last value set; while an animation runs the level shown is the
// animation's current value.

#include <afx.h>

#include "CZaraAnimationManager.h"
#include "CZaraBrush.h"
#include "CZaraComplexGeometry.h"

class CZaraGaugeImpl;

class CZaraGaugeLevelBarObject : public CObject, public CZaraAnimationManager {
    DECLARE_DYNCREATE(CZaraGaugeLevelBarObject)

public:
    CZaraGaugeLevelBarObject();
    ~CZaraGaugeLevelBarObject() override;

    virtual CZaraGaugeLevelBarObject* CreateCopy() const;
    // Every field but the cached shape and the animation state.
    virtual void CopyFrom(const CZaraGaugeLevelBarObject& src);

    // A running animation stops silently; with seconds > 0 a new one runs
    // from the previous target to the new value.
    void SetValue(double dblValue, double dblSeconds);
    double GetValue() const { return m_dblValue; }
    double GetDisplayedValue() const { return IsAnimating() ? GetCurrentValue() : m_dblValue; }

    int m_nScale;
    double m_dblValue;
    CZaraBrush m_brFill;
    CZaraBrush m_brValue;
    CZaraBrush m_brOutline;
    CZaraComplexGeometry m_shape;
    double m_dblWidth;
    double m_dblOffsetFromFrame;
    int m_nStyle;
    CZaraGaugeImpl* m_pOwner;

protected:
    void OnAnimationValueChanged(double dblOldValue, double dblNewValue) override;
    void OnAnimationFinished() override {}
    void OnAnimationIdle() override {}
};
