// Small pieces every drawing screen's strokes are made of: a stroke cloned from its template, the
// path's smoothed points handed to it, and a colour drawn at random from the shared palette.
#pragma once

#include <string>

#include "colouring/path.h"
#include "platform/core/math.h"

namespace engine {
class Engine;
class Node;
class Random;
class StrokeRenderer;
}  // namespace engine

namespace Pelanor {

// A clone of the template's node under `parent` (the template's own parent when null), with its
// own copy of the template's material; nullptr when the template has no node or no parent.
engine::StrokeRenderer* cloneStroke(engine::Engine& engine, const engine::StrokeRenderer& templ,
                                    engine::Node* parent = nullptr);

// The stroke shows the path's smoothed points (count and positions).
void showPath(engine::StrokeRenderer& stroke, const Path& path);

// One point as the stroke's only position (z = 0).
void startAt(engine::StrokeRenderer& stroke, engine::Vector2 point);

// A palette colour: a uniform real in [0, count − 0.01] truncated to an entry index, in the
// palette's order, so every entry has the same chance.
engine::Color randomPaletteColour(engine::Random& random);

// A touch's world point as the touch screens log it: "(x, y, 0.0)" with one decimal.
std::string touchPointText(engine::Vector2 p);

}  // namespace Pelanor
