// StrokeRenderer: a polyline drawn with round joins and round caps. Width and colour run from
// start to end along the line's length. The sorting order is its node's draw order.
//
// Most material kinds draw through a StrokeSurface (stroke_surface.h): the stroke rasterised onto
// a surface of its own, brush image tiled along it, one coverage per pixel; appending points
// rasterises only the new segments. The others (Eraser), and contexts without surfaces, draw a
// triangle band whose layout is incremental the same way. A tapered stroke (startWidth !=
// endWidth or startColor != endColor) redraws whole when it grows, since every point's share of
// the length moves.
#pragma once

#include <span>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/drawable.h"
#include "platform/render/material.h"

namespace engine {

class StrokeRenderer : public ComponentOf<StrokeRenderer>, public Drawable {
 public:
  const char* typeName() const override { return "StrokeRenderer"; }
  bool useWorldSpace = true;  // false: points are in the node's local space
  float startWidth = 1, endWidth = 1;  // world units
  Color startColor = Color::white(), endColor = Color::white();
  Material material;  // each renderer has its own copy

  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order);

  size_t positionCount() const { return points_.size(); }
  void setPositionCount(size_t n);  // new points repeat the last one
  Vector3 getPosition(size_t i) const { return i < points_.size() ? points_[i] : Vector3{}; }
  void setPosition(size_t i, Vector3 p);
  void addPosition(Vector3 p);
  void setPositions(std::span<const Vector3> points);
  std::span<const Vector3> positions() const { return points_; }
  float length() const;  // along the points, in their own space

  // World-space triangles for a view of pixelsPerUnit; reuses what has not changed.
  void tessellate(float pixelsPerUnit, std::vector<DrawVertex>& vertices, std::vector<int>& indices) const;
  // Points laid out or rasterised by the last draw (1 when a single point was appended).
  size_t lastLaidOutPoints() const { return lastLaidOut_; }

  void draw(DrawContext& ctx) const override;
  uint64_t drawFingerprint() const override;
  // Widths and the material's rectangles in the frame's units: a zoom that rescales the widths
  // to keep the stroke's look leaves this as it was.
  uint64_t frameFingerprint(const Matrix4& worldToFrame, FrameMeasures& measures) const override;
  void dump(nlohmann::json& out) const override;
  void onAttached() override;

 private:
  void pointsChangedFrom(size_t i);
  void refreshLengths() const;
  void refreshMesh(float pixelsPerUnit) const;
  void layOutPoint(size_t i, const std::vector<Vector2>& world, float total, int segments) const;
  bool drawOnSurface(DrawContext& ctx) const;

  // A surface belongs to one renderer: a clone gets an id of its own.
  struct Id {
    uint64_t value;
    Id();
    Id(const Id&) : Id() {}
    Id& operator=(const Id&) { return *this; }
  };
  Id id_;
  mutable size_t rasterValid_ = 0;  // leading points unchanged since the surface last grew

  std::vector<Vector3> points_;
  int sortingOrder_ = 0;
  bool sortingOrderSet_ = false;
  uint64_t revision_ = 0;

  mutable std::vector<float> cum_;  // length up to each point
  mutable size_t lengthsValid_ = 0;
  mutable std::vector<DrawVertex> verts_;
  mutable std::vector<int> idx_;
  mutable std::vector<std::pair<size_t, size_t>> pieceStart_;  // per laid-out point: vertex, index start
  mutable size_t meshValid_ = 0;  // leading points whose pieces are in verts_
  mutable uint64_t meshKey_ = 0;
  mutable size_t lastLaidOut_ = 0;
};

}  // namespace engine
