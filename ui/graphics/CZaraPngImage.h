#pragma once
// A bitmap filled from PNG data and written back as PNG, through libpng.
//
// Decoded images become bottom-up DIB sections: 32 bits (B, G, R, A, alpha
// not premultiplied) when the image has an alpha channel or a transparent
// colour, else 24 bits. Saving accepts 24- and 32-bit bitmaps; 32-bit pixels
// are taken as premultiplied and written un-premultiplied. Interlaced
// images decode like plain ones; libpng's warnings go to the library's
// debug output (ZaraDebugOutput.h), never to the console.
//
// Every operation answers FALSE (or 0 bytes) on failure and leaves no
// partial bitmap attached.

#include "afxwin.h"

class CZaraPngImage : public CBitmap {
public:
    CZaraPngImage();
    ~CZaraPngImage() override;

    // Resource type "PNG"; a NULL module means the resource handle.
    BOOL LoadFromResourceId(UINT uiResID, HINSTANCE hinstRes = nullptr);
    BOOL LoadFromResource(LPCTSTR lpszResourceName, HINSTANCE hinstRes = nullptr);
    BOOL LoadFromFile(LPCTSTR lpszPath);
    BOOL LoadFromBuffer(const BYTE* lpBuffer, UINT uiSize);
    // Decodes from the file's current position; the object should hold no
    // bitmap yet.
    BOOL Load(CFile* pFile);

    BOOL SaveToFile(LPCTSTR lpszPath);
    BOOL Save(CFile* pFile);
    // Length of the PNG encoding of the attached bitmap; the caller frees
    // the buffer with free(). 0 and a null buffer on failure.
    DWORD SaveToBuffer(BYTE*& lpBuffer);

    // Resource type under which PNG resources are found.
    static LPCTSTR GetResourceType();
};
