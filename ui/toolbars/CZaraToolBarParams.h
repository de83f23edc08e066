#pragma once
// The bitmap resources of a toolbar's image lists; 0 means none.

#include <windows.h>

class CZaraToolBarParams {
public:
    UINT m_uiColdResID = 0;
    UINT m_uiHotResID = 0;  // the normal images
    UINT m_uiDisabledResID = 0;
    UINT m_uiLargeColdResID = 0;
    UINT m_uiLargeHotResID = 0;
    UINT m_uiLargeDisabledResID = 0;
    UINT m_uiMenuResID = 0;
    UINT m_uiMenuDisabledResID = 0;
};
