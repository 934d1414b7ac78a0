// WheelHitArea: an invisible graphic on a wheel's node that catches pointers on the band of the arc
// where its buttons ride, so a drag that starts between two buttons still turns the wheel, while a
// tap beside the arc falls through to whatever lies beneath (the picture).
#pragma once

#include "platform/render/graphic.h"

namespace wheel {

// What a wheel tells its hit area about its arc, in the wheel's local units.
class ArcShape {
 public:
  virtual ~ArcShape() = default;
  virtual int arcRadius() const = 0;
  virtual int arcCentreDepth() const = 0;       // how far the circle's centre lies below the origin
  virtual float arcHalfSpanDegrees() const = 0;  // from the top to the outermost shown button
  virtual bool arcHasButtons() const = 0;         // an empty wheel lets pointers through
};

}  // namespace wheel

class WheelHitArea : public engine::ComponentOf<WheelHitArea, engine::Graphic> {
 public:
  const char* typeName() const override { return "WheelHitArea"; }
  float bandHalfWidth = 55;  // either side of the arc: about a button's half size and a finger more

  // On the band, within the shown span plus half a button; anywhere in the rectangle without a wheel.
  bool hitTest(engine::Vector2 localPoint) const override;
};
