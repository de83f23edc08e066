/*
 * Holds the element names used in tag text in one place, so that code writing a value and code
 * reading it can use the same spelling. The strings are the format itself: changing one means that
 * text holding the former spelling no longer matches, whereas a constant's C++ name can change
 * freely. Being constexpr at namespace scope, the pointers are private to each source file that
 * includes them, so compare the characters and not the addresses.
 */
#pragma once
// Sub-element names shared by the tag text's composite values.

namespace zara {
namespace tags {

// Points, sizes and rectangles.
constexpr const wchar_t* kSize = L"SIZE";
constexpr const wchar_t* kRect = L"RECT";
constexpr const wchar_t* kOffset = L"OFFSET";
constexpr const wchar_t* kX = L"X";
constexpr const wchar_t* kY = L"Y";
constexpr const wchar_t* kWidth = L"WIDTH";
constexpr const wchar_t* kHeight = L"HEIGHT";
constexpr const wchar_t* kAngle = L"ANGLE";
constexpr const wchar_t* kLeft = L"LEFT";
constexpr const wchar_t* kRight = L"RIGHT";
constexpr const wchar_t* kTop = L"TOP";
constexpr const wchar_t* kBottom = L"BOTTOM";
// Begins with the whole of "LEFT", so names must be compared in full; a prefix test for the edge
// would accept this corner too.
constexpr const wchar_t* kLeftTop = L"LEFTTOP";
constexpr const wchar_t* kRightBottom = L"RIGHTBOTTOM";
// Colours.
constexpr const wchar_t* kA = L"A";
constexpr const wchar_t* kR = L"R";
constexpr const wchar_t* kG = L"G";
constexpr const wchar_t* kB = L"B";
constexpr const wchar_t* kTrue = L"TRUE";
constexpr const wchar_t* kFalse = L"FALSE";
// Bitmap renderers and image strips.
constexpr const wchar_t* kCorners = L"CORNERS";
constexpr const wchar_t* kSides = L"SIDES";
constexpr const wchar_t* kInterior = L"INTERIOR";
constexpr const wchar_t* kTransparent = L"TRANSPARENT";
// The string is shorter than the constant's name; searching stored text needs "PREMLTCHECK".
constexpr const wchar_t* kPreMultiplyCheck = L"PREMLTCHECK";
constexpr const wchar_t* kMapTo3D = L"MAPTO3D";
// Images.
constexpr const wchar_t* kResourceID = L"RESOURCE_ID";
constexpr const wchar_t* kResourceType = L"RESOURCE_TYPE";
constexpr const wchar_t* kPath = L"PATH";
constexpr const wchar_t* kLightRatio = L"LIGHT_RATIO";
constexpr const wchar_t* kColorTheme = L"COLOR_THEME";
// Distinct from "SIZE", which is its beginning.
constexpr const wchar_t* kSizeDest = L"SIZE_DEST";
// Brushes.
constexpr const wchar_t* kTexture = L"TEXTURE";
constexpr const wchar_t* kWatermark = L"WATERMARK";
constexpr const wchar_t* kColorBackground = L"COLOR_BACKGROUND";
constexpr const wchar_t* kColorFill = L"COLOR_FILL";
// One word after the underscore: "COLOR_FILLGRADIENT", not "COLOR_FILL_GRADIENT". "COLOR_FILL" is
// a prefix of it.
constexpr const wchar_t* kColorFillGradient = L"COLOR_FILLGRADIENT";
constexpr const wchar_t* kColorText = L"COLOR_TEXT";
constexpr const wchar_t* kColorBorder = L"COLOR_BORDER";
constexpr const wchar_t* kGradientAngle = L"GRADIENT_ANGLE";
constexpr const wchar_t* kType = L"TYPE";
constexpr const wchar_t* kColors = L"COLORS";
// Differs from "COLORS" above by the last letter only, so the two are easily swapped without any
// compile error.
constexpr const wchar_t* kColor = L"COLOR";
constexpr const wchar_t* kOpacity = L"OPACITY";
// Text formats.
constexpr const wchar_t* kFamily = L"FAMILY";
constexpr const wchar_t* kStyle = L"STYLE";
constexpr const wchar_t* kLocale = L"LOCALE";
constexpr const wchar_t* kAlignHorz = L"ALIGN_HORZ";
constexpr const wchar_t* kAlignVert = L"ALIGN_VERT";
constexpr const wchar_t* kWordWrap = L"WORD_WRAP";
constexpr const wchar_t* kClipping = L"CLIPPING";
constexpr const wchar_t* kUnderline = L"UNDERLINE";
constexpr const wchar_t* kStrikethrough = L"STRIKETHROUGH";
constexpr const wchar_t* kWeight = L"WEIGHT";
// Stroke styles.
constexpr const wchar_t* kStartCap = L"STARTCAP";
constexpr const wchar_t* kEndCap = L"ENDCAP";
// The stroke names are written without underscores, unlike "GRADIENT_ANGLE" or "WORD_WRAP".
constexpr const wchar_t* kDashCap = L"DASHCAP";
constexpr const wchar_t* kLineJoin = L"LINEJOIN";
constexpr const wchar_t* kMiterLimit = L"MITERLIMIT";
constexpr const wchar_t* kDashStyle = L"DASHSTYLE";
constexpr const wchar_t* kDashOffset = L"DASHOFFSET";
// Tooltips ("BALLON" is the stored spelling).
constexpr const wchar_t* kBalloon = L"BALLON";
constexpr const wchar_t* kDrawIcon = L"DRAW_ICON";
constexpr const wchar_t* kDrawDescription = L"DRAW_DESCRIPTION";
constexpr const wchar_t* kDrawSeparator = L"DRAW_SEPARATOR";
// Shortened to "DESC" here, though "DRAW_DESCRIPTION" spells the word out.
constexpr const wchar_t* kMaxDescWidth = L"MAX_DESC_WIDTH";
constexpr const wchar_t* kRoundedCorners = L"ROUNDED_CORNERS";
constexpr const wchar_t* kBoldLabel = L"BOLD_LABEL";
// Grid colours.
constexpr const wchar_t* kEvenColors = L"EVEN_COLORS";
constexpr const wchar_t* kOddColors = L"ODD_COLORS";
constexpr const wchar_t* kGroupColors = L"GROUP_COLORS";
// The "SEL" part stands in the middle for groups and headers, but in front in plain "SEL_COLORS".
constexpr const wchar_t* kGroupSelColors = L"GROUP_SEL_COLORS";
constexpr const wchar_t* kSelColors = L"SEL_COLORS";
constexpr const wchar_t* kHeaderColors = L"HEADER_COLORS";
constexpr const wchar_t* kHeaderSelColors = L"HEADER_SEL_COLORS";
constexpr const wchar_t* kOffsetColors = L"OFFSET_COLORS";
constexpr const wchar_t* kColorHeader = L"COLOR_HEADER";
constexpr const wchar_t* kColorHLine = L"COLOR_H_LINE";
constexpr const wchar_t* kColorVLine = L"COLOR_V_LINE";
constexpr const wchar_t* kColorPreviewText = L"COLOR_PREVIEW_TEXT";

}  // namespace tags
}  // namespace zara
