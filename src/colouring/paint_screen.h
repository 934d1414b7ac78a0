// The screen "PaintGamePage": its node tree, templates and controls around PaintController.
#pragma once

#include "colouring/paint_layout.h"

namespace engine {
class Engine;
}

namespace Pelanor {

// Draw orders of the page: fills and strokes take theirs from PaintController::currentOrder
// (10, 11, …) and stay below the outline layer, the line art and the stickers. The hit area that
// feeds the controller lies above the picture and below the controls; with the sticker layer it
// lies below that layer, which takes touches first and passes the ones that miss every sticker on.
constexpr int kPaintBackgroundOrder = 1;
constexpr int kPaintHistoryOrder = 2;  // the cached layer of fills and strokes, on the paper
constexpr int kPaintOutlineOrder = 1'000'000;
constexpr int kPaintLineArtOrder = 1'000'001;
constexpr int kPaintInputOrder = 1'000'002;
constexpr int kPaintStickersOrder = 1'000'003;
constexpr int kPaintControlsOrder = 3'000'000;
constexpr int kPaintLoadingOrder = 4'000'000;
constexpr int kPaintPopupOrder = 5'000'000;

void buildPaintGamePage(engine::Engine& engine);

}  // namespace Pelanor
