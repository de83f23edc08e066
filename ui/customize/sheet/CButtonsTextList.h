#pragma once
// The Commands page's list of a category's commands: each row drawn by its
// button (image and text), and a row dragged out onto a bar or a menu.

#include "CZaraInternalScrollBarWrapper.h"

#include <afxole.h>
#include <afxwin.h>

class COleDataSource;
class CZaraToolbarButton;

class CButtonsTextList : public TZaraInternalScrollBarWrapperWnd<CListBox> {
public:
    CButtonsTextList();

    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;
    BOOL IsInternalScrollBarThemed() override;

    // Runs the OLE drag of a row (rectRow in this list's client
    // coordinates). Tests replace it.
    virtual DROPEFFECT RunDragLoop(COleDataSource* pSource, const CRect& rectRow);

    CSize GetButtonSize() const { return m_sizeButton; }
    BOOL IsDragArmed() const { return m_ptPressed != CPoint(-1, -1); }

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnNcPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    CSize m_sizeButton;
    CPoint m_ptPressed;
};
