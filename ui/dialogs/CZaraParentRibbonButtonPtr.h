#pragma once
// Lets a dialog dropped down from a ribbon button talk back to the button.
// The ribbon sits above the dialogs, so it registers what the adaptor asks
// of its buttons; without a registration the adaptor does nothing.

#include "CZaraClosePopupDialogImpl.h"

class CZaraRibbonButton;

namespace zara {

struct DialogsRibbonTable {
    // Closes the button's dialog popup; with ok and a text the button takes the text.
    void (*pfnClosePopupDlg)(CZaraRibbonButton* pButton, LPCTSTR lpszText, BOOL bOK, DWORD_PTR dwUserData) = nullptr;
    // The popup went: the button forgets it and redraws.
    void (*pfnOnPopupDestroyed)(CZaraRibbonButton* pButton) = nullptr;
    // The window the button lives in (null for none).
    CWnd* (*pfnGetParentWnd)(CZaraRibbonButton* pButton) = nullptr;
    // The button's rectangle and its alternative rectangle, in that window.
    void (*pfnGetRects)(CZaraRibbonButton* pButton, CRect& rect, CRect& rectAlternative) = nullptr;
    void (*pfnGetText)(CZaraRibbonButton* pButton, CString& strText) = nullptr;
    void (*pfnSetText)(CZaraRibbonButton* pButton, LPCTSTR lpszText) = nullptr;
};

void SetDialogsRibbonTable(const DialogsRibbonTable& table);
const DialogsRibbonTable& DialogsRibbon();

}  // namespace zara

class CZaraParentRibbonButtonPtr : public CZaraClosePopupDialogImpl {
public:
    explicit CZaraParentRibbonButtonPtr(CZaraRibbonButton* pButton) : m_pButton(pButton) {}

    void ClosePopupDlg(LPCTSTR lpszText, BOOL bOK, DWORD_PTR dwUserData) override;
    void OnDestroyPopupDlg() override;
    CWnd* GetParentRect(RECT* pRect) override;
    void GetParentText(CString& strText) override;
    void SetParentText(LPCTSTR lpszText) override;

private:
    CZaraRibbonButton* m_pButton;  // not owned
};
