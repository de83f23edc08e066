/*
 * Implements an owning wrapper for common-controls image lists and the way back from a raw handle
 * to an object. The Create overloads build a list and hand it to Attach, which records the object
 * in the permanent map; Detach undoes both, and destruction goes through it. A handle that no
 * object owns gets a wrapper from the temporary map, which leaves the list alone when it goes.
 * Image operations report failure on an empty object, while the drag functions share one session
 * held by the library, run as BeginDrag, DragEnter, DragMove, DragLeave, EndDrag.
 */
#include "CImageList.h"

#include "AfxControlHelpers.h"
#include "AfxHandleMaps.h"
#include "CBitmap.h"
#include "CDC.h"
#include "CWnd.h"

IMPLEMENT_DYNCREATE(CImageList, CObject)

namespace {

struct ImageListTempTraits {
    static const void* HandleOf(CImageList* p) { return p->m_hImageList; }
    static CImageList* Make(const void* h)
    {
        CImageList* p = new CImageList;
        // Sets the field directly, because Attach would enter this temporary in the permanent map
        // as if it owned the list.
        p->m_hImageList = static_cast<HIMAGELIST>(const_cast<void*>(h));
        return p;
    }
    static void Forget(CImageList* p)
    {
        // With the handle cleared, the destructor finds nothing to destroy, so the list survives
        // its temporary wrapper.
        p->m_hImageList = nullptr;
        delete p;
    }
};

afxwin_detail::PermanentHandleMap<CImageList, afxwin_detail::PointerHandle>& ImageListPermanentMap()
{
    // Allocated once and not deleted, so wrappers destroyed during program exit can still remove
    // themselves from it.
    static auto* map = new afxwin_detail::PermanentHandleMap<CImageList, afxwin_detail::PointerHandle>;
    return *map;
}

afxwin_detail::TempHandleMap<CImageList, ImageListTempTraits, afxwin_detail::PointerHandle>& ImageListTempMap()
{
    return afxwin_detail::ThreadTempMap<afxwin_detail::TempHandleMap<CImageList, ImageListTempTraits, afxwin_detail::PointerHandle>>();
}

HBITMAP BitmapOf(CBitmap* p)
{
    return p ? static_cast<HBITMAP>(p->GetSafeHandle()) : nullptr;
}

} // namespace

size_t afxwin_detail::TempImageListCount()
{
    return ImageListTempMap().Size();
}

CImageList::CImageList() : m_hImageList(nullptr) {}

CImageList::~CImageList()
{
    DeleteImageList();
}

CImageList* CImageList::FromHandle(HIMAGELIST hImageList)
{
    if (!hImageList)
        return nullptr;
    // The owning object is looked up first, so callers get that same object back and not a second
    // wrapper for its list.
    if (CImageList* p = ImageListPermanentMap().Find(hImageList))
        return p;
    // This wrapper belongs to the temporary map; do not delete it or keep the pointer past
    // DeleteTempMap.
    return ImageListTempMap().Get(hImageList);
}

CImageList* CImageList::FromHandlePermanent(HIMAGELIST hImageList)
{
    return hImageList ? ImageListPermanentMap().Find(hImageList) : nullptr;
}

void CImageList::DeleteTempMap()
{
    ImageListTempMap().Clear();
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    // Refusing null lets the Create overloads pass on a library result directly, so a failed call
    // becomes FALSE. An object holds one list at a time: empty it with Detach or DeleteImageList
    // before filling it again.
    if (!hImageList || m_hImageList)
        return FALSE;
    m_hImageList = hImageList;
    ImageListPermanentMap().Add(hImageList, this);
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST h = m_hImageList;
    if (h)
        ImageListPermanentMap().Remove(h, this);
    m_hImageList = nullptr;
    return h;
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList)
        return FALSE;
    // Detach takes the map entry out before the handle dies; otherwise FromHandle could return
    // this object for a later list that reuses the handle value.
    return ImageList_Destroy(Detach());
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    return Create(MAKEINTRESOURCEW(nBitmapID), cx, nGrow, crMask);
}

BOOL CImageList::Create(LPCTSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask)
{
    HINSTANCE hInst = afxwin_detail::FindResourceModule(lpszBitmapID, RT_BITMAP);
    // The image count follows from the bitmap width: a strip 64 pixels wide with cx 16 gives 4
    // images.
    return Attach(ImageList_LoadImageW(hInst, lpszBitmapID, cx, nGrow, crMask, IMAGE_BITMAP,
                                       LR_CREATEDIBSECTION));
}

BOOL CImageList::Create(CImageList& imagelist1, int nImage1, CImageList& imagelist2,
                        int nImage2, int dx, int dy)
{
    return Attach(ImageList_Merge(imagelist1.m_hImageList, nImage1, imagelist2.m_hImageList,
                                  nImage2, dx, dy));
}

BOOL CImageList::Create(CImageList* pImageList)
{
    if (!pImageList || !pImageList->m_hImageList)
        return FALSE;
    // The duplicate has its own handle, so the two objects can be changed and destroyed
    // independently.
    return Attach(ImageList_Duplicate(pImageList->m_hImageList));
}

int CImageList::GetImageCount() const
{
    return m_hImageList ? ImageList_GetImageCount(m_hImageList) : 0;
}

BOOL CImageList::SetImageCount(UINT uNewCount)
{
    return m_hImageList ? ImageList_SetImageCount(m_hImageList, uNewCount) : FALSE;
}

BOOL CImageList::GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const
{
    if (!m_hImageList || !pImageInfo)
        return FALSE;
    return ImageList_GetImageInfo(m_hImageList, nImage, pImageInfo);
}

BOOL CImageList::GetIconSize(int* cx, int* cy) const
{
    return m_hImageList ? ImageList_GetIconSize(m_hImageList, cx, cy) : FALSE;
}

COLORREF CImageList::SetBkColor(COLORREF cr)
{
    return m_hImageList ? ImageList_SetBkColor(m_hImageList, cr) : CLR_NONE;
}

COLORREF CImageList::GetBkColor() const
{
    // An empty object gives the same CLR_NONE as a list that has no background colour.
    return m_hImageList ? ImageList_GetBkColor(m_hImageList) : CLR_NONE;
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    if (!m_hImageList || !BitmapOf(pbmImage))
        return -1;
    return ImageList_Add(m_hImageList, BitmapOf(pbmImage), BitmapOf(pbmMask));
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    if (!m_hImageList || !BitmapOf(pbmImage))
        return -1;
    return ImageList_AddMasked(m_hImageList, BitmapOf(pbmImage), crMask);
}

int CImageList::Add(HICON hIcon)
{
    if (!m_hImageList || !hIcon)
        return -1;
    // The library copies the icon, so the caller still owns hIcon and may destroy it afterwards.
    return ImageList_AddIcon(m_hImageList, hIcon);
}

BOOL CImageList::Remove(int nImage)
{
    // Images after nImage move down by one index; -1 removes the whole contents.
    return m_hImageList ? ImageList_Remove(m_hImageList, nImage) : FALSE;
}

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask)
{
    if (!m_hImageList)
        return FALSE;
    return ImageList_Replace(m_hImageList, nImage, BitmapOf(pbmImage), BitmapOf(pbmMask));
}

int CImageList::Replace(int nImage, HICON hIcon)
{
    if (!m_hImageList)
        return -1;
    // With nImage -1 the icon is appended, and the result is its new index.
    return ImageList_ReplaceIcon(m_hImageList, nImage, hIcon);
}

BOOL CImageList::Copy(int iDst, int iSrc, UINT uFlags)
{
    if (!m_hImageList)
        return FALSE;
    // Under the default ILCF_MOVE the image at iSrc stays, so both indexes then show the same
    // picture; ILCF_SWAP exchanges them.
    return ImageList_Copy(m_hImageList, iDst, m_hImageList, iSrc, uFlags);
}

BOOL CImageList::Copy(int iDst, CImageList* pSrc, int iSrc, UINT uFlags)
{
    if (!m_hImageList || !pSrc || !pSrc->m_hImageList)
        return FALSE;
    return ImageList_Copy(m_hImageList, iDst, pSrc->m_hImageList, iSrc, uFlags);
}

HICON CImageList::ExtractIcon(int nImage)
{
    return m_hImageList ? ImageList_GetIcon(m_hImageList, nImage, ILD_NORMAL) : nullptr;
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    if (!m_hImageList || !pDC)
        return FALSE;
    return ImageList_Draw(m_hImageList, nImage, pDC->GetSafeHdc(), pt.x, pt.y, nStyle);
}

BOOL CImageList::DrawEx(CDC* pDC, int nImage, POINT pt, SIZE sz, COLORREF clrBk,
                        COLORREF clrFg, UINT nStyle)
{
    if (!m_hImageList || !pDC)
        return FALSE;
    return ImageList_DrawEx(m_hImageList, nImage, pDC->GetSafeHdc(), pt.x, pt.y, sz.cx, sz.cy,
                            clrBk, clrFg, nStyle);
}

BOOL CImageList::DrawIndirect(IMAGELISTDRAWPARAMS* pimldp)
{
    if (!m_hImageList || !pimldp)
        return FALSE;
    // The size and list fields of the caller's structure are overwritten; the target DC, image
    // index and position must be filled in beforehand.
    pimldp->cbSize = sizeof(IMAGELISTDRAWPARAMS);
    pimldp->himl = m_hImageList;
    return ImageList_DrawIndirect(pimldp);
}

BOOL CImageList::SetOverlayImage(int nImage, int nOverlay)
{
    return m_hImageList ? ImageList_SetOverlayImage(m_hImageList, nImage, nOverlay) : FALSE;
}

BOOL CImageList::BeginDrag(int nImage, CPoint ptHotSpot)
{
    return m_hImageList ? ImageList_BeginDrag(m_hImageList, nImage, ptHotSpot.x, ptHotSpot.y)
                        : FALSE;
}

void CImageList::EndDrag()
{
    ImageList_EndDrag();
}

BOOL CImageList::DragMove(CPoint pt)
{
    return ImageList_DragMove(pt.x, pt.y);
}

BOOL CImageList::SetDragCursorImage(int nDrag, CPoint ptHotSpot)
{
    if (!m_hImageList)
        return FALSE;
    return ImageList_SetDragCursorImage(m_hImageList, nDrag, ptHotSpot.x, ptHotSpot.y);
}

BOOL CImageList::DragShowNolock(BOOL bShow)
{
    // Hide the drag image before repainting the window under it and show it again afterwards, or
    // traces of it remain on screen.
    return ImageList_DragShowNolock(bShow);
}

CImageList* CImageList::GetDragImage(LPPOINT lpPoint, LPPOINT lpPointHotSpot)
{
    // The list belongs to the drag session, so callers must not destroy it.
    return FromHandle(ImageList_GetDragImage(lpPoint, lpPointHotSpot));
}

BOOL CImageList::DragEnter(CWnd* pWndLock, CPoint point)
{
    // The point counts from the window's upper-left corner, borders included, not from its client
    // area.
    return ImageList_DragEnter(pWndLock ? pWndLock->GetSafeHwnd() : nullptr, point.x, point.y);
}

BOOL CImageList::DragLeave(CWnd* pWndLock)
{
    return ImageList_DragLeave(pWndLock ? pWndLock->GetSafeHwnd() : nullptr);
}
