#pragma once
// The grid's modeless Find dialog: the common find dialog that tells its
// grid when it goes.

#include "afxext.h"

class CZaraGridCtrl;

class CZaraGridFindDlg : public CFindReplaceDialog {
    DECLARE_DYNAMIC(CZaraGridFindDlg)
public:
    explicit CZaraGridFindDlg(CZaraGridCtrl* pGrid) : m_pGrid(pGrid) {}
    ~CZaraGridFindDlg() override;

    CZaraGridCtrl* m_pGrid;
};
