#include "CZaraPrintPreviewView.h"

IMPLEMENT_DYNCREATE(CZaraPrintPreviewView, CPreviewView)

CZaraPrintPreviewView::CZaraPrintPreviewView()
{
    m_nCurrentPage = 1;
}
