/*
 * Passes animation steps of one value on to its owner, which is notified first and redrawn after.
 * Without an owner these callbacks do nothing.
 */
#include "CZaraVisualDataObject.h"

#include "CZaraBaseVisualObject.h"

IMPLEMENT_DYNAMIC(CZaraVisualDataObject, CObject)

CZaraVisualDataObject::CZaraVisualDataObject(double dblValue) : m_dblValue(dblValue), m_pOwner(NULL) {}

CZaraVisualDataObject::~CZaraVisualDataObject() {}

CZaraVisualDataObject* CZaraVisualDataObject::CreateCopy() const
{
    // Builds this base type, so a derived class must override CreateCopy to keep its own type.
    CZaraVisualDataObject* pCopy = new CZaraVisualDataObject;
    pCopy->CopyFrom(*this);
    return pCopy;
}

void CZaraVisualDataObject::CopyFrom(const CZaraVisualDataObject& src)
{
    m_dblValue = src.m_dblValue;
    // The copy points to the same owner.
    m_pOwner = src.m_pOwner;
}

void CZaraVisualDataObject::OnAnimationValueChanged(double, double dblNewValue)
{
    if (m_pOwner == NULL)
        return;
    // Stored before the notification, so the owner already reads the new value.
    m_dblCurrentValue = dblNewValue;
    m_pOwner->OnDataAnimationValueChanged(this);
    m_pOwner->Redraw();
}

void CZaraVisualDataObject::OnAnimationFinished()
{
    if (m_pOwner == NULL)
        return;
    m_pOwner->OnDataAnimationFinished(this);
    m_pOwner->Redraw();
}
