#pragma once
// The numbers of the shop screen and its knife preview, with their units: w and h are the
// container's width and height, W and H the screen's, P the preview's own size.
#include <cstdint>

#include "engine/math/Color.h"

namespace shop_screen {

inline constexpr const char* kFont = "fonts/Dyno Bold.ttf";

// --- colours ---------------------------------------------------------------------------------
inline constexpr engine::Color3B kBackground{2, 27, 35};
inline constexpr engine::Color3B kBackButton{252, 178, 62};
inline constexpr engine::Color3B kDotInactive{0, 0, 0};
inline constexpr engine::Color3B kDotActive{15, 147, 140};
inline constexpr engine::Color3B kVideosBarFill{85, 68, 142};
inline constexpr engine::Color3B kBossesBarFill{189, 80, 59};
inline constexpr engine::Color3B kPacksBarFill{56, 73, 225};
inline constexpr engine::Color3B kTileFrameOwned{253, 178, 62};
inline constexpr engine::Color3B kTileFrameLocked{100, 100, 100};
inline constexpr engine::Color3B kTileBackgroundOwned{27, 99, 98};
inline constexpr engine::Color3B kTileBackgroundLocked{7, 10, 10};
inline constexpr engine::Color3B kSpinFrame{0, 255, 0};
inline constexpr engine::Color3B kSpinBackground{100, 100, 100};
inline constexpr engine::Color3B kVideoIconEnabled{255, 252, 60};
inline constexpr engine::Color3B kVideoIconDisabled{255, 255, 255};
inline constexpr uint8_t kOverlayOpacity = 200;

// --- layout ----------------------------------------------------------------------------------
inline constexpr float kBackTouchArea = 2.5f;
inline constexpr float kGridSide = 0.8f;                 ///< of w, the square of pages
inline constexpr float kGridBelowMiddle = 0.025f;        ///< of h, the grid's centre below H / 2
inline constexpr float kPageSpacer = 0.05f;              ///< of w, the gap before every page but the first
inline constexpr float kHeaderGap = 0.01f;               ///< of h, between the grid and the header
inline constexpr float kTitleFontSize = 0.5f;            ///< of the header's height
inline constexpr float kTitleRaise = 0.08f;              ///< of the header's height: its band sits high
inline constexpr float kPreviewGap = 0.004f;             ///< of h, between the header and the preview
inline constexpr float kPreviewHeight = 0.14f;           ///< of h
inline constexpr float kDotSize = 0.016f;                ///< of h
inline constexpr float kDotSpacing = 0.02f;              ///< of w
inline constexpr float kDotsBelowGrid = 0.035f;          ///< of h, from the grid's bottom to the dots' centre
inline constexpr float kBottomY = 0.11f;                 ///< of h, the centre of the buttons and bars
inline constexpr float kButtonHeight = 0.085f;           ///< of h
inline constexpr float kButtonPopFrom = 0.03f;           ///< of h
inline constexpr float kButtonGap = 0.03f;               ///< of w, between the two buttons
inline constexpr float kBarPopFrom = 0.3f;               ///< of the grid width
inline constexpr float kBarLabelGap = 0.065f;            ///< of the bar width, between count and title
inline constexpr float kBarFontSize = 0.4f;              ///< of the bar's height
inline constexpr float kBarFillWidth = 590.0f / 616.0f;  ///< of the bar frame: its open channel
inline constexpr float kBarLabelY = 0.47f;  ///< of the bar's height: capitals look centred in its window

// Faces of the two buttons, fractions of their image.
inline constexpr float kRandomIconX = 0.12f;
inline constexpr float kRandomIconHeight = 0.42f;
inline constexpr float kRandomTextX = 0.4f;
inline constexpr float kRandomTextSize = 0.2f;
inline constexpr float kRandomPriceCentreX = 0.77f;  ///< the apple and the price as a pair
inline constexpr float kRandomPriceGap = 0.015f;
inline constexpr float kMoneyIconHeight = 0.34f;
inline constexpr float kPriceFontSize = 0.3f;
inline constexpr float kVideoIconX = 0.22f;
inline constexpr float kVideoIconHeight = 0.34f;
inline constexpr float kVideoAmountX = 0.55f;
inline constexpr float kVideoMoneyX = 0.8f;
inline constexpr float kFaceTextY = 0.56f;  ///< the faces' raised top: text sits a little high

// --- timing ----------------------------------------------------------------------------------
inline constexpr float kPopSeconds = 0.2f;
inline constexpr float kPopRate = 2.6f;
inline constexpr float kTitleFadeSeconds = 0.1f;
inline constexpr float kHeaderTintSeconds = 0.2f;
inline constexpr float kBarFillSeconds = 0.5f;
inline constexpr float kBarFillRate = 2.2f;
inline constexpr int kPulseTag = 10;
inline constexpr float kRandomPulseScale = 1.05f;
inline constexpr float kRandomPulseSeconds = 0.15f;
inline constexpr float kVideoPulseScale = 1.025f;
inline constexpr float kVideoPulseSeconds = 0.2f;
inline constexpr float kPulseInRate = 1.5f;
inline constexpr float kPulseOutRate = 1.25f;
inline constexpr float kPulsePause = 0.35f;

// --- random unlock ---------------------------------------------------------------------------
inline constexpr float kSpinDelay = 0.4f;  ///< s from the dimming to the first step
inline constexpr float kOverlayFadeSeconds = 0.15f;
inline constexpr float kOverlayMargin = 0.01f;  ///< of H, kept undimmed around the grid
inline constexpr int kOverlayZ = 300;

}  // namespace shop_screen

namespace shop_tile {

inline constexpr float kBackground = 0.95f;   ///< of the tile
inline constexpr float kKnifeHeight = 0.85f;  ///< of the background's height
inline constexpr float kKnifeRotation = 45.0f;

}  // namespace shop_tile

namespace shop_preview {

inline constexpr const char* kFont = "fonts/Dyno Bold.ttf";

inline constexpr engine::Color3B kLockedKnife{200, 200, 200};
inline constexpr engine::Color3B kBossPending{218, 224, 236};
inline constexpr engine::Color3B kBossDefeated{33, 146, 86};
inline constexpr engine::Color3B kBossNameDefeated{218, 224, 236};
inline constexpr engine::Color3B kBossNormal{228, 70, 45};
inline constexpr engine::Color3B kBossRare{251, 227, 82};
inline constexpr engine::Color3B kBossLegendary{167, 80, 246};
inline constexpr engine::Color3B kVideoIcon{255, 252, 60};
inline constexpr engine::Color3B kLockedCount{160, 160, 160};

// Fractions of P.
inline constexpr float kCentreX = 0.5f;
inline constexpr float kCentreY = 0.55f;
inline constexpr float kKnifeWidth = 0.09f;  ///< of P.width
inline constexpr float kKnifeRotation = 40.0f;
inline constexpr float kBeamsWidth = 0.6f;    ///< of P.width
inline constexpr float kSparksWidth = 2.25f;  ///< of the knife's width
inline constexpr uint8_t kBeamsOwned = 100;
inline constexpr uint8_t kBeamsLocked = 30;
inline constexpr float kPulseOwned = 1.1f;
inline constexpr float kPulseLocked = 1.05f;
inline constexpr float kPulseSeconds = 0.65f;
inline constexpr float kPulseRate = 1.5f;
inline constexpr int kPulseTag = 112;

inline constexpr float kEdgeMargin = 0.04f;      ///< of P.width, the side controls from the edges
inline constexpr float kButtonWidth = 0.25f;     ///< of P.width
inline constexpr float kButtonY = 0.85f;         ///< of P.height
inline constexpr float kBossPanelWidth = 0.3f;   ///< of P.width
inline constexpr float kBossPanelHeight = 0.7f;  ///< of P.height
inline constexpr float kBossPanelY = 0.5f;       ///< of P.height
inline constexpr float kBossIcon = 0.3f;         ///< of the panel's side
inline constexpr float kBossIconY = 0.72f;
inline constexpr float kBossTextSize = 0.125f;
inline constexpr float kBossStatusY = 0.4f;
inline constexpr float kBossNameY = 0.2f;
inline constexpr float kBadgeHeight = 0.185f;          ///< of the panel's side, above its top
inline constexpr float kRandomControlWidth = 0.25f;    ///< of P.width
inline constexpr float kRandomControlHeight = 0.125f;  ///< of P.width
inline constexpr float kRandomControlTouchArea = 1.5f;
inline constexpr int kRandomKnivesNeeded = 20;
inline constexpr float kRandomLockedGap = 0.065f;  ///< of the frame's width
inline constexpr float kToggleHeight = 0.5f;       ///< of the control's height
inline constexpr float kToggleTimeScale = 1.5f;
inline constexpr float kRandomLabelSize = 0.3f;  ///< of the control's height

// Faces of the unlock-now and video buttons, fractions of their image.
inline constexpr float kFaceTextX = 0.38f;
inline constexpr float kFaceTextSize = 0.22f;
inline constexpr float kFaceIconX = 0.2f;
inline constexpr float kFaceIconHeight = 0.36f;
inline constexpr float kFaceLeftX = 0.62f;
inline constexpr float kFaceLeftSize = 0.3f;
inline constexpr float kFaceY = 0.56f;
inline constexpr float kPriceRowY = 1.18f;  ///< the unlock-now price row above the face
inline constexpr float kPriceSize = 0.3f;

// Timing.
inline constexpr float kKnifeOutSeconds = 0.1f;
inline constexpr float kKnifeInSeconds = 0.35f;
inline constexpr float kKnifeInPeriod = 0.75f;
inline constexpr float kPopSeconds = 0.5f;
inline constexpr float kPopPeriod = 0.75f;
inline constexpr int kPopTag = 111;
inline constexpr float kRandomCycleSeconds = 0.5f;
inline constexpr const char* kRandomCycleKey = "update_random_knife";

}  // namespace shop_preview
