/*
 * Ties GDI handles to wrapper objects through two maps. Attach registers an owning wrapper in the
 * permanent map, and Detach takes it out. FromHandle searches that map first and otherwise turns
 * to the calling thread's temporary map, whose wrappers borrow their handles. Destroying an owner
 * deletes its GDI object, whereas dropping a temporary wrapper must leave it alone.
 */
#include "CGdiObject.h"

#include "AfxHandleMaps.h"
#include "CBitmap.h"
#include "CBrush.h"
#include "CFont.h"
#include "CPalette.h"
#include "CPen.h"
#include "CRgn.h"

IMPLEMENT_DYNCREATE(CGdiObject, CObject)

namespace {

// A temporary wrapper has the class of its handle's object, so the typed
// FromHandle and SelectObject results really are what they claim to be.
CGdiObject* MakeGdiWrapper(HGDIOBJ h)
{
    switch (::GetObjectType(h)) {
    case OBJ_PEN:
    case OBJ_EXTPEN:
        return new CPen;
    case OBJ_BRUSH:
        return new CBrush;
    case OBJ_FONT:
        return new CFont;
    case OBJ_BITMAP:
        return new CBitmap;
    case OBJ_REGION:
        return new CRgn;
    case OBJ_PAL:
        return new CPalette;
    // Other kinds, and handles GDI doesn't recognise, get the plain base wrapper.
    default:
        return new CGdiObject;
    }
}

struct GdiTempTraits {
    static const void* HandleOf(CGdiObject* p) { return p->m_hObject; }
    static CGdiObject* Make(const void* h)
    {
        CGdiObject* p = MakeGdiWrapper(const_cast<HGDIOBJ>(h));
        p->m_hObject = const_cast<HGDIOBJ>(h);
        return p;
    }
    static void Forget(CGdiObject* p)
    {
        // The destructor would delete the GDI object, which a temporary wrapper doesn't own, so
        // the handle is cleared first.
        p->m_hObject = nullptr;
        delete p;
    }
};

afxwin_detail::PermanentHandleMap<CGdiObject>& GdiPermanentMap()
{
    // The map is allocated once and not destroyed, so wrappers with static lifetime can still
    // unregister during shutdown.
    static auto* map = new afxwin_detail::PermanentHandleMap<CGdiObject>;
    return *map;
}

afxwin_detail::TempHandleMap<CGdiObject, GdiTempTraits>& GdiTempMap()
{
    return afxwin_detail::ThreadTempMap<afxwin_detail::TempHandleMap<CGdiObject, GdiTempTraits>>();
}

} // namespace

size_t afxwin_detail::TempGdiObjectCount()
{
    return GdiTempMap().Size();
}

CGdiObject::CGdiObject() : m_hObject(nullptr) {}

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject)
{
    if (!hObject)
        return nullptr;
    if (CGdiObject* p = GdiPermanentMap().Find(hObject))
        return p;
    return GdiTempMap().Get(hObject);
}

void CGdiObject::DeleteTempMap()
{
    GdiTempMap().Clear();
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    // A null handle means creation failed. A wrapper that already holds an object refuses another,
    // so Detach or DeleteObject must come first.
    if (!hObject || m_hObject)
        return FALSE;
    m_hObject = hObject;
    GdiPermanentMap().Add(hObject, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    // Ownership passes to the caller, and the GDI object stays alive.
    HGDIOBJ h = m_hObject;
    if (h)
        GdiPermanentMap().Remove(h, this);
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    // Detach runs first, so the map entry is gone before GDI frees the handle value and can reuse
    // it.
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const
{
    return m_hObject ? ::GetObjectW(m_hObject, nCount, lpObject) : 0;
}

UINT CGdiObject::GetObjectType() const
{
    return m_hObject ? ::GetObjectType(m_hObject) : 0;
}

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    // A stock object is later deleted like an owned one; GDI documents that as harmless.
    return Attach(::GetStockObject(nIndex));
}

BOOL CGdiObject::UnrealizeObject()
{
    return m_hObject ? ::UnrealizeObject(m_hObject) : FALSE;
}
