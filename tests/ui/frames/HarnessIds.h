#pragma once
// Resource ids of the main-frame harness (menu, accelerators, title and
// toolbar share one id, as a document template expects).

#define IDR_HARNESS 130
