#pragma once
#include "AfxDefs.h"

// Run-time class record. One constant record per dynamic class, made by the
// IMPLEMENT_* macros; it is an aggregate so it is valid before any static
// constructor runs.
//
// Registration for loading by name: every IMPLEMENT_DYNAMIC/DYNCREATE/SERIAL
// also places a registrar object in the class's translation unit, which adds
// the record to the process-wide registry when that object file is part of
// the program. A static library's object file is linked only when something
// refers to it; a class that is created only by name from an archive is
// kept reachable by calling AfxClassInit(RUNTIME_CLASS(name)) at start-up
// (which also registers it, whatever the order of static construction), or by
// linking its library whole ("$<LINK_LIBRARY:WHOLE_ARCHIVE,lib>" in CMake).
// Reading and writing class tags in archives is CArchive's business; it uses
// FromName to find the class of a tag.
class CRuntimeClass {
public:
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;  // 0xFFFF for classes that are not serialisable
    CObject*(PASCAL* m_pfnCreateObject)();
    CRuntimeClass* m_pBaseClass;
    CRuntimeClass* m_pNextClass;  // unused; the registry keeps its own list
    const void* m_pClassInit;     // unused

    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

    // Registered class with this name, or null.
    static CRuntimeClass* PASCAL FromName(LPCSTR lpszClassName);
    static CRuntimeClass* PASCAL FromName(LPCWSTR lpszClassName);
    // New object of the registered class with this name, or null.
    static CObject* PASCAL CreateObject(LPCSTR lpszClassName);
    static CObject* PASCAL CreateObject(LPCWSTR lpszClassName);
};

// Adds a class to the registry; repeated calls are harmless.
void AFXAPI AfxClassInit(CRuntimeClass* pNewClass);

// Registers a class from a static constructor (made by the IMPLEMENT_* macros).
struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass) { AfxClassInit(pNewClass); }
};

#define VERSIONABLE_SCHEMA (0x80000000)

#define _RUNTIME_CLASS(class_name) ((CRuntimeClass*)(&class_name::class##class_name))
#define RUNTIME_CLASS(class_name) _RUNTIME_CLASS(class_name)

#define DECLARE_DYNAMIC(class_name)                                  \
public:                                                              \
    static const CRuntimeClass class##class_name;                    \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                \
    DECLARE_DYNAMIC(class_name)                                      \
    static CObject* PASCAL CreateObject();

// The typed `ar >> pObject` of a serial class: ReadObject restricted to the
// class. A hidden friend (found through the pointer's class), written as a
// template so that CArchive need only be complete where it is used; this
// also lets serial classes live in unnamed namespaces.
#define DECLARE_SERIAL(class_name)                                          \
    DECLARE_DYNCREATE(class_name)                                           \
    template <typename TArchive = CArchive>                                 \
    friend TArchive& operator>>(TArchive& ar, class_name*& pOb)             \
    {                                                                       \
        pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name))); \
        return ar;                                                          \
    }

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew) \
    const CRuntimeClass class_name::class##class_name = {                    \
        #class_name, (int)sizeof(class class_name), (wSchema), pfnNew,       \
        RUNTIME_CLASS(base_class_name), nullptr, nullptr};                   \
    CRuntimeClass* class_name::GetRuntimeClass() const                       \
    {                                                                        \
        return RUNTIME_CLASS(class_name);                                    \
    }                                                                        \
    static const AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name));

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                  \
    CObject* PASCAL class_name::CreateObject() { return new class_name; } \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF,           \
                           class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                \
    CObject* PASCAL class_name::CreateObject() { return new class_name; }     \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema,              \
                           class_name::CreateObject)

// Object cast to the class when it is of that class or derived from it, else
// null (also for a null object).
CObject* AFXAPI AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject);
#define DYNAMIC_DOWNCAST(class_name, object) \
    ((class_name*)AfxDynamicDownCast(RUNTIME_CLASS(class_name), (object)))
#define STATIC_DOWNCAST(class_name, object) (static_cast<class_name*>(object))
