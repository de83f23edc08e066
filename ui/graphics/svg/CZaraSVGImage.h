#pragma once
// One SVG picture as the library uses it: loaded from memory or an "SVG"
// resource, rendered into bitmaps and icons of any size, drawn through a
// cached bitmap, and re-coloured.

#include "CZaraSVG.h"
#include "CZaraToolBarImages.h"

class CZaraXmlDocument;

class CZaraSVGImage {
public:
    CZaraSVGImage();
    CZaraSVGImage(const CZaraSVGImage& src);
    virtual ~CZaraSVGImage();

    BOOL LoadFromBuffer(const BYTE* pBytes, UINT nLength);
    BOOL LoadFromResource(LPCTSTR lpszName, HINSTANCE hinst = NULL);
    BOOL LoadFromResourceId(UINT nID, HINSTANCE hinst = NULL);
    // Reads one "svg" element of a loaded XML document.
    BOOL ReadDocument(const CZaraXmlElement& element);
    void Clear();

    HBITMAP ExportToBitmap(CSize size, COLORREF clrBackground = (COLORREF)-1);
    HBITMAP ExportToBitmapScaled(double dblScale, COLORREF clrBackground = (COLORREF)-1);
    HICON ExportToIcon(CSize size);
    void Draw(CDC* pDC, CRect rect, BOOL bDisabled = FALSE, BYTE alpha = 255, BOOL bKeepCache = TRUE);

    void SetColorTheme(COLORREF clrBase, COLORREF clrTheme, BOOL bKeepLightness = FALSE);
    void MakeGray(double dblRatio = 1.0);
    void MakeLighter(double dblRatio = 0.1);
    void MakeDarker(double dblRatio = 0.1);
    void MakeBlackWhite();
    void Mirror();

    CSize GetSize() const;
    const CStringArray& GetErrors() const { return m_Document.m_arErrors; }
    CZaraSVG& GetDocument() { return m_Document; }
    // How many times the picture was rendered (exports and draws).
    int GetRenderCount() const { return m_nRenderCount; }

    // The XML options every SVG load uses.
    static BOOL LoadXml(CZaraXmlDocument& doc, const BYTE* pBytes, UINT nLength);
    // The line a failed LoadXml leaves in the message list.
    static CString LoadFailure(const CZaraXmlDocument& doc);

    BOOL m_bResetErrors;
    CZaraGraphicsManager* m_pGraphicsManager;  // not owned; null: each render makes its own

protected:
    HBITMAP Render(CSize size, CPoint ptOffset, double dblScale, COLORREF clrBackground);
    void ClearCache();

    CZaraSVG m_Document;
    CZaraToolBarImages m_ImagesCache;
    BOOL m_bMonochrome;
    int m_nRenderCount;

private:
    CZaraSVGImage& operator=(const CZaraSVGImage&) = delete;
};
