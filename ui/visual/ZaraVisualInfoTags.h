#pragma once
// Element names of the visual-info text (the value syntax is the tag
// manager's).

namespace zara {
namespace vitags {

constexpr const wchar_t* kElementName = L"ELEMENT_NAME";
constexpr const wchar_t* kName = L"NAME";
constexpr const wchar_t* kValue = L"VALUE";
constexpr const wchar_t* kDataName = L"DATA_NAME";
constexpr const wchar_t* kDataValue = L"DATA_VALUE";
// Images.
constexpr const wchar_t* kResourceID = L"RESOURCE_ID";
constexpr const wchar_t* kResourceType = L"RESOURCE_TYPE";
constexpr const wchar_t* kPath = L"PATH";
constexpr const wchar_t* kIconSize = L"ICON_SIZE";
constexpr const wchar_t* kAlphaIcon = L"ALPHA_ICON";
constexpr const wchar_t* kIgnoreAlphaBitmap = L"IGNORE_ALPHA_BITMAP";
constexpr const wchar_t* kMapTo3D = L"MAPTO3D";
constexpr const wchar_t* kLightRatio = L"LIGHT_RATIO";
constexpr const wchar_t* kColorTheme = L"COLOR_THEME";
constexpr const wchar_t* kSizeDest = L"SIZE_DEST";
// Elements.
constexpr const wchar_t* kID = L"ID";
constexpr const wchar_t* kRect = L"RECT";
constexpr const wchar_t* kVisible = L"VISIBLE";
constexpr const wchar_t* kEnabled = L"ENABLED";
constexpr const wchar_t* kAutoDestroy = L"AUTO_DESTROY";
// Containers and scroll bars.
constexpr const wchar_t* kDynamicObjectsOnTop = L"DYNAMIC_OBJECTS_ON_TOP";
constexpr const wchar_t* kFillBrush = L"FILL_BRUSH";
constexpr const wchar_t* kFillOutline = L"FILL_OUTLINE";
constexpr const wchar_t* kNormalBrush = L"NORMAL_BRUSH";
constexpr const wchar_t* kPressedBrush = L"PRESSED_BRUSH";
constexpr const wchar_t* kScrollBars = L"SCROLLBARS";
constexpr const wchar_t* kElements = L"ELEMENTS";
constexpr const wchar_t* kElement = L"ELEMENT";
constexpr const wchar_t* kEnable = L"ENABLE";
constexpr const wchar_t* kStyle = L"STYLE";
constexpr const wchar_t* kColors = L"COLORS";
// Window scroll bars.
constexpr const wchar_t* kFaceColor = L"FACE_COLOR";
constexpr const wchar_t* kFacePressedColor = L"FACE_PRESSED_COLOR";
constexpr const wchar_t* kBorderColor = L"BORDER_COLOR";
constexpr const wchar_t* kButtonColor = L"BUTTON_COLOR";
constexpr const wchar_t* kButtonPressedColor = L"BUTTON_PRESSED_COLOR";
constexpr const wchar_t* kButtonBorderColor = L"BUTTON_BORDER_COLOR";
constexpr const wchar_t* kButtonBorderPressedColor = L"BUTTON_BORDER_PRESSED_COLOR";
constexpr const wchar_t* kHighlightEffect = L"HIGHLIGHT_EFFECT";
constexpr const wchar_t* k3DEffect = L"3D_EFFECT";

}  // namespace vitags
}  // namespace zara
