#pragma once
// A memory DC compatible with the screen holding a 32-bit DIB section of a
// given size; icons are rendered into it to read their pixels.

#include "afxwin.h"

class CMemoryDC {
public:
    CMemoryDC() : m_pOldBitmap(nullptr), m_size(0, 0), m_bitmap() {}
    virtual ~CMemoryDC();
    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;

    // Creates the DC when needed and (re)creates the bitmap for the size.
    virtual void SetSize(const CSize& size);
    virtual void OnBitmapCreated() {}

    CDC& GetDC() { return m_dc; }
    CBitmap& GetBitmapObject() { return m_bmp; }
    const CSize& GetSize() const { return m_size; }

    CDC m_dc;
    CBitmap m_bmp;
    CBitmap* m_pOldBitmap;
    CSize m_size;
    BITMAP m_bitmap;  // filled by users of the object
};
