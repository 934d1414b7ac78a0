// PaintController: the colouring page. Loads a picture (colour map, outline layer, line-art mesh),
// fills tapped regions into fill layers and draws free, magic and assisted strokes, all stacked
// under HistoryBack by sorting order and recorded in the undo list; builds the colour and sticker
// buttons, switches modes, undoes and clears, and runs the message pop-up and the back key.
//
// Sections: designer data · run-time state · operations bound to controls · engine events.
// Files: paint_controller_setup.cpp (loading, picture area), paint_fill.cpp, paint_strokes.cpp,
// paint_modes.cpp (buttons and modes), paint_undo.cpp, paint_pop.cpp (pop-ups, back key, leaving).
// IMPORTANT: the pointer handlers only hear events that reach this controller's node: the screen
// design gives that node a hit area over the whole screen, below the controls.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "colouring/fill_layer.h"
#include "colouring/path.h"
#include "colouring/region_index.h"
#include "platform/core/controller.h"
#include "platform/core/math.h"
#include "platform/render/texture.h"
#include "platform/svg/svg_importer.h"

#include "colouring/stickers/sticker_undo_list.h"

class CircleScrollRect;

namespace engine {
class Animator;
class Image;
class MeshRenderer;
class Slider;
class StrokeRenderer;
class Text;
class Node;
struct Sprite;
}  // namespace engine

namespace Pelanor {

class PaintController : public engine::ComponentOf<PaintController, engine::Controller>
    ,
                        public StickerUndoList
{
 public:
  const char* typeName() const override { return "PaintController"; }
  // Placed stickers join and leave the undo list of the page.
  std::vector<engine::Ref<engine::Node>>& stickerUndoList() override { return HistoryOperations; }

  // --- Designer data
  engine::Ref<engine::Node> Loading;
  engine::Ref<engine::StrokeRenderer> FreeLineTemplate, MagicLineTemplate, AssistedLineTemplate;
  engine::Ref<engine::Image> FillingTemplate;  // the outline layer, and the template of fill layers
  engine::Ref<engine::Node> ImageScaler, Canvas, HistoryBack;
  engine::Ref<engine::MeshRenderer> meshFilter;
  engine::Ref<engine::Node> stickersHolder;  // carries a BoxCollider2D
  // Fixed at the picture's home place and size: the zoomed picture and stickers show only inside it.
  engine::Ref<engine::Node> pictureFrame;
  std::shared_ptr<engine::Texture> solidTexture, crayonTexture, waterColorTexture, paintTexture;
  engine::Ref<engine::Text> burshText;
  engine::Ref<engine::Slider> lineWidthSlider;
  engine::Ref<engine::Text> lineWidthText;
  engine::Ref<engine::StrokeRenderer> brushSample;  // optional: the brush button's sample line

  // Colour and sticker buttons, modes, pop-ups
  engine::Ref<engine::Node> ColorTemplate;  // the first colour button: Image, Button, Item
  std::vector<std::shared_ptr<engine::Sprite>> stickerSprites;
  engine::Ref<engine::Node> stickerButtonTemplate;  // Button, Item, a child "sticker" with an Image
  engine::Ref<engine::Node> colorSelectPanel, stickSelectPanel;  // first child: parent of the buttons
  engine::Ref<CircleScrollRect> colorCircleScrollRect, stickCircleScrollRect;
  engine::Ref<engine::Node> pointer, magicModeBG, maskObj;
  engine::Ref<engine::Animator> popAnimator;
  // Hook of the sticker layer: gives each sticker button InitPenAndSticker makes its tap action.
  std::function<void(engine::Node& button, const std::shared_ptr<engine::Sprite>& sprite)> stickerButtonAction;
  // Hook of the save pop-up: asked first when the back key goes down; true when it took the key.
  // It is given the controller rather than capturing it, so a cloned page asks about its own pop-up.
  std::function<bool(PaintController&)> savePopTakesBackKey;

  // --- Run-time state (names as the page's other parts know them)
  std::shared_ptr<engine::Texture> ImageTexture;  // the colour map, point sampled
  std::vector<engine::Color32> colors;            // alpha-normalised colour map: every pixel's region key
  LayerPixels FillingColors;                      // pixels of the current fill layer
  std::shared_ptr<engine::Texture> texBW;         // the outline layer's texture
  std::vector<engine::Geometry> paths;            // line-art geometries
  float scale = 1, originalScale = 1, minScale = 1, maxScale = 1;
  engine::Vector2 originalPos;
  bool loadHistory = false;
  int currentOrder = 10;
  std::vector<engine::Ref<engine::Node>> HistoryOperations;
  Path path;
  engine::Vector3 fourCornersArray[4]{};

  engine::Ref<FillLayer> currentFillingPanel;
  int nFillingColor = 0;
  engine::Vector2 pointerDownPos, pointerUpPos;
  bool oneFingerDrag = false, twoFingerDrag = false;
  engine::Vector2 imageScalerBeginDragPos;

  engine::Ref<engine::StrokeRenderer> currentLineRenderer;
  bool isDrawingLine = false;
  engine::Vector2 beginDragPos, onDragPos, pathPos;

  engine::Ref<engine::Node> SelectedColorButton;
  std::shared_ptr<engine::Sprite> curStickSprite;
  bool isMessagePopShow = false;

  // --- Saving works and zoom (paint_save.cpp, paint_zoom.cpp)
  engine::Ref<engine::Node> UIRect;  // the picture frame a saved work shows
  std::shared_ptr<engine::Texture> screenShot;  // opaque: saved as RGB
  bool isSavePicturePopShow = false;
  engine::Vector2 p0a, p0b;  // screen positions of the two touches at the last pinch step
  void ShowSavePicturePop();
  void HideSavePicturePop();
  void ShotImage();
  void SaveImage();
  void Zoom(bool isZoomIn);

  // --- Picture area
  void onScaleUpdated();
  void onPositionUpdated();
  // The sticker layer takes the picture area's place and zoom (every frame tick).
  void stickerLayerFollows();

  // --- Set-up of the buttons (run by awake)
  void wideScreenLayout();
  void InitPenAndSticker();

  // --- Operations bound to controls
  void UpdateLineWidth();
  void UpdateBrush();
  // gameMode: "Free", "Fill", "Assisted", "Magic" or "Sticker"; any other text changes nothing.
  void OnSelectMode(std::string_view gameMode);
  void OnColorSelected(engine::Node* sender);
  void ClearLastOne();
  void ClearAll();
  void ShowMask();
  void ShowMessagePop();
  void HideMessagePop();
  void BackToMainMenu();

  // --- Engine events
  void awake() override;
  void update() override;
  void onDestroyed() override;
  uint32_t pointerMask() const override;
  void onPointerDown(engine::PointerEvent& e) override;
  void onPointerUp(engine::PointerEvent& e) override;
  void onBeginDrag(engine::PointerEvent& e) override;
  void onDrag(engine::PointerEvent& e) override;
  void onEndDrag(engine::PointerEvent& e) override;

  void fields(engine::Fields& f) override;

  // The pixel-grid cell under a world point (truncated toward zero), with no range check.
  struct Cell {
    int column, row;
  };
  Cell cellAt(engine::Vector2 worldPoint) const;
  // The region index of the loaded colour map (empty before it loads).
  const RegionIndex& regions() const;

 private:
  // Loaders (paint_controller_setup.cpp)
  engine::Routine InitPicture();
  engine::Routine InitSVG();
  void placeLineArt();
  // The world rectangle the colour map covers, for the magic and assisted materials.
  engine::Rect pictureWorldRect() const;
  void updateStrokeMaterial(engine::StrokeRenderer& stroke, float xOffset, float yOffset) const;

  // Fill (paint_fill.cpp)
  void tapFill();
  bool needsNewFillLayer() const;
  void makeFillLayer();

  // Strokes (paint_strokes.cpp)
  void strokeStart(engine::Vector2 worldPoint);
  void strokeGrow();
  void strokeEnd();
  engine::StrokeRenderer* cloneStroke(const engine::StrokeRenderer& templ);
  std::shared_ptr<engine::Texture> regionMask(engine::Color32 regionColour);
  // The brush button's sample line takes the free brush's texture and the chosen colour.
  void refreshBrushSample();

  // Buttons and pop-ups (paint_modes.cpp, paint_pop.cpp)
  void backKey();

  // Saving and zoom (paint_save.cpp, paint_zoom.cpp)
  engine::Routine ScreenShot();
  engine::Routine InitHistory();
  void clampPosition();
  void pinchStart();
  void pinchStep();
  void wheelZoom();
  void fillPan();
  void pinchEnd(int pointerId);

  engine::Vector2 worldPoint(engine::Vector2 screenPoint) const;
  engine::Vector2 screenSize() const;
  // Screen pixels per world unit of the page's camera (540 units across a tall phone, more on a lower screen).
  float pixelsPerUnit() const;
  // Height at most 1.6 times the width, both in single precision: an exact 16:10 screen is wide.
  bool isWideScreen() const;

  std::shared_ptr<const RegionIndex> regions_ = std::make_shared<RegionIndex>();
  std::shared_ptr<FillTextures> fillTextures_;  // the fill layers draw through these
  bool svgPlaced_ = false;
  std::vector<std::pair<uint32_t, std::weak_ptr<engine::Texture>>> masks_;  // region masks in use
};

}  // namespace Pelanor
