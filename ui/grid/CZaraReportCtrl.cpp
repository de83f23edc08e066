#include "CZaraReportCtrl.h"

#include "AfxMsgMap.h"

IMPLEMENT_DYNAMIC(CZaraReportCtrl, CZaraGridCtrl)

BEGIN_MESSAGE_MAP(CZaraReportCtrl, CZaraGridCtrl)
END_MESSAGE_MAP()

CZaraReportCtrl::CZaraReportCtrl() : m_bPreviewEnabled(FALSE), m_nPreviewLines(3)
{
    m_bReportOption = TRUE;
    m_bWholeRowSel = TRUE;
    m_bFocusRect = TRUE;
    m_bItemBorders = FALSE;
    m_bGridLines = FALSE;
}

CZaraReportCtrl::~CZaraReportCtrl() {}

CZaraGridRow* CZaraReportCtrl::CreateEmptyRow() { return new CZaraReportRow(); }
