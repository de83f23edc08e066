#pragma once
// Drawing resource naming an image and how it is shown: a resource (id and
// type), a file, an icon or a bitmap, with a destination size, a theme
// colour and one colour effect. The managers make the native image lazily
// and apply the theme colour and effect while doing so.
//
// Colour effect: 1 none; [0, 1) darker by the value; (1, 2] lighter by the
// value minus 1; [2, 3] pale with the value minus 2.

#include "afx.h"

#include "CZaraColor.h"
#include "CZaraGraphicsResource.h"
#include "CZaraRect.h"
#include "CZaraSize.h"

class CZaraImage : public CZaraGraphicsResource {
public:
    // A resource type is kept as given when it is an integer resource
    // (MAKEINTRESOURCE), else as a copy of the text.
    CZaraImage(UINT nResID = 0, LPCWSTR lpszType = NULL);
    // The bitmap is not owned.
    CZaraImage(HBITMAP hBitmap, BOOL bIgnoreAlpha);
    // The icon is not owned.
    CZaraImage(HICON hIcon, const CSize& sizeIcon, BOOL bIconAlpha);
    CZaraImage(const CZaraImage& src);
    ~CZaraImage() override;

    // Drops the native image and copies the description; when the source has
    // a native image, its manager copies it into this one.
    CZaraImage& operator=(const CZaraImage& src);
    // Every field of the description but the icon size and the map-to-3D flag.
    bool operator==(const CZaraImage& other) const;
    bool operator!=(const CZaraImage& other) const { return !(*this == other); }

    void Destroy(BOOL bDetach = TRUE) override;
    // No resource id, icon, bitmap or path.
    virtual BOOL IsEmpty() const;

    // Drops the native image and names a resource; other sources stay.
    void Load(UINT nResID, LPCWSTR lpszType = NULL);
    void SetPath(const CString& strPath);
    // The image's pixel size from the given manager, else the recorded one;
    // (0, 0) without either.
    CZaraSize GetSize(CZaraGraphicsManager* pManager = NULL) const;
    void SetDestSize(const CZaraSize& size);
    // Becomes an empty image; the native image is freed.
    void Clear();

    // The effect and theme colour take hold when the native image is next made.
    void MakeLighter(double dRatio = 0.1);
    void MakeDarker(double dRatio = 0.1);
    void MakePale(double dRatio = 0.97);
    void ResetEffects();
    void SetThemeColor(const CZaraColor& color) { m_clrTheme = color; }
    void SetMapTo3DColors(BOOL bMap = TRUE) { m_bMapTo3DColors = bMap; }
    void SetColorEffect(double dEffect) { m_dColorEffect = dEffect; }

    UINT GetResourceID() const { return m_nResID; }
    // An integer resource or a pointer into this image's own copy of the text.
    LPCWSTR GetResourceType() const;
    // The type the image's resource is loaded as: the one it names, else
    // the first of "SVG", "PNG" and the bitmap type the module holds; NULL
    // when none is found.
    LPCWSTR FindResourceType(HINSTANCE hInst) const;
    const CString& GetPath() const { return m_strPath; }
    HICON GetIcon() const { return m_hIcon; }
    CSize GetIconSize() const { return m_sizeIcon; }
    BOOL IsIconAlpha() const { return m_bIconAlpha; }
    HBITMAP GetBitmap() const { return m_hBitmap; }
    BOOL IsIgnoreAlpha() const { return m_bIgnoreAlpha; }
    double GetColorEffect() const { return m_dColorEffect; }
    BOOL IsMapTo3DColors() const { return m_bMapTo3DColors; }
    const CZaraColor& GetThemeColor() const { return m_clrTheme; }
    const CZaraSize& GetDestSize() const { return m_sizeDest; }

    // Copies the description only; the native image is neither copied nor
    // freed. Brushes copy their texture this way and then drop its native
    // object.
    void CopyDescription(const CZaraImage& src);

private:
    void SetResourceType(LPCWSTR lpszType);

    UINT m_nResID;
    LPCWSTR m_lpszIntType;  // integer resource type, or NULL
    CString m_strType;      // text resource type, or empty
    CString m_strPath;
    HICON m_hIcon;
    CSize m_sizeIcon;
    BOOL m_bIconAlpha;
    HBITMAP m_hBitmap;
    BOOL m_bIgnoreAlpha;
    double m_dColorEffect;
    BOOL m_bMapTo3DColors;
    CZaraColor m_clrTheme;
    CZaraSize m_sizeDest;
};
