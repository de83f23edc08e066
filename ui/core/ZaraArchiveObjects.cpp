#include "ZaraArchiveObjects.h"

namespace zara {

CObject* ReadOwnedObject(CArchive& ar, const CRuntimeClass* pClass)
{
    UINT nSchema = 0;
    DWORD obTag = 0;
    const CRuntimeClass* pClassRef = ar.ReadClass(pClass, &nSchema, &obTag);
    if (pClassRef == nullptr) {
        // Tag 0 is the null object; any other names an object read before.
        if (obTag != 0)
            AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
        return nullptr;
    }
    if (pClassRef->m_pfnCreateObject == nullptr)
        AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
    CObject* pObject = pClassRef->CreateObject();
    if (pObject == nullptr)
        AfxThrowMemoryException();
    // Mapped before loading, as every object is, so that the numbers of the
    // tags that follow stay those the writer gave.
    ar.MapObject(pObject);
    const UINT nSchemaSaved = ar.m_nObjectSchema;
    ar.SetObjectSchema(nSchema);
    try {
        pObject->Serialize(ar);
    } catch (...) {
        ar.SetObjectSchema(nSchemaSaved);
        delete pObject;
        throw;
    }
    ar.SetObjectSchema(nSchemaSaved);
    return pObject;
}

}  // namespace zara
