#pragma once
// A button in the caption of a WinUI tiles object.

#include "CZaraVisualInfoXImage.h"
#include "CZaraVisualInfoXWinUIBaseElement.h"

class CZaraVisualInfo::XWinUICaptionButton : public CZaraVisualInfo::XWinUIBaseElement {
public:
    XWinUICaptionButton() : m_nCmdID(0) {}

    BOOL ReadFromTag(const CString& strTag) override;
    void WriteToTag(CString& strTag) const override;

    UINT m_nCmdID;
    XImage m_Image;
    CString m_strDescription;
};
