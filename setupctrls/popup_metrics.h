#pragma once
// The measures of a highlight's popup and of the radio panel it hosts, in
// pixels: the popup's builder, its layout and the panel's defaults share them.

constexpr int PopupMinWidth = 194;     // outer; the narrowest a popup may be, and a new panel's width
constexpr int PopupMinHeight = 122;    // outer; the lowest a popup may be
constexpr int PopupPlainHeight = 141;  // outer height of a popup without a panel
constexpr int PopupMemoHeight = 58;    // the description's height unless the panel sets its own
constexpr int PopupBelowPanel = 32;    // client height over panel, memo and status bar: a pixel, the gap, the buttons
constexpr int PopupStatusHeight = 19;  // the status bar along the bottom
constexpr int PopupButtonWidth = 58;   // Previous, Next and Done
constexpr int PopupButtonHeight = 25;  // the buttons stand right on the status bar
constexpr int PopupMargin = 6;         // the sides to the memo and the outer buttons; the memo to the buttons
constexpr int PopupBelowBoard = 38;    // the board's bottom edge to a popup without a panel
constexpr int RadioPanelDefaultHeight = 100;  // a new panel's height, until its definition sets one
