#pragma once
// An ordered set of SVG pictures from one resource, file or buffer; owns
// them. An entry may be null (a list entry that could not be loaded).

#include "afxtempl.h"

#include "CZaraSVGImage.h"

class CZaraSVGImageList : public CArray<CZaraSVGImage*, CZaraSVGImage*> {
public:
    explicit CZaraSVGImageList(UINT nID = 0, HINSTANCE hinst = NULL);
    ~CZaraSVGImageList() override;

    void RemoveAll();
    BOOL LoadFromResourceId(UINT nID, HINSTANCE hinst = NULL);
    // An "SVG" resource, else an "SVGLIST" resource of names.
    BOOL Load(LPCTSTR lpszName, HINSTANCE hinst = NULL);
    BOOL LoadFromFile(LPCTSTR lpszPath);
    // Nested "svg" elements are pictures in rows, top to bottom and left to
    // right; a document without them is one picture.
    BOOL LoadFromBuffer(const BYTE* pBytes, UINT nLength);
    BOOL AddFromResource(const CString& strEntry, HINSTANCE hinst);
    HBITMAP ExportToBitmapStrip(double dblScale, COLORREF clrBackground = (COLORREF)-1);

    // Why the last load failed; empty when it did not.
    CStringArray m_arErrors;
};
