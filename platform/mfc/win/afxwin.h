#pragma once
// Windows, messages, application and threads, dialogs, controls and GDI of
// the layer in place of MFC.

#include "afx.h"
#include "AfxMessages.h"
#include "CCmdTarget.h"
#include "CCmdUI.h"
#include "CWnd.h"
#include "CWinThread.h"
#include "CWinApp.h"
#include "CDataExchange.h"
#include "AfxDDX.h"
#include "CDialog.h"
#include "CSyncObject.h"
#include "CCriticalSection.h"

// GDI wrappers.
#include "CGdiObject.h"
#include "CPen.h"
#include "CBrush.h"
#include "CFont.h"
#include "CBitmap.h"
#include "CPalette.h"
#include "CRgn.h"
#include "CDC.h"
#include "CPaintDC.h"
#include "CClientDC.h"
#include "CWindowDC.h"

// Controls and menus.
#include "CMenu.h"
#include "CButton.h"
#include "CStatic.h"
#include "CEdit.h"
#include "CComboBox.h"
#include "CListBox.h"
#include "CScrollBar.h"

// Message maps need every class named in a handler signature.
#include "AfxMsgMap.h"
