#pragma once
#include "afxwin.h"
#include "CRecentFileList.h"
