// The start-up program's one application object.
#include "CTolvanerApp.h"

CTolvanerApp theApp;
