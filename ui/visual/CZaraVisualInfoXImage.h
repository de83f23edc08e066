#pragma once
// An image taken from a resource or a file, with its load options.

#include "CZaraColor.h"
#include "CZaraSize.h"
#include "CZaraVisualInfo.h"

class CZaraVisualInfo::XImage {
public:
    XImage();
    virtual ~XImage() {}

    XImage(const XImage&) = delete;
    XImage& operator=(const XImage&) = delete;

    virtual BOOL ReadFromTag(const CString& strTag);
    virtual void WriteToTag(CString& strTag) const;

    CZaraBaseInfo::XID m_ID;
    CString m_strType;
    CString m_strPath;
    CSize m_sizeIcon;
    BOOL m_bAlphaIcon;
    BOOL m_bIgnoreAlphaBitmap;
    BOOL m_bMapTo3D;
    double m_dblLightRatio;
    CZaraColor m_clrTheme;
    CZaraSize m_sizeDest;
};
