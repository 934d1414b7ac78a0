/*
 * Checks the configuration's starting values, its reset at the start of a run, its JSON dump and
 * the way it keeps lists and indexes in a preference store. Lists go through the store as text
 * with a newline after each item and are parsed anew on each read, so a change lasts only once it
 * is written back. The store is a borrowed pointer and may be null, which turns reads into empty
 * values and drops writes.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "memory_pref_store.h"
#include "shell/pelanor_config.h"

using Pelanor::Config;
using List = std::vector<std::string>;

TEST(Config, InitialValues) {
  const Config c("/opt/glimmerby/assets");
  EXPECT_EQ(c.ColorDict.size(), 55u);
  EXPECT_EQ(c.Mode, Pelanor::GameMode::Fill);
  EXPECT_EQ(c.curFreeDrawMode, FreeDrawMode::Color);
  EXPECT_EQ(c.currentColor, (engine::Color32{0, 0, 255, 255}));
  // Tests that the optional is unset, not that a string is empty; lastAlbum and lastAssetsPath
  // below likewise.
  EXPECT_FALSE(c.assetsPath);
  // Built from the constructor's folder, albumFolder and textureName: "/opt/glimmerby/assets" +
  // "/zwfolder" + "/zw01" + "_color.png".
  EXPECT_EQ(c.ImageUrl, "/opt/glimmerby/assets/zwfolder/zw01_color.png");
  EXPECT_EQ(c.svgUrl, "/opt/glimmerby/assets/zwfolder/zw01_svg.svg");
  EXPECT_FALSE(c.lastAlbum);
  EXPECT_FALSE(c.lastAssetsPath);
  EXPECT_FALSE(c.isBackFromGamePlay);
  EXPECT_FALSE(c.isSaveNewTexture);
  EXPECT_FALSE(c.isNewTexture);
  EXPECT_EQ(c.historyIndex, 0);
  EXPECT_EQ(c.Width, 1024);
  EXPECT_EQ(c.Height, 1024);
  EXPECT_EQ(c.albumFolder, "zwfolder");
  EXPECT_EQ(c.textureName, "zw01");
  EXPECT_EQ(c.lineWidth, 15.0f);
  EXPECT_EQ(c.minPointDistance, 4.0f);
  EXPECT_EQ(c.maxFillPerImage, 16);
  EXPECT_EQ(c.brushType, Pelanor::BrushType::solid);
  EXPECT_EQ(c.InterpolationRatio, 4);
  EXPECT_FALSE(c.isPenAndStickerLoaded);
  EXPECT_EQ(c.s_listSeparator, "\n");
  EXPECT_EQ(c.s_historyImages, "history_images");
  EXPECT_EQ(c.s_cacheToLocal, "cacheToLocal");
}

TEST(Config, EnumerationValuesAreTheStoredIntegers) {
  using Pelanor::BrushType;
  using Pelanor::GameMode;
  // These values are stored as integers, so reordering the enumerators or changing their size
  // would alter what saved data means.
  static_assert(sizeof(GameMode) == 4 && sizeof(FreeDrawMode) == 4 && sizeof(BrushType) == 4);
  EXPECT_EQ(int(GameMode::Free), 0);
  EXPECT_EQ(int(GameMode::Sticker), 4);
  EXPECT_EQ(int(FreeDrawMode::WaterColor), 4);
  EXPECT_EQ(int(BrushType::paint), 3);
  EXPECT_STREQ(toString(static_cast<GameMode>(9)), "?");  // a stored value out of range names nothing
}

TEST(Config, StartRunRestoresEveryAssignableFieldAndKeepsTheInstance) {
  Config& shared = Config::sharedConfig();
  EXPECT_EQ(&shared, &Config::sharedConfig());
  MemoryPrefStore store;
  // The shared instance outlives a single test, so a first startRun sets a known state before the
  // baseline dump is taken.
  shared.startRun("/a", &store);
  const auto initial = Pelanor::dumpConfig(shared);

  shared.Mode = Pelanor::GameMode::Magic;
  shared.curFreeDrawMode = FreeDrawMode::Eraser;
  shared.currentColor = {1, 2, 3, 4};
  shared.assetsPath = "http://x/";
  shared.ImageUrl = shared.svgUrl = "u";
  shared.lastAlbum = shared.lastAssetsPath = "l";
  shared.isBackFromGamePlay = shared.isSaveNewTexture = shared.isNewTexture = shared.isPenAndStickerLoaded = true;
  shared.historyIndex = shared.Width = shared.Height = 7;
  shared.albumFolder = shared.textureName = "t";
  shared.lineWidth = shared.minPointDistance = 3.0f;
  shared.brushType = Pelanor::BrushType::crayon;
  // The test does not assign this field. Its address shows afterwards that startRun reset the
  // object in place, so pointers into it stay good.
  const int* ratio = &shared.InterpolationRatio;

  shared.startRun("/a", &store);
  EXPECT_EQ(Pelanor::dumpConfig(shared), initial);
  // The reset state must also equal a newly built Config, which would catch a field that startRun
  // leaves out.
  EXPECT_EQ(Pelanor::dumpConfig(shared), Pelanor::dumpConfig(Config("/a")));
  EXPECT_EQ(ratio, &shared.InterpolationRatio);
  EXPECT_EQ(shared.store(), &store);
  // Detaches the local store before it is destroyed; the shared instance would otherwise keep a
  // dangling pointer into this test's stack.
  shared.startRun("", nullptr);
}

TEST(Config, DumpNamesEveryField) {
  Config c("/a");
  c.assetsPath = "/a";
  const auto j = Pelanor::dumpConfig(c);
  EXPECT_EQ(j.size(), 26u);
  // The dictionary is dumped as its number of entries, not its contents.
  EXPECT_EQ(j["ColorDict"], 55);
  EXPECT_EQ(j["Mode"], "Fill");
  EXPECT_EQ(j["curFreeDrawMode"], "Color");
  EXPECT_EQ(j["brushType"], "solid");
  EXPECT_EQ(j["currentColor"], nlohmann::json::parse("[0,0,255,255]"));
  EXPECT_EQ(j["assetsPath"], "/a");
  EXPECT_TRUE(j["lastAlbum"].is_null());
  EXPECT_EQ(j["InterpolationRatio"], 4);
  EXPECT_EQ(j["s_listSeparator"], "\n");
}

class ConfigStore : public ::testing::Test {
 protected:
  // Declared before config, which holds its address: the store is built first and destroyed last.
  MemoryPrefStore store;
  Config config{"/a", &store};
};

TEST_F(ConfigStore, AbsentKeysReadAsEmpty) {
  EXPECT_EQ(config.GetString("nothing"), "");
  EXPECT_EQ(config.GetStringList("nothing"), List{});
  EXPECT_EQ(config.HistoryImages(), List{});
  EXPECT_EQ(config.cacheToLocal(), List{});
  EXPECT_EQ(config.GetHistoryIndex("zwfolder_zw01"), 0);
  // Reading an absent key must not save the default it returns.
  EXPECT_EQ(store.writes, 0);
}

TEST_F(ConfigStore, ListsAreStoredAsSeparatedText) {
  config.setHistoryImages(List{"zwfolder_zw01_1", "zwfolder_zw01_2"});
  EXPECT_EQ(config.GetString("history_images"), "zwfolder_zw01_1\nzwfolder_zw01_2\n");
  config.setCacheToLocal(List{});
  // An empty list is stored as an empty text, so the key exists, although the list reads back just
  // like an absent one.
  EXPECT_TRUE(store.hasKey("cacheToLocal"));
  EXPECT_EQ(config.GetString("cacheToLocal"), "");
  EXPECT_EQ(config.cacheToLocal(), List{});

  // The blank line between a and b yields no item: empty pieces are dropped on reading.
  config.SetString("history_images", "a\n\nb\n");
  EXPECT_EQ(config.HistoryImages(), (List{"a", "b"}));
}

TEST_F(ConfigStore, ReadsAreFreshCopiesAndOnlyAWriteBackKeepsAChange) {
  config.setHistoryImages(List{"a_b_1"});
  auto list = config.HistoryImages();
  list.push_back("a_b_2");
  EXPECT_EQ(config.HistoryImages(), List{"a_b_1"});
  store.setString("history_images", "a_b_1\na_b_2\na_b_3\n");  // written behind the config's back
  EXPECT_EQ(config.HistoryImages().size(), 3u);
}

// No list (nullopt) differs from an empty one: the empty list overwrites the stored text with "",
// nullopt writes nothing at all.
TEST_F(ConfigStore, MissingListLeavesStoredTextUntouched) {
  config.SetString("cacheToLocal", "x_y_line\n");
  const int writes = store.writes;
  config.SetStringList("cacheToLocal", std::nullopt);
  config.setCacheToLocal(std::nullopt);
  EXPECT_EQ(store.writes, writes);
  EXPECT_EQ(config.GetString("cacheToLocal"), "x_y_line\n");
}

TEST_F(ConfigStore, HistoryIndexAndDeleteLocalData) {
  config.SetHistoryIndex("zwfolder_zw01", 5);
  EXPECT_EQ(config.GetHistoryIndex("zwfolder_zw01"), 5);
  config.setCacheToLocal(List{"zwfolder_zw01_line"});
  config.setHistoryImages(List{"zwfolder_zw01_5"});
  config.DeleteLocalData();
  // The deletion covers the cacheToLocal key alone; history images and the history index stay.
  EXPECT_FALSE(store.hasKey("cacheToLocal"));
  EXPECT_EQ(config.cacheToLocal(), List{});
  EXPECT_EQ(config.HistoryImages(), List{"zwfolder_zw01_5"});
  EXPECT_EQ(config.GetHistoryIndex("zwfolder_zw01"), 5);
}

TEST(Config, WithoutAStoreReadsAreEmptyAndWritesDropped) {
  Config c("/a");
  c.SetString("k", "v");
  c.setHistoryImages(List{"a_b_1"});
  c.SetHistoryIndex("a_b", 2);
  c.DeleteLocalData();
  EXPECT_EQ(c.GetString("k"), "");
  EXPECT_EQ(c.HistoryImages(), List{});
  EXPECT_EQ(c.GetHistoryIndex("a_b"), 0);
}

TEST(Config, AdapterForwardsToAStoreWithTheSameNames) {
  MemoryPrefStore inner;
  Pelanor::PrefStoreAdapter<MemoryPrefStore> adapter(inner);
  Config c("/a", &adapter);
  c.setHistoryImages(List{"a_b_1"});
  c.SetHistoryIndex("a_b", 1);
  EXPECT_EQ(inner.getString("history_images", ""), "a_b_1\n");
  // The index is stored as an integer directly under the picture's key, without a prefix.
  EXPECT_EQ(inner.getInt("a_b", 0), 1);
  adapter.setFloat("f", 0.5f);
  EXPECT_EQ(adapter.getFloat("f", 0), 0.5f);
  // Nothing was stored under cacheToLocal here, so the deletion must also cope with an absent key.
  c.DeleteLocalData();
  EXPECT_FALSE(adapter.hasKey("cacheToLocal"));
}
