// Appends absolute commands to a PathData, turning quadratics into cubics and endpoint arcs into centre form.
#pragma once

#include "platform/svg/svg_scene.h"

namespace engine {

class PathBuilder {
 public:
  explicit PathBuilder(PathData& out) : out_(out) {}

  void moveTo(DPoint p);
  void lineTo(DPoint p);
  void cubicTo(DPoint c1, DPoint c2, DPoint p);
  void quadTo(DPoint q, DPoint p);
  // SVG's endpoint arc; radii are corrected up when too small, a zero radius draws a line.
  void arcTo(double rx, double ry, double xAxisDegrees, bool largeArc, bool sweep, DPoint p);
  void close();

  DPoint current() const { return current_; }

 private:
  void beginIfClosed();
  void push(PathVerb verb, std::initializer_list<double> args);

  PathData& out_;
  DPoint current_, start_;
  bool needsMove_ = true;
};

}  // namespace engine
