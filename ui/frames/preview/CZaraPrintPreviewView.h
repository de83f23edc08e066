#pragma once
// The library's print preview view: MFC's preview view with the library's
// scroll bars and toolbar. The printing machinery creates it by its class
// record; the frames recognise it while preview is on.

#include "CZaraInternalScrollBarWrapper.h"
#include "CZaraPrintPreviewToolBar.h"

#include <afxext.h>

class CZaraPrintPreviewView : public TZaraInternalScrollBarWrapperWnd<CPreviewView> {
    DECLARE_DYNCREATE(CZaraPrintPreviewView)
public:
    CZaraPrintPreviewView();

    CZaraPrintPreviewToolBar m_wndToolBar;
};
