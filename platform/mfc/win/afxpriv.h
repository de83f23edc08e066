#pragma once
// Framework internals used by frames, bars and the UI library: private
// messages, dialog templates, the recent-file list.
#include "afxwin.h"
#include "AfxMessages.h"
#include "CDialogTemplate.h"
#include "CRecentFileList.h"
