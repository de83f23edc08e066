#pragma once
// Creates, destroys and fills the tooltip controls of the library's
// windows by tooltip type (a single bit, 1 to 0x2000), optionally through a
// tooltip manager that supplies per-type classes and display parameters.
// This system creates no manager; the basic-controls subsystem plugs one in
// through SetManager. UI thread only.

#include "afxwin.h"
#include "afxcmn.h"

namespace TooltipFactory {

const int TypeCount = 14;

// What a tooltip manager does for the factory.
class Manager {
public:
    virtual ~Manager() {}
    // A new control for the type index (0..13), set up with the manager's
    // parameters; FALSE when none results.
    virtual BOOL CreateToolTipObject(CToolTipCtrl*& pToolTip, int nTypeIndex) = 0;
    // Whether tooltips of the type are balloons with a title.
    virtual BOOL IsBalloon(int nTypeIndex) = 0;
    // Gives a library tooltip its description text.
    virtual void SetDescription(CToolTipCtrl* pToolTip, const CString& strDescription) = 0;
    // The windows that own tooltips.
    virtual CList<HWND, HWND>& GetOwners() = 0;
};

void SetManager(Manager* pManager);
Manager* GetManager();

// The type index of a single-bit type; -1 for anything else.
int TypeIndex(UINT nType);

BOOL Create(CToolTipCtrl*& pToolTip, CWnd* pWndParent, UINT nType);
void Destroy(CToolTipCtrl*& pToolTip);
// Sets the shown text into pTI->lpszText as a new calloc'ed copy (the
// caller frees it); a balloon of the manager shows the text as its title
// and the description as its text.
void SetText(TOOLINFO* pTI, CToolTipCtrl* pToolTip, UINT nType, const CString& strText,
             LPCTSTR lpszDescr = nullptr);
// Asks every window with tooltips to rebuild them ("ZARA_UPDATETOOLTIPS").
void UpdateTooltips();

}  // namespace TooltipFactory

extern const UINT ZARA_UPDATETOOLTIPS;
