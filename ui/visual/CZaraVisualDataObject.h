#pragma once
// One animated value of a visual object. The stored value is the target at
// once; the animation manager's current value moves towards it and each
// step redraws the owner.

#include <afx.h>

#include "CZaraAnimationManager.h"

class CZaraBaseVisualObject;

class CZaraVisualDataObject : public CObject, public CZaraAnimationManager {
    DECLARE_DYNAMIC(CZaraVisualDataObject)

public:
    explicit CZaraVisualDataObject(double dblValue = 0.0);
    ~CZaraVisualDataObject() override;

    virtual CZaraVisualDataObject* CreateCopy() const;
    virtual void CopyFrom(const CZaraVisualDataObject& src);

    double GetValue() const { return m_dblValue; }
    void SetValue(double dblValue) { m_dblValue = dblValue; }
    CZaraBaseVisualObject* GetOwner() const { return m_pOwner; }
    void SetOwner(CZaraBaseVisualObject* pOwner) { m_pOwner = pOwner; }
    // The value shown now: the animation's current value while one runs.
    double GetAnimatedValue() const { return IsAnimating() ? GetCurrentValue() : m_dblValue; }

protected:
    void OnAnimationValueChanged(double dblOldValue, double dblNewValue) override;
    void OnAnimationFinished() override;

    double m_dblValue;
    CZaraBaseVisualObject* m_pOwner;
};
