// Saving works: the snapshot of the picture frame at the starting zoom, the RGB work image with its
// key and counter, reopening a work as the first undo step, and the failures that only log.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "paint_page.h"
#include "platform/anim/animator.h"
#include "platform/audio/recording_backend.h"
#include "platform/io/data_files.h"
#include "platform/io/image_codec.h"
#include "platform/render/image.h"
#include "platform/render/raw_image.h"
#include "platform/render/sprite.h"

namespace painttest {
namespace {

namespace fs = std::filesystem;

constexpr engine::Color32 kBlue{40, 60, 230, 255};
constexpr engine::Color32 kYellow{250, 220, 40, 255};
constexpr engine::Color32 kPink{240, 120, 200, 255};
constexpr engine::Color32 kTeal{20, 160, 160, 255};

// Four quadrants of their own colours; 16 pixels wide, so the frame is 512 units, 1024 screen pixels.
// Taps keep off the picture's lower corners, where the zoom and save buttons float.
engine::Color32 quadrants(int x, int y) { return x < 8 ? (y < 8 ? kRed : kBlue) : (y < 8 ? kGreen : kYellow); }

bool near(engine::Color32 a, engine::Color32 b) {
  return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}

struct Save : PaintPage {
  Pelanor::PaintController* pc = nullptr;
  void SetUp() override {
    makeGame();
    game->engine().screens().add("MainMenu", [](engine::Engine& e) { e.createRoot("MainMenuRoot"); });
    usePicture("quad", 16, 16, quadrants);
    pc = openPage();
    ASSERT_TRUE(pc && pc->loadHistory);
  }
  void fill(int column, int row, engine::Color32 colour) {
    config().currentColor = colour;
    tapCell(column, row);
    game->frame();
  }
  std::string workFile(int n) { return game->dataFolder() + "/fx_quad_history_" + std::to_string(n) + ".png"; }
  engine::DecodedImage readWork(int n) {
    auto bytes = engine::readFile(workFile(n));
    if (!bytes) return {};
    auto decoded = engine::decodePng(*bytes);
    return decoded.ok ? decoded.image : engine::DecodedImage{};
  }
  engine::Node* pop(const char* path) { return pc->popAnimator->node()->find(path); }
  bool logged(const std::string& line) {
    const auto& lines = game->log().lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  size_t pops() {
    auto* rec = game->game().recordingSound();
    return rec ? rec->count(engine::AudioEvent::Kind::OneShot, "click3") : 0;
  }
};

TEST_F(Save, FirstSaveWritesTheWholePictureAsAnRgbWorkWithItsKeyAndCounter) {
  fill(5, 5, kPink);
  fill(13, 13, kTeal);
  // Zoomed in with the bottom-left corner in view: the top-right fill is off the screen.
  pc->Zoom(true);
  pc->Zoom(true);
  game->engine().find("Canvas/ImageScaler")->setLocalPosition({700, 700, 0});
  game->frame();
  pc->ShowSavePicturePop();
  EXPECT_TRUE(pc->isSavePicturePopShow);
  game->frame(3);
  ASSERT_TRUE(pc->screenShot);
  EXPECT_EQ(pc->screenShot->width(), 1024);
  EXPECT_EQ(pc->screenShot->height(), 1024);
  EXPECT_TRUE(near(pc->screenShot->getPixel(100, 100), kPink));
  EXPECT_TRUE(near(pc->screenShot->getPixel(923, 923), kTeal));
  EXPECT_EQ(pc->screenShot->getPixel(700, 100), kWhite);  // an unfilled region shows the paper
  // The view stays at the starting zoom, and the pop-up shows the snapshot.
  EXPECT_EQ(pc->scale, pc->minScale);
  EXPECT_EQ(game->engine().find("Canvas/ImageScaler")->localPosition().xy(), pc->originalPos);
  EXPECT_EQ(pc->popAnimator->currentState(), "showSavePicturePop");
  EXPECT_TRUE(pop("SavePicturePop")->activeSelf());
  EXPECT_EQ(pop("SavePicturePop/bg/RawImage")->get<engine::RawImage>()->texture, pc->screenShot);

  pc->SaveImage();
  EXPECT_TRUE(logged("保存历史记录"));
  EXPECT_TRUE(config().isSaveNewTexture);
  EXPECT_EQ(config().HistoryImages(), std::vector<std::string>{"fx_quad_1"});
  EXPECT_EQ(config().GetHistoryIndex("fx_quad"), 1);
  // 8-bit RGB without alpha: colour type 2 in the header.
  auto bytes = engine::readFile(workFile(1));
  ASSERT_TRUE(bytes && bytes->size() > 26);
  EXPECT_EQ((*bytes)[24], 8);
  EXPECT_EQ((*bytes)[25], 2);
  const engine::DecodedImage work = readWork(1);
  EXPECT_EQ(work.width, 1024);
  EXPECT_EQ(work.height, 1024);
  EXPECT_TRUE(near(work.pixels[100 * 1024 + 100], kPink));  // bottom row first, as saved
  game->frame(2);
  EXPECT_EQ(game->engine().screenName(), "MainMenu");
}

TEST_F(Save, AReopenedWorkIsTheFirstUndoStepAndSavingAgainOverwritesIt) {
  fill(5, 5, kPink);
  pc->ShowSavePicturePop();
  game->frame(3);
  pc->SaveImage();
  game->frame(2);

  config().isNewTexture = false;
  config().historyIndex = 1;
  pc = openPage();
  ASSERT_TRUE(pc && pc->loadHistory);
  game->frame(3);
  ASSERT_EQ(pc->HistoryOperations.size(), 1u);
  engine::Node* restored = pc->HistoryOperations[0].get();
  EXPECT_EQ(restored->name, "HistoryImage");
  EXPECT_EQ(restored->parent(), pc->HistoryBack.get());
  EXPECT_EQ(restored->rectSize(), (engine::Vector2{16, 16}));  // stretched to the picture
  EXPECT_EQ(pc->currentOrder, 11);
  EXPECT_FALSE(pc->Loading->activeSelf());
  EXPECT_TRUE(near(shown(cellCentre(5, 5)), kPink));
  // Colouring over it draws above it.
  fill(10, 5, kTeal);
  EXPECT_TRUE(near(shown(cellCentre(10, 5)), kTeal));
  pc->ClearLastOne();
  pc->ClearLastOne();
  game->frame();
  EXPECT_EQ(shown(cellCentre(5, 5)), kWhite);

  fill(13, 13, kTeal);
  pc->ShowSavePicturePop();
  game->frame(3);
  pc->SaveImage();
  EXPECT_EQ(config().HistoryImages(), std::vector<std::string>{"fx_quad_1"});
  EXPECT_EQ(config().GetHistoryIndex("fx_quad"), 1);
  const engine::DecodedImage work = readWork(1);
  ASSERT_EQ(work.width, 1024);
  EXPECT_EQ(work.pixels[100 * 1024 + 100], kWhite);
  EXPECT_TRUE(near(work.pixels[923 * 1024 + 923], kTeal));
  size_t works = 0;
  for (const auto& f : fs::directory_iterator(game->dataFolder())) works += f.path().string().find("_history_") != std::string::npos;
  EXPECT_EQ(works, 1u);
}

TEST_F(Save, ANewColouringOfASavedPictureTakesTheNextNumber) {
  config().SetHistoryIndex("fx_quad", 2);
  config().historyIndex = 0;  // opened without the browser choosing
  pc = openPage();
  EXPECT_EQ(config().historyIndex, 3);
  fill(5, 5, kPink);
  pc->ShowSavePicturePop();
  game->frame(3);
  pc->SaveImage();
  EXPECT_TRUE(fs::exists(workFile(3)));
  EXPECT_EQ(config().HistoryImages(), std::vector<std::string>{"fx_quad_3"});
  EXPECT_EQ(config().GetHistoryIndex("fx_quad"), 3);
}

// The store forgot work 1 (a kill between the file and its key, a full disk, a store moved aside):
// whatever number the page was given, a new colouring never lands on a file that is there.
TEST_F(Save, ANewWorkNeverReplacesAWorkFileTheStoreForgot) {
  fill(5, 5, kPink);
  pc->ShowSavePicturePop();
  game->frame(3);
  pc->SaveImage();
  game->frame(2);
  const auto first = engine::readFile(workFile(1));
  ASSERT_TRUE(first);

  for (const int given : {1, 0}) {  // the browser's stale number, or none at all
    config().setHistoryImages(std::vector<std::string>{});
    config().store()->deleteKey("fx_quad");
    config().isNewTexture = true;
    config().historyIndex = given;
    pc = openPage();
    ASSERT_TRUE(pc && pc->loadHistory);
    fill(13, 13, kTeal);
    pc->ShowSavePicturePop();
    game->frame(3);
    pc->SaveImage();
    game->frame(2);
    const int saved = given == 1 ? 2 : 3;
    EXPECT_EQ(config().historyIndex, saved) << given;
    EXPECT_EQ(engine::readFile(workFile(1)), first) << "work 1 is untouched";
    EXPECT_TRUE(near(readWork(saved).pixels[923 * 1024 + 923], kTeal)) << given;
    EXPECT_EQ(config().HistoryImages(), std::vector<std::string>{"fx_quad_" + std::to_string(saved)});
    EXPECT_EQ(config().GetHistoryIndex("fx_quad"), saved);
  }
}

TEST_F(Save, WithAnEmptyUndoListNothingIsTakenAndTheBackKeyClosesTheEmptyPop) {
  const size_t before = pops();
  pc->ShowSavePicturePop();
  game->frame(3);
  EXPECT_TRUE(pc->isSavePicturePopShow);
  EXPECT_EQ(pops(), before + 1);
  EXPECT_FALSE(pc->screenShot);
  EXPECT_FALSE(pop("SavePicturePop")->activeSelf());
  pc->SaveImage();  // no snapshot: nothing is written and the page stays
  EXPECT_FALSE(fs::exists(workFile(1)));
  game->back();
  game->frame(2);
  EXPECT_FALSE(pc->isSavePicturePopShow);
  EXPECT_FALSE(pc->isMessagePopShow);  // the save pop-up took the key
  game->back();
  game->frame(2);
  EXPECT_TRUE(pc->isMessagePopShow);
}

TEST_F(Save, TheLineImageOverlaysTheSnapshotAndItsAbsenceIsLogged) {
  fill(5, 5, kPink);
  pc->ShowSavePicturePop();
  game->frame(3);
  EXPECT_TRUE(logged("加载line失败"));
  EXPECT_FALSE(pop("SavePicturePop/bg/RawImage/line")->activeSelf());
  EXPECT_EQ(pc->popAnimator->currentState(), "showSavePicturePop");
  pc->HideSavePicturePop();
  game->frame(12);
  EXPECT_FALSE(pop("SavePicturePop")->activeSelf());

  std::vector<engine::Color32> line(16 * 16, kBlack);
  auto png = engine::encodePngRgba(line, 16, 16);
  ASSERT_TRUE(engine::writeFileAtomic(game->dataFolder() + "/fx_quad_line.png", png.bytes));
  game->log().clear();
  pc->ShowSavePicturePop();
  game->frame(3);
  EXPECT_FALSE(logged("加载line失败"));
  engine::Node* overlay = pop("SavePicturePop/bg/RawImage/line");
  EXPECT_TRUE(overlay->activeSelf());
  ASSERT_TRUE(overlay->get<engine::RawImage>()->texture);
  EXPECT_EQ(overlay->get<engine::RawImage>()->texture->width(), 16);
}

TEST_F(Save, AMissingWorkImageLogsAndOpensThePlainPicture) {
  config().isNewTexture = false;
  config().historyIndex = 5;
  pc = openPage();
  ASSERT_TRUE(pc && pc->loadHistory);
  game->frame(3);
  EXPECT_TRUE(logged("无历史记录"));
  EXPECT_TRUE(pc->HistoryOperations.empty());
  EXPECT_EQ(pc->currentOrder, 10);
  EXPECT_FALSE(pc->Loading->activeSelf());
}

// A work whose image cannot be written is not a work: no key, no counter, no new-work badge, no
// file or leftover, and the child stays on the page with the colouring.
struct FailedSave : Save {
  void expectNothingKept() {
    EXPECT_TRUE(std::any_of(game->log().lines().begin(), game->log().lines().end(), [](const std::string& l) {
      return l.rfind("PaintController: cannot write fx_quad_history_1.png", 0) == 0;
    }));
    EXPECT_FALSE(logged("保存历史记录"));
    EXPECT_TRUE(config().HistoryImages().empty());
    EXPECT_EQ(config().GetHistoryIndex("fx_quad"), 0);
    EXPECT_FALSE(game->game().store().hasKey("fx_quad"));
    EXPECT_FALSE(config().isSaveNewTexture);
    for (auto& f : fs::directory_iterator(game->dataFolder()))
      EXPECT_EQ(f.path().filename().string().find(".tmp"), std::string::npos) << f.path();
    game->frame(3);
    EXPECT_EQ(game->engine().screenName(), "PaintGamePage");
    EXPECT_EQ(pc->HistoryOperations.size(), 1u);
    EXPECT_FALSE(pc->isSavePicturePopShow);
  }
  void colourAndOpenTheSavePop() {
    fill(5, 5, kPink);
    pc->ShowSavePicturePop();
    game->frame(3);
    ASSERT_TRUE(pc->screenShot);
  }
};

// A new work never fails on a name that is taken, even by a folder: it moves on to the next number
// and what holds the name is left alone.
TEST_F(FailedSave, ADirectoryInTheWayOfANewWorkImageSendsItToTheNextNumber) {
  fs::create_directories(workFile(1));
  colourAndOpenTheSavePop();
  pc->SaveImage();
  EXPECT_TRUE(fs::is_directory(workFile(1)));
  EXPECT_TRUE(fs::is_regular_file(workFile(2)));
  EXPECT_EQ(config().HistoryImages(), std::vector<std::string>{"fx_quad_2"});
  EXPECT_EQ(config().GetHistoryIndex("fx_quad"), 2);
  EXPECT_TRUE(logged("保存历史记录"));
}

TEST_F(FailedSave, ADiskThatFillsUpWhileTheImageIsWrittenKeepsNothing) {
  colourAndOpenTheSavePop();
  // A full disk for this process: files may not grow past half of what the work image needs.
  std::vector<uint8_t> rgb;
  for (const engine::Color32& p : pc->screenShot->pixels()) rgb.insert(rgb.end(), {p.r, p.g, p.b});
  const size_t needs = engine::encodePngRgb(rgb, pc->screenShot->width(), pc->screenShot->height()).bytes.size();
  ASSERT_GT(needs, 2000u);
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
  rlimit full = before;
  full.rlim_cur = needs / 2;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
  pc->SaveImage();
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  expectNothingKept();
  EXPECT_FALSE(fs::exists(workFile(1)));
}

}  // namespace
}  // namespace painttest
