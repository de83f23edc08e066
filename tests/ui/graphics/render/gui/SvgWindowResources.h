#pragma once
#define IDR_GUI_ROW 2001      // three 16 x 16 pictures: red, green, blue
#define IDR_GUI_PICTURE 2002  // 32 x 32, an orange rounded square
