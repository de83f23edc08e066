#pragma once
// A control bar whose contents come from a dialog template (print preview's
// button bar, for one). The template is shown as a child whatever style it
// was written with.

#include "CControlBar.h"

class CDialogBar : public CControlBar {
    DECLARE_DYNAMIC(CDialogBar)
public:
    CDialogBar();

    // nStyle: CBRS_* alignment bits; nID: the bar's control id.
    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID);
    BOOL Create(CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID);
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // The controls are enabled as the frame's command routing says.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    // The template's size; its height (or width) is what the bar asks for.
    // A bar that hosts a window of its own (the print preview's toolbar)
    // sets it to that window's size.
    CSize m_sizeDefault;

protected:
    // The controls' commands go to the frame, like menu commands.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
