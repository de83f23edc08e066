#pragma once
// A visual object hosting an edit box, with its text and colours; the
// object's name is the empty edit's prompt.

#include "CZaraEdit.h"
#include "CZaraWndHostVisualObject.h"

class CZaraEditVisualObject : public CZaraWndHostVisualObject {
    DECLARE_DYNCREATE(CZaraEditVisualObject)
public:
    explicit CZaraEditVisualObject(CZaraVisualContainer* pParent = NULL, CRuntimeClass* pWndClass = NULL);

    CWnd* CreateHostedWnd(const CRect& rect, UINT nID, CWnd* pParent) override;
    // A single-line edit is only as tall as its text plus 8; the object
    // keeps its full rectangle.
    void UpdateWndPos() override;

    CZaraEdit* GetEditCtrl();
    void SetText(const CString& strText);
    const CString& GetText() const { return m_strText; }
    // The edit's own colours, in the order of CZaraEdit::SetColors; these
    // take the place of the host's colours for an edit.
    void SetColors(COLORREF clrBackground, COLORREF clrText, COLORREF clrPrompt, COLORREF clrBorder,
                   COLORREF clrBorderFocused);
    const CZaraEditColors& GetEditColors() const { return m_EditColors; }

protected:
    CString m_strText;
    CZaraEditColors m_EditColors;
};
