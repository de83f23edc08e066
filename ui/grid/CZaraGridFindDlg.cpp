/*
 * On destruction, clears the grid's pointer to this dialog unless it already names another.
 */
#include "CZaraGridFindDlg.h"

#include "CZaraGridCtrl.h"

IMPLEMENT_DYNAMIC(CZaraGridFindDlg, CFindReplaceDialog)

CZaraGridFindDlg::~CZaraGridFindDlg()
{
    if (m_pGrid != nullptr && m_pGrid->m_pFindDlg == this)
        m_pGrid->m_pFindDlg = nullptr;
}
