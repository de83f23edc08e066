#pragma once
#include "AfxDefs.h"
#include "CRuntimeClass.h"

// Root of the dynamic classes: run-time class, serialisation hook.
class CObject {
public:
    static const CRuntimeClass classCObject;

    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;

    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    // Serialisable: made with IMPLEMENT_SERIAL (schema not 0xFFFF).
    BOOL IsSerializable() const;

    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const {}
    virtual void Dump(CDumpContext& dc) const {}

protected:
    CObject() = default;

private:
    // Objects are not copied through the base class.
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};
