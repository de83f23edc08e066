#pragma once
// OLE start-up of a program.

#include "afxwin.h"

// Initialises OLE for the calling thread (uninitialised at exit); FALSE
// when OLE cannot be started.
BOOL AFXAPI AfxOleInit();
void AFXAPI AfxOleTerm(BOOL bJustRevoke = FALSE);
// Lets windows host ActiveX controls. This layer hosts none; the call
// records the wish.
void AFXAPI AfxEnableControlContainer();
BOOL AFXAPI AfxOleControlContainerEnabled();
// Loads the first rich edit library (RICHED32).
BOOL AFXAPI AfxInitRichEdit();
