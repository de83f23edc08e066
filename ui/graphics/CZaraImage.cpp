/*
 * Describes where an image comes from and how it is shown, and leaves making, copying, measuring
 * and freeing the native image to the recorded manager. Setters that change the source or the
 * destination size drop the native image, so that it can be made again from the new description.
 * Assignment first frees the old native image, then copies the description, then lets the source's
 * manager copy the native one. The effect setters only store numbers and leave an existing native
 * image as it is.
 */
#include "CZaraImage.h"

#include "CZaraGraphicsManager.h"

namespace {

double ClampImageEffect(double v, double dMin, double dMax)
{
    // Comparisons with NaN are false, so the negated test sends NaN to dMin; a plain v < dMin
    // would let it through.
    if (!(v >= dMin))  // NaN too
        return dMin;
    return v > dMax ? dMax : v;
}

}  // namespace

CZaraImage::CZaraImage(UINT nResID, LPCWSTR lpszType)
    : m_nResID(nResID), m_lpszIntType(NULL), m_hIcon(NULL), m_bIconAlpha(FALSE), m_hBitmap(NULL),
      m_bIgnoreAlpha(FALSE), m_dColorEffect(1.0), m_bMapTo3DColors(FALSE)
{
    SetResourceType(lpszType);
}

CZaraImage::CZaraImage(HBITMAP hBitmap, BOOL bIgnoreAlpha)
    : m_nResID(0), m_lpszIntType(NULL), m_hIcon(NULL), m_bIconAlpha(FALSE), m_hBitmap(hBitmap),
      m_bIgnoreAlpha(bIgnoreAlpha), m_dColorEffect(1.0), m_bMapTo3DColors(FALSE)
{
}

CZaraImage::CZaraImage(HICON hIcon, const CSize& sizeIcon, BOOL bIconAlpha)
    : m_nResID(0), m_lpszIntType(NULL), m_hIcon(hIcon), m_sizeIcon(sizeIcon),
      m_bIconAlpha(bIconAlpha), m_hBitmap(NULL), m_bIgnoreAlpha(FALSE), m_dColorEffect(1.0),
      m_bMapTo3DColors(FALSE)
{
}

// The members get empty values first because the assignment starts by testing what this image
// already holds.
CZaraImage::CZaraImage(const CZaraImage& src)
    : m_nResID(0), m_lpszIntType(NULL), m_hIcon(NULL), m_bIconAlpha(FALSE), m_hBitmap(NULL),
      m_bIgnoreAlpha(FALSE), m_dColorEffect(1.0), m_bMapTo3DColors(FALSE)
{
    *this = src;
}

CZaraImage::~CZaraImage()
{
    // This must happen here: once the base destructor runs, the override is no longer reachable
    // and Destroy is pure there.
    Destroy(TRUE);
}

void CZaraImage::SetResourceType(LPCWSTR lpszType)
{
    // A text type is copied: the caller's text (a parsed tag, say) may not
    // outlive the image.
    if (lpszType != NULL && IS_INTRESOURCE(lpszType)) {
        m_lpszIntType = lpszType;
        m_strType.Empty();
    } else {
        m_lpszIntType = NULL;
        m_strType = lpszType != NULL ? lpszType : L"";
    }
}

LPCWSTR CZaraImage::FindResourceType(HINSTANCE hInst) const
{
    LPCWSTR lpszType = GetResourceType();
    if (lpszType != NULL)
        return lpszType;
    // The order decides when one id exists under several types: an SVG wins over a PNG, and a PNG
    // over a bitmap.
    const LPCWSTR lpszName = MAKEINTRESOURCEW(m_nResID);
    for (LPCWSTR t : {L"SVG", L"PNG", static_cast<LPCWSTR>(RT_BITMAP)})
        if (::FindResourceW(hInst, lpszName, t) != NULL)
            return t;
    return NULL;
}

LPCWSTR CZaraImage::GetResourceType() const
{
    if (m_lpszIntType != NULL)
        return m_lpszIntType;
    // The pointer stays valid only until m_strType changes or the image is destroyed.
    return m_strType.IsEmpty() ? NULL : (LPCWSTR)m_strType;
}

void CZaraImage::CopyDescription(const CZaraImage& src)
{
    if (this == &src)
        return;
    m_nResID = src.m_nResID;
    m_lpszIntType = src.m_lpszIntType;
    m_strType = src.m_strType;
    m_strPath = src.m_strPath;
    m_hIcon = src.m_hIcon;
    m_sizeIcon = src.m_sizeIcon;
    m_bIconAlpha = src.m_bIconAlpha;
    m_hBitmap = src.m_hBitmap;
    m_bIgnoreAlpha = src.m_bIgnoreAlpha;
    m_dColorEffect = src.m_dColorEffect;
    m_bMapTo3DColors = src.m_bMapTo3DColors;
    m_clrTheme = src.m_clrTheme;
    m_sizeDest = src.m_sizeDest;
}

CZaraImage& CZaraImage::operator=(const CZaraImage& src)
{
    if (this == &src)
        return *this;

    // The old native image goes while the description it was made from is still in place.
    if (m_pManager != NULL && m_pHandle != NULL)
        m_pManager->DestroyImage(*this);

    CopyDescription(src);

    if (src.m_pHandle != NULL && src.m_pManager != NULL) {
        // The source's own manager copies its native image: a native object
        // means nothing to another back end.
        src.m_pManager->CopyImage(src, *this, CZaraRect());
    } else {
        m_pHandle = NULL;
    }
    return *this;
}

bool CZaraImage::operator==(const CZaraImage& other) const
{
    // Integer types compare by value, text types as text.
    const bool bSameType = m_lpszIntType == other.m_lpszIntType && m_strType == other.m_strType;
    return m_nResID == other.m_nResID && bSameType && m_strPath == other.m_strPath &&
           m_hIcon == other.m_hIcon && m_bIconAlpha == other.m_bIconAlpha &&
           m_hBitmap == other.m_hBitmap && m_bIgnoreAlpha == other.m_bIgnoreAlpha &&
           m_dColorEffect == other.m_dColorEffect && m_clrTheme == other.m_clrTheme &&
           m_sizeDest == other.m_sizeDest;
}

void CZaraImage::Destroy(BOOL bDetach)
{
    if (m_pManager == NULL)
        return;
    if (bDetach)
        m_pManager->DetachResource(this);
    m_pManager->DestroyImage(*this);
}

BOOL CZaraImage::IsEmpty() const
{
    return m_nResID == 0 && m_hIcon == NULL && m_hBitmap == NULL && m_strPath.IsEmpty();
}

void CZaraImage::Load(UINT nResID, LPCWSTR lpszType)
{
    // FALSE leaves the image in its manager's list, since only its source changes.
    Destroy(FALSE);
    m_nResID = nResID;
    SetResourceType(lpszType);
}

void CZaraImage::SetPath(const CString& strPath)
{
    if (m_strPath == strPath)
        return;
    // Another file: the native image of the old one must not be drawn.
    Destroy(FALSE);
    m_strPath = strPath;
}

CZaraSize CZaraImage::GetSize(CZaraGraphicsManager* pManager) const
{
    if (pManager == NULL)
        pManager = m_pManager;
    if (pManager == NULL)
        return CZaraSize();
    return pManager->GetImageSize(*this);
}

void CZaraImage::SetDestSize(const CZaraSize& size)
{
    // An unchanged size keeps the native image and saves making it again.
    if (m_sizeDest == size)
        return;
    m_sizeDest = size;
    Destroy(FALSE);
}

void CZaraImage::Clear()
{
    *this = CZaraImage();
}

void CZaraImage::MakeLighter(double dRatio)
{
    // For example, 0.1 stores 1.1, while 3 would give 4 and is held at 2. Each effect setter
    // overwrites the one before it, so effects do not add up.
    m_dColorEffect = ClampImageEffect(1.0 + dRatio, 1.0, 2.0);
}

void CZaraImage::MakeDarker(double dRatio)
{
    // The ratio is stored as it is: 0.1 stays 0.1, and 1 equals no effect.
    m_dColorEffect = ClampImageEffect(dRatio, 0.0, 1.0);
}

void CZaraImage::MakePale(double dRatio)
{
    // The default 0.97 is stored as 2.97.
    m_dColorEffect = ClampImageEffect(2.0 + dRatio, 2.0, 3.0);
}

void CZaraImage::ResetEffects()
{
    m_dColorEffect = 1.0;
    m_clrTheme = CZaraColor();
}
