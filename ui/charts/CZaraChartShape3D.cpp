#include "CZaraChartShape3D.h"

IMPLEMENT_DYNCREATE(CZaraChartShape3D, CObject)

CZaraChartShape3D* CZaraChartShape3D::CreateCopy() const
{
    CObject* pObject = GetRuntimeClass()->CreateObject();
    CZaraChartShape3D* pShape = DYNAMIC_DOWNCAST(CZaraChartShape3D, pObject);
    if (pShape == NULL) {
        delete pObject;
        return NULL;
    }
    pShape->CopyFrom(*this);
    return pShape;
}
