// Strokes on a 16 × 8 colour map made in code: the point filter, where an assisted stroke may
// start, what magic and assisted strokes show, the second finger, the width slider and the brush.
#include <gtest/gtest.h>

#include "paint_page.h"
#include "platform/render/image.h"
#include "platform/render/stroke_renderer.h"
#include "platform/render/text.h"
#include "platform/ui/button.h"
#include "platform/ui/control_lookup.h"
#include "platform/ui/slider.h"

#include "shell/wheel/circle_scroll_rect.h"

namespace painttest {
namespace {

constexpr engine::Color32 kPen{30, 90, 250, 255};

// Columns: 0–3 white, 4–5 outline, 6–9 red, 10–11 outline, 12–15 green.
engine::Color32 bands(int x, int) {
  if (x < 4) return kWhite;
  if (x < 6 || (x >= 10 && x < 12)) return kBlack;
  return x < 10 ? kRed : kGreen;
}

struct Stroke : PaintPage {
  Pelanor::PaintController* pc = nullptr;
  void SetUp() override {
    makeGame();
    usePicture("bands", 16, 8, bands);
    pc = openPage();
    ASSERT_TRUE(pc && pc->loadHistory);
    config().currentColor = kPen;
  }
  engine::StrokeRenderer* last() {
    return pc->HistoryOperations.empty() ? nullptr : pc->HistoryOperations.back()->get<engine::StrokeRenderer>();
  }
  // A drag along row 3 through the given columns, one drag event per column.
  void dragAlongRow(std::initializer_list<int> columns) {
    auto it = columns.begin();
    pressW(cellCentre(*it, 3));
    for (++it; it != columns.end(); ++it) moveW(cellCentre(*it, 3));
    releaseW(cellCentre(*(columns.end() - 1), 3));
  }
};

TEST_F(Stroke, PointsCloserThanFourUnitsAreDropped) {
  config().Mode = Pelanor::GameMode::Free;
  struct Case {
    float step;
    size_t controlPoints;
  };
  // The drag begins 11 units from the press (past the drag threshold); then three moves.
  for (Case c : {Case{1.3f, 1}, Case{2.1f, 2}, Case{4.5f, 4}}) {
    SCOPED_TRACE(c.step);
    const size_t before = pc->HistoryOperations.size();
    const int orderBefore = pc->currentOrder;
    const engine::Vector2 start = cellCentre(7, 3);
    pressW(start);
    engine::Vector2 at = start + engine::Vector2{11, 0};
    moveW(at);
    for (int i = 0; i < 3; ++i) moveW(at = at + engine::Vector2{c.step, 0});
    releaseW(at);
    ASSERT_EQ(pc->HistoryOperations.size(), before + 1);  // even an invisible stroke is an undo step
    EXPECT_EQ(pc->currentOrder, orderBefore + 1);
    EXPECT_EQ(last()->sortingOrder(), orderBefore);
    // Four control points smooth to 1 + 4 positions; fewer show as the first point alone.
    EXPECT_EQ(pc->path.Point.size(), c.controlPoints);
    EXPECT_EQ(last()->positionCount(), c.controlPoints == 4 ? 5u : 1u);
    EXPECT_FALSE(pc->currentLineRenderer);
  }
}

TEST_F(Stroke, AssistedStrokeStartsAtTheFirstPointOnARegion) {
  config().Mode = Pelanor::GameMode::Assisted;
  struct Case {
    const char* from;
    engine::Vector2 press, firstMove;
  };
  const engine::Vector2 below{cellCentre(7, 3).x, -200};  // row −2: under the picture
  for (Case c : {Case{"outline", cellCentre(4, 3), cellCentre(5, 3)}, Case{"white", cellCentre(1, 3), cellCentre(2, 3)},
                 Case{"outside", below - engine::Vector2{0, 20}, below}}) {
    SCOPED_TRACE(c.from);
    const size_t before = pc->HistoryOperations.size();
    pressW(c.press);
    moveW(c.firstMove);  // the drag begins here: still no region
    EXPECT_FALSE(pc->currentLineRenderer);
    EXPECT_FALSE(pc->isDrawingLine);
    moveW(cellCentre(7, 3));  // enters the red region: the stroke starts here
    ASSERT_TRUE(pc->currentLineRenderer);
    const engine::Material& m = pc->currentLineRenderer->material;
    EXPECT_EQ(m.getColor("_Color").to32(), kRed);
    EXPECT_EQ(m.getColor("_NewColor").to32(), kPen);
    EXPECT_EQ(m.getTexture("_MainTex"), pc->ImageTexture);
    EXPECT_EQ(pc->currentLineRenderer->getPosition(0).x, cellCentre(7, 3).x);
    releaseW(cellCentre(7, 3));
    EXPECT_EQ(pc->HistoryOperations.size(), before + 1);
  }
  // A drag that never reaches a region leaves no undo step.
  const size_t before = pc->HistoryOperations.size();
  dragAlongRow({0, 1, 2, 3, 4, 5});
  EXPECT_EQ(pc->HistoryOperations.size(), before);
}

TEST_F(Stroke, AssistedPaintsOnlyItsRegionAndMagicShowsTheColourMap) {
  config().Mode = Pelanor::GameMode::Assisted;
  dragAlongRow({7, 8, 9, 10, 11, 12, 13, 14, 15});
  ASSERT_TRUE(last());
  game->frame();
  EXPECT_EQ(shown(cellCentre(8, 3)), kPen);
  EXPECT_EQ(shown(cellCentre(13, 3)), kWhite);  // green region: the stroke passes but paints nothing

  config().Mode = Pelanor::GameMode::Magic;
  for (int row : {5, 6}) {
    pressW(cellCentre(6, row));
    for (int x = 7; x <= 15; ++x) moveW(cellCentre(x, row));
    releaseW(cellCentre(15, row));
  }
  game->frame();
  EXPECT_EQ(shown(cellCentre(8, 5)), kRed);
  EXPECT_EQ(shown(cellCentre(13, 5)), kGreen);
  EXPECT_EQ(pc->HistoryOperations.size(), 3u);
}

TEST_F(Stroke, SecondFingerCommitsTheStrokeAndDrawingDoesNotResume) {
  config().Mode = Pelanor::GameMode::Free;
  pressW(cellCentre(6, 3));
  for (int x = 7; x <= 10; ++x) moveW(cellCentre(x, 3));
  ASSERT_TRUE(pc->currentLineRenderer);
  engine::StrokeRenderer* stroke = pc->currentLineRenderer.get();
  const size_t shownPoints = stroke->positionCount();
  pressW(cellCentre(2, 6), 1);
  EXPECT_FALSE(pc->currentLineRenderer);
  ASSERT_EQ(pc->HistoryOperations.size(), 1u);
  EXPECT_EQ(last(), stroke);
  EXPECT_EQ(pc->currentOrder, 11);
  moveW(cellCentre(12, 3));
  releaseW(cellCentre(2, 6), 1);
  moveW(cellCentre(14, 3));
  releaseW(cellCentre(14, 3));
  EXPECT_EQ(pc->HistoryOperations.size(), 1u);
  EXPECT_EQ(stroke->positionCount(), shownPoints);
  EXPECT_EQ(pc->currentOrder, 11);
}

TEST_F(Stroke, WidthSliderSetsWidthLabelAndTemplates) {
  struct Case {
    float value, width;
    const char* label;
    const char* line;
  };
  engine::Engine& e = game->engine();
  auto* slider = engine::findControlByOperation(e, "UpdateLineWidth");
  ASSERT_TRUE(slider);
  for (Case c : {Case{0, 1, "1", "Line Width = 1"}, Case{0.5f, 16, "16", "Line Width = 16"},
                 Case{1, 31, "31", "Line Width = 31"}}) {
    SCOPED_TRACE(c.value);
    game->log().clear();
    ASSERT_TRUE(engine::slideControl(e, *slider, c.value));
    EXPECT_EQ(config().lineWidth, c.width);
    EXPECT_EQ(pc->lineWidthText->text, c.label);
    ASSERT_FALSE(game->log().lines().empty());
    EXPECT_EQ(game->log().lines().back(), c.line);
    for (auto* t : {pc->FreeLineTemplate.get(), pc->MagicLineTemplate.get(), pc->AssistedLineTemplate.get()}) {
      EXPECT_EQ(t->startWidth, c.width);
      EXPECT_EQ(t->endWidth, c.width);
    }
  }
  // Strokes already drawn keep their width.
  config().Mode = Pelanor::GameMode::Free;
  dragAlongRow({6, 7, 8, 9, 10});
  ASSERT_TRUE(engine::slideControl(e, *slider, 0));
  EXPECT_EQ(last()->startWidth, 31);
}

TEST_F(Stroke, BrushButtonCyclesThroughTheFourBrushes) {
  engine::Engine& e = game->engine();
  engine::Node* button = e.find("Canvas/TopBar/Tools/BrushBtn");
  ASSERT_TRUE(button);
  struct Step {
    Pelanor::BrushType type;
    const char* label;
    std::shared_ptr<engine::Texture> Pelanor::PaintController::*texture;
  };
  using PC = Pelanor::PaintController;
  for (Step s : {Step{Pelanor::BrushType::crayon, "蜡笔", &PC::crayonTexture},
                 Step{Pelanor::BrushType::waterColor, "水彩笔", &PC::waterColorTexture},
                 Step{Pelanor::BrushType::paint, "刷子", &PC::paintTexture},
                 Step{Pelanor::BrushType::solid, "画笔", &PC::solidTexture}}) {
    SCOPED_TRACE(s.label);
    game->tap(engine::screenPointOfNode(e, *button));  // a finger on the button, above the picture's hit area
    EXPECT_EQ(config().brushType, s.type);
    EXPECT_EQ(pc->burshText->text, s.label);
    ASSERT_TRUE(pc->*s.texture);
    EXPECT_EQ(pc->FreeLineTemplate->material.getTexture("_MainTex"), pc->*s.texture);
    EXPECT_EQ(pc->brushSample->material.getTexture("_MainTex"), pc->*s.texture);
  }
  // The button press is not a tap on the picture.
  EXPECT_TRUE(pc->HistoryOperations.empty());
}

// The brush button's sample is the line a free stroke would draw: brush texture and chosen colour,
// on paper that turns grey only where the colour would vanish on white.
TEST_F(Stroke, BrushSampleShowsTheBrushInTheChosenColour) {
  engine::StrokeRenderer* sample = pc->brushSample.get();
  ASSERT_TRUE(sample);
  EXPECT_GT(sample->length(), 40.0f);
  EXPECT_EQ(sample->material.getTexture("_MainTex"), pc->solidTexture);
  EXPECT_EQ(sample->startColor.to32(), (engine::Color32{253, 14, 50, 255}));  // the first palette colour
  const engine::Image* paper = sample->node()->parent()->get<engine::Image>();
  ASSERT_TRUE(paper);
  auto light = [](engine::Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b > 0.85f; };
  engine::Node* tangerine = pc->colorCircleScrollRect->list_item[1]->node();
  engine::Node* pale = nullptr;
  for (auto& item : pc->colorCircleScrollRect->list_item)  // one the wheel shows now
    if (!pale && item->node()->activeSelf() && light(item->node()->get<engine::Image>()->color)) pale = item->node();
  ASSERT_TRUE(pale);
  // The pale one first: a tap turns the wheel, which hides the buttons far from the tapped one.
  for (engine::Node* button : {pale, tangerine}) {
    ASSERT_TRUE(engine::clickControl(game->engine(), *button->get<engine::Button>()));
    const engine::Color chosen = button->get<engine::Image>()->color;
    EXPECT_EQ(sample->startColor, chosen);
    EXPECT_EQ(sample->endColor, chosen);
    EXPECT_EQ(paper->color == engine::Color::white(), !light(chosen));
  }
  // A new brush keeps the chosen colour.
  game->tap(engine::screenPointOfNode(game->engine(), *game->engine().find("Canvas/TopBar/Tools/BrushBtn")));
  EXPECT_EQ(sample->material.getTexture("_MainTex"), pc->crayonTexture);
  EXPECT_EQ(sample->startColor.to32(), config().currentColor);
}

}  // namespace
}  // namespace painttest
