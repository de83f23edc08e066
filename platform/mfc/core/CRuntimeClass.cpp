#include "CRuntimeClass.h"
#include "CObject.h"

#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

namespace runtime_class_registry {

// Built on first use, so registrars of any translation unit may run first.
struct Registry {
    std::mutex lock;
    std::unordered_map<std::string, CRuntimeClass*> byName;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

}  // namespace runtime_class_registry

void AFXAPI AfxClassInit(CRuntimeClass* pNewClass)
{
    if (pNewClass == nullptr || pNewClass->m_lpszClassName == nullptr)
        return;
    auto& reg = runtime_class_registry::TheRegistry();
    std::lock_guard<std::mutex> guard(reg.lock);
    // The first class of a name stays: a later one of the same name could
    // only come from a faulty duplicate definition.
    reg.byName.emplace(pNewClass->m_lpszClassName, pNewClass);
}

CObject* CRuntimeClass::CreateObject() const
{
    if (m_pfnCreateObject == nullptr)
        return nullptr;
    return (*m_pfnCreateObject)();
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass) {
        if (p == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (lpszClassName == nullptr)
        return nullptr;
    auto& reg = runtime_class_registry::TheRegistry();
    std::lock_guard<std::mutex> guard(reg.lock);
    auto it = reg.byName.find(lpszClassName);
    return it == reg.byName.end() ? nullptr : it->second;
}

CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCWSTR lpszClassName)
{
    if (lpszClassName == nullptr)
        return nullptr;
    // Class names are ASCII identifiers; anything else names no class.
    std::string name;
    for (LPCWSTR p = lpszClassName; *p; ++p) {
        if (*p > 0x7F)
            return nullptr;
        name += (char)*p;
    }
    return FromName(name.c_str());
}

CObject* PASCAL CRuntimeClass::CreateObject(LPCSTR lpszClassName)
{
    CRuntimeClass* pClass = FromName(lpszClassName);
    return pClass ? pClass->CreateObject() : nullptr;
}

CObject* PASCAL CRuntimeClass::CreateObject(LPCWSTR lpszClassName)
{
    CRuntimeClass* pClass = FromName(lpszClassName);
    return pClass ? pClass->CreateObject() : nullptr;
}

CObject* AFXAPI AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject)
{
    if (pObject != nullptr && pObject->IsKindOf(pClass))
        return pObject;
    return nullptr;
}
