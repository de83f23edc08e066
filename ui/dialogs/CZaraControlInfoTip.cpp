/*
 * Holds the data of one info tip and splits its text into a title and a description.
 */
#include "CZaraControlInfoTip.h"

CZaraControlInfoTip::CZaraControlInfoTip()
    : m_hwndControl(nullptr), m_nVertAlign(AlignTop), m_rect{0, 0, 0, 0}, m_nImage(0), m_nClickable(0),
      m_ptOffset{0, 0}
{
}

CZaraControlInfoTip::CZaraControlInfoTip(CWnd* pControl, LPCTSTR lpszText, int nVertAlign, int nImage,
                                         UINT nClickable, POINT ptOffset)
    : m_hwndControl(pControl != nullptr ? pControl->GetSafeHwnd() : nullptr), m_nVertAlign(nVertAlign),
      m_rect{0, 0, 0, 0}, m_nImage(nImage), m_nClickable(nClickable), m_ptOffset(ptOffset)
{
    // "Save\nWrites the file" gives the text "Save" and the description "Writes the file". Further
    // line breaks stay in the description, and without one it remains empty. Null counts as empty
    // text.
    const CString strAll = lpszText != nullptr ? lpszText : L"";
    const int nBreak = strAll.Find(L'\n');
    if (nBreak < 0) {
        m_strText = strAll;
    } else {
        m_strText = strAll.Left(nBreak);
        m_strDescription = strAll.Mid(nBreak + 1);
    }
}
