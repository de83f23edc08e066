#pragma once
// The red drop marker of a column drag: two small arrows, one above and
// one below the header, at the place where the column would go.

#include "afxwin.h"

class CZaraHeaderItemDropWnd : public CWnd {
public:
    // nHeaderHeight: the height of the column header the arrows frame.
    virtual BOOL Create(int nHeaderHeight);
    // Centres the marker on a screen point and shows it.
    void Show(CPoint ptScreen);
    void Hide();

protected:
    void PostNcDestroy() override { delete this; }
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
