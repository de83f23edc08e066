/*
 * Describes one font by name, script, character set, pitch and type, and derives its display name
 * and its glyph in the font combo's strip.
 */
#include <afxwin.h>

#include "CZaraFontDesc.h"

IMPLEMENT_DYNAMIC(CZaraFontDesc, CObject)

CZaraFontDesc::CZaraFontDesc(LPCTSTR lpszName, LPCTSTR lpszScript, BYTE nCharSet, BYTE nPitchAndFamily, int nType,
                             int nFlags)
    : m_strName(lpszName),
      m_strScript(lpszScript != nullptr ? lpszScript : L""),
      m_nCharSet(nCharSet),
      m_nPitchAndFamily(nPitchAndFamily),
      m_nType(nType),
      m_nFlags(nFlags)
{
}

CZaraFontDesc::CZaraFontDesc(const CZaraFontDesc& src)
    : CObject(),
      m_strName(src.m_strName),
      m_strScript(src.m_strScript),
      m_nCharSet(src.m_nCharSet),
      m_nPitchAndFamily(src.m_nPitchAndFamily),
      m_nType(src.m_nType),
      m_nFlags(src.m_nFlags)
{
}

CString CZaraFontDesc::GetFullName() const
{
    if (m_strScript.IsEmpty())
        return m_strName;
    return m_strName + L" (" + m_strScript + L")";
}

// The order of the tests decides: the device bit wins over the rest, and the flags only refine a
// TrueType font. TrueType alone gives 1, with Type1 it gives 4, and a font that is neither device
// nor TrueType gives -1.
int CZaraFontDesc::GetImageIndex() const
{
    if (m_nType & DEVICE_FONTTYPE)
        return 0;
    if (!(m_nType & TRUETYPE_FONTTYPE))
        return -1;
    if (m_nFlags & PsOpenType)
        return 2;
    if (m_nFlags & TtOpenType)
        return 3;
    if (m_nFlags & Type1)
        return 4;
    return 1;
}
