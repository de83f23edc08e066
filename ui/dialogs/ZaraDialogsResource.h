#pragma once
// Resource ids of the dialogs library.

#define IDD_ZARA_MESSAGEBOX 17302  // the library's message box
