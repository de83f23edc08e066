#pragma once
// One enumerated font as the font lists show it: face, script, character
// set, pitch and family, the type bits (raster 1, device 2, TrueType 4)
// and the outline kind (0x10000 PostScript OpenType, 0x20000 TrueType
// OpenType, 0x40000 Type 1).

#include <afxwin.h>

class CZaraFontDesc : public CObject {
    DECLARE_DYNAMIC(CZaraFontDesc)
public:
    enum { PsOpenType = 0x10000, TtOpenType = 0x20000, Type1 = 0x40000 };

    CZaraFontDesc(LPCTSTR lpszName, LPCTSTR lpszScript, BYTE nCharSet, BYTE nPitchAndFamily, int nType,
                  int nFlags);
    CZaraFontDesc(const CZaraFontDesc& src);
    CZaraFontDesc& operator=(const CZaraFontDesc&) = delete;
    ~CZaraFontDesc() override {}

    // The name, followed by " (script)" when there is a script.
    CString GetFullName() const;
    // The glyph of the font-type strip: 0 device, 1 TrueType, 2 PostScript
    // OpenType, 3 TrueType OpenType, 4 Type 1; -1 none.
    int GetImageIndex() const;

    CString m_strName;
    CString m_strScript;
    BYTE m_nCharSet;
    BYTE m_nPitchAndFamily;
    int m_nType;
    int m_nFlags;
};
