/*
 * Swaps in the system wait cursor on construction and puts the replaced one back on destruction;
 * an object that is off touches no cursor.
 */
#include "CZaraGridWaitCursor.h"

#include "CZaraGridCtrl.h"

CZaraGridWaitCursor::CZaraGridWaitCursor(const CZaraGridCtrl* pGrid)
    : CZaraGridWaitCursor(pGrid != nullptr && pGrid->GetSafeHwnd() != nullptr && pGrid->IsWaitCursor())
{
}

CZaraGridWaitCursor::CZaraGridWaitCursor(BOOL bOn) : m_bOn(bOn), m_hOld(nullptr)
{
    if (m_bOn)
        m_hOld = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
}

CZaraGridWaitCursor::~CZaraGridWaitCursor()
{
    if (m_bOn)
        ::SetCursor(m_hOld);
}
