/*
 * Gives the element names of visual-info text as wide string constants, so that all code using a
 * name shares one spelling with the stored text. A constexpr pointer at namespace scope has
 * internal linkage, so many source files can include the header without clashing definitions. For
 * the same reason the address of a name may differ from one source file to another: compare
 * characters, not pointers. The texts belong to the stored format. Changing one means that text
 * already stored under the old name no longer matches, while renaming the constant on the left
 * changes nothing that is stored.
 */
#pragma once
// Element names of the visual-info text (the value syntax is the tag
// manager's).

namespace zara {
namespace vitags {

constexpr const wchar_t* kElementName = L"ELEMENT_NAME";
// The document frame.
constexpr const wchar_t* kDaroContainer = L"DARO_CONTAINER";
// The text is the same as that of kHeader further down. The name alone therefore cannot tell the
// two uses apart, only its place in the document can, and a lookup table built from all these
// constants would meet HEADER twice.
constexpr const wchar_t* kDocHeader = L"HEADER";
constexpr const wchar_t* kVersion = L"VERSION";
constexpr const wchar_t* kContainer = L"CONTAINER";
constexpr const wchar_t* kName = L"NAME";
// VALUE is also a part of longer names such as DATA_VALUE, START_VALUE and VALUE_BRUSH, so a name
// has to be compared whole and not searched for as a substring.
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
// Stored without an underscore between the words. The texts do not follow one rule for separators,
// so a new use should take the constant and not rebuild the text from its name.
constexpr const wchar_t* kMapTo3D = L"MAPTO3D";
constexpr const wchar_t* kLightRatio = L"LIGHT_RATIO";
constexpr const wchar_t* kColorTheme = L"COLOR_THEME";
constexpr const wchar_t* kSizeDest = L"SIZE_DEST";
// Elements.
constexpr const wchar_t* kID = L"ID";
constexpr const wchar_t* kRect = L"RECT";
constexpr const wchar_t* kVisible = L"VISIBLE";
// One letter longer than kEnable (ENABLE) below. The compiler accepts either constant in either
// place, so a mix-up shows only as an element that does not match.
constexpr const wchar_t* kEnabled = L"ENABLED";
constexpr const wchar_t* kAutoDestroy = L"AUTO_DESTROY";
// Containers and scroll bars.
constexpr const wchar_t* kDynamicObjectsOnTop = L"DYNAMIC_OBJECTS_ON_TOP";
constexpr const wchar_t* kFillBrush = L"FILL_BRUSH";
constexpr const wchar_t* kFillOutline = L"FILL_OUTLINE";
constexpr const wchar_t* kNormalBrush = L"NORMAL_BRUSH";
constexpr const wchar_t* kPressedBrush = L"PRESSED_BRUSH";
// One word in the stored text, although the constant is written as two.
constexpr const wchar_t* kScrollBars = L"SCROLLBARS";
// The plural and the singular are separate names, as with NODES and NODE or TILES and TILE. They
// differ by one final letter, so check which of the two a call needs.
constexpr const wchar_t* kElements = L"ELEMENTS";
// ELEMENT is the beginning of both ELEMENTS and ELEMENT_NAME. A comparison that stops at the
// length of the shorter text would take either of them for this one.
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
// A C++ identifier cannot begin with a digit, but the stored text does; the k prefix makes the
// constant possible.
constexpr const wchar_t* k3DEffect = L"3D_EFFECT";

// Gauge parts.
constexpr const wchar_t* kStart = L"START";
constexpr const wchar_t* kFinish = L"FINISH";
constexpr const wchar_t* kStep = L"STEP";
constexpr const wchar_t* kOffsetFrame = L"OFFSET_FRAME";
constexpr const wchar_t* kLabelFormat = L"LABEL_FORMAT";
constexpr const wchar_t* kMajorTickMarkStep = L"MAJOR_TICKMARK_STEP";
constexpr const wchar_t* kMinorTickMarkSize = L"MINOR_TICKMARK_SIZE";
constexpr const wchar_t* kMajorTickMarkSize = L"MAJOR_TICKMARK_SIZE";
constexpr const wchar_t* kMinorTickMarkStyle = L"MINOR_TICKMARK_STYLE";
constexpr const wchar_t* kMajorTickMarkStyle = L"MAJOR_TICKMARK_STYLE";
constexpr const wchar_t* kMinorTickMarkPosition = L"MINOR_TICKMARK_POSITION";
constexpr const wchar_t* kTextBrush = L"TEXT_BRUSH";
constexpr const wchar_t* kTickMarkMinorBrush = L"TICKMARK_MINOR_BRUSH";
// Outlines are spelled in two ways: with a final BRUSH here and in the major counterpart, without
// it in FILL_OUTLINE, TICKMARK_OUTLINE and BACK_OUTLINE. The ending is part of the stored text and
// has to be kept as it is.
constexpr const wchar_t* kTickMarkMinorOutlineBrush = L"TICKMARK_MINOR_OUTLINE_BRUSH";
constexpr const wchar_t* kTickMarkMajorBrush = L"TICKMARK_MAJOR_BRUSH";
constexpr const wchar_t* kTickMarkMajorOutlineBrush = L"TICKMARK_MAJOR_OUTLINE_BRUSH";
constexpr const wchar_t* kScaleID = L"SCALE_ID";
constexpr const wchar_t* kStartValue = L"START_VALUE";
constexpr const wchar_t* kFinishValue = L"FINISH_VALUE";
constexpr const wchar_t* kStartWidth = L"START_WIDTH";
constexpr const wchar_t* kFinishWidth = L"FINISH_WIDTH";
// A name of its own beside the MINOR and MAJOR tick mark brushes above; neither of those texts
// matches it.
constexpr const wchar_t* kTickMarkBrush = L"TICKMARK_BRUSH";
constexpr const wchar_t* kTickMarkOutline = L"TICKMARK_OUTLINE";
constexpr const wchar_t* kLevelValue = L"LEVEL_VALUE";
constexpr const wchar_t* kWidth = L"WIDTH";
constexpr const wchar_t* kValueBrush = L"VALUE_BRUSH";
constexpr const wchar_t* kFrameSize = L"FRAME_SIZE";
constexpr const wchar_t* kPos = L"POS";
constexpr const wchar_t* kOffset = L"OFFSET";
constexpr const wchar_t* kInteractive = L"INTERACTIVE";
constexpr const wchar_t* kToolTip = L"TOOLTIP";
constexpr const wchar_t* kDescription = L"DESCRIPTION";
constexpr const wchar_t* kBackBrush = L"BACK_BRUSH";
constexpr const wchar_t* kBackOutline = L"BACK_OUTLINE";
constexpr const wchar_t* kOpacity = L"OPACITY";
constexpr const wchar_t* kDrawFlags = L"DRAW_FLAGS";

// Diagram parts and hosted controls.
constexpr const wchar_t* kConnector = L"CONNECTOR";
constexpr const wchar_t* kObjectID = L"OBJECT_ID";
constexpr const wchar_t* kConnectionID = L"CONNECTION_ID";
constexpr const wchar_t* kPoint = L"POINT";
constexpr const wchar_t* kArrowType = L"ARROW_TYPE";
constexpr const wchar_t* kLength = L"LENGTH";
constexpr const wchar_t* kTextValue = L"TEXT_VALUE";
// No underscore here, whereas LABEL_FORMAT above has one.
constexpr const wchar_t* kTextFormat = L"TEXTFORMAT";
constexpr const wchar_t* kItemID = L"ITEM_ID";
constexpr const wchar_t* kDataObjects = L"DATA_OBJECTS";
constexpr const wchar_t* kDataObject = L"DATA_OBJECT";
constexpr const wchar_t* kShadowBrush = L"SHADOW_BRUSH";
constexpr const wchar_t* kThickness = L"THICKNESS";
// Stored as one word, unlike MINOR_TICKMARK_STYLE and its major counterpart, which separate STYLE.
constexpr const wchar_t* kStrokeStyle = L"STROKESTYLE";
constexpr const wchar_t* kCustomName = L"CUSTOM_NAME";
constexpr const wchar_t* kCustomProps = L"CUSTOM_PROPS";
constexpr const wchar_t* kAnchors = L"ANCHORS";
constexpr const wchar_t* kAnchor = L"ANCHOR";
constexpr const wchar_t* kCurveType = L"CURVE_TYPE";
constexpr const wchar_t* kStartArrow = L"START_ARROW";
constexpr const wchar_t* kFinishArrow = L"FINISH_ARROW";
// Not the same name as kRtcName (RTC_NAME) below; text stored under one is not found under the
// other.
constexpr const wchar_t* kRtcControlName = L"RTC_CONTROL_NAME";

// Tree maps and WinUI tiles.
constexpr const wchar_t* kLabel = L"LABEL";
constexpr const wchar_t* kMarginHorz = L"MARGIN_HORZ";
constexpr const wchar_t* kMarginVert = L"MARGIN_VERT";
constexpr const wchar_t* kNodes = L"NODES";
constexpr const wchar_t* kNode = L"NODE";
constexpr const wchar_t* kRoot = L"ROOT";
constexpr const wchar_t* kLayoutType = L"LAYOUT_TYPE";
constexpr const wchar_t* kTextName = L"TEXT_NAME";
constexpr const wchar_t* kRtcName = L"RTC_NAME";
constexpr const wchar_t* kView = L"VIEW";
// ID comes first here and in ID_CMD, but last in OBJECT_ID, ITEM_ID and SCALE_ID.
constexpr const wchar_t* kIDView = L"ID_VIEW";
constexpr const wchar_t* kTextView = L"TEXT_VIEW";
constexpr const wchar_t* kIDCmd = L"ID_CMD";
constexpr const wchar_t* kTextDescription = L"TEXT_DESCRIPTION";
constexpr const wchar_t* kImage = L"IMAGE";
constexpr const wchar_t* kGroup = L"GROUP";
constexpr const wchar_t* kClickable = L"CLICKABLE";
constexpr const wchar_t* kTextHeader = L"TEXT_HEADER";
constexpr const wchar_t* kText = L"TEXT";
constexpr const wchar_t* kBadgeNumber = L"BADGE_NUMBER";
constexpr const wchar_t* kBadgeGlyph = L"BADGE_GLYPH";
constexpr const wchar_t* kBadgeCustomNumber = L"BADGE_CUSTOM_NUMBER";
constexpr const wchar_t* kImageStretch = L"IMAGE_STRETCH";
constexpr const wchar_t* kImportance = L"IMPORTANCE";
constexpr const wchar_t* kTileType = L"TYLE_TYPE";  // the stored spelling
constexpr const wchar_t* kBorderWidth = L"BORDER_WIDTH";
constexpr const wchar_t* kHorizontalLayout = L"HORIZONTAL_LAYOUT";
constexpr const wchar_t* kRoundedShapes = L"ROUNDED_SHAPES";
constexpr const wchar_t* kSquareWidth = L"SQUARE_WIDTH";
constexpr const wchar_t* kSquareHeight = L"SQUARE_HEIGHT";
constexpr const wchar_t* kCaption = L"CAPTION";
constexpr const wchar_t* kCaptionHeight = L"CAPTION_HEIGHT";
constexpr const wchar_t* kCaptionBrush = L"CAPTION_BRUSH";
// The stored text is in capitals throughout; the mixed case is in the constant's name only, which
// matters to a case-sensitive comparison.
constexpr const wchar_t* kTilesDnD = L"TILES_DND";
constexpr const wchar_t* kBadgeCustomImage = L"BADGE_CUSTOM_IMAGE";
constexpr const wchar_t* kCaptionButtons = L"CAPTION_BUTTONS";
constexpr const wchar_t* kCaptionButton = L"CAPTION_BUTTON";
constexpr const wchar_t* kGroupCaptions = L"GROUP_CAPTIONS";
constexpr const wchar_t* kGroupCaption = L"GROUP_CAPTION";
constexpr const wchar_t* kTiles = L"TILES";
constexpr const wchar_t* kTile = L"TILE";

// Diagram kinds and hosted controls.
constexpr const wchar_t* kOffsetShelf = L"OFFSET_SHELF";
constexpr const wchar_t* kOrientation = L"ORIENTATION";
constexpr const wchar_t* kResizeHandle = L"RESIZE_HANDLE";
constexpr const wchar_t* kShapeType = L"SHAPE_TYPE";
constexpr const wchar_t* kDataCaption = L"DATA_CAPTION";
constexpr const wchar_t* kAspectRatio = L"ASPECT_RATIO";
constexpr const wchar_t* kAlignHorz = L"ALIGN_HORZ";
constexpr const wchar_t* kAlignVert = L"ALIGN_VERT";
constexpr const wchar_t* kBackgroundColor = L"BACKGROUND_COLOR";
constexpr const wchar_t* kTextColor = L"TEXT_COLOR";
constexpr const wchar_t* kHighlightedColor = L"HIGHLIGHTED_COLOR";
// TEXT and HIGHLIGHTED are joined here, while the brush of the tag clouds below is
// TEXT_HIGHLIGHTED_BRUSH. Replacing COLOR by BRUSH in one text therefore does not give the other.
constexpr const wchar_t* kTextHighlightedColor = L"TEXTHIGHLIGHTED_COLOR";
constexpr const wchar_t* kPromptColor = L"PROMPT_COLOR";
constexpr const wchar_t* kBorderFocusedColor = L"BORDERFOCUSED_COLOR";
constexpr const wchar_t* kHeaderColor = L"HEADER_COLOR";
// Joined like VERTLINE_COLOR and TEXTPREVIEW_COLOR below: the underscore stands only before COLOR.
constexpr const wchar_t* kHorzLineColor = L"HORZLINE_COLOR";
constexpr const wchar_t* kVertLineColor = L"VERTLINE_COLOR";
constexpr const wchar_t* kTextPreviewColor = L"TEXTPREVIEW_COLOR";
constexpr const wchar_t* kGradientColor = L"GRADIENT_COLOR";
constexpr const wchar_t* kGradientAngle = L"GRADIENT_ANGLE";
// Holds the same text as kDocHeader, so a change to the spelling of one has to be weighed for the
// other as well.
constexpr const wchar_t* kHeader = L"HEADER";
constexpr const wchar_t* kSelectAllMarker = L"SELECT_ALL_MARKER";
constexpr const wchar_t* kDragItems = L"DRAG_ITEMS";
constexpr const wchar_t* kFlags = L"FLAGS";

// Tag clouds.
constexpr const wchar_t* kTextHighlightedBrush = L"TEXT_HIGHLIGHTED_BRUSH";
constexpr const wchar_t* kSortOrder = L"SORT_ORDER";
constexpr const wchar_t* kSortDescending = L"SORT_DESCENDING";
constexpr const wchar_t* kMaxWeight = L"MAX_WEIGHT";
constexpr const wchar_t* kFontSizeStep = L"FONT_SIZE_STEP";

}  // namespace vitags
}  // namespace zara
