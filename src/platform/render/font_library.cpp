/*
 * Finds a font file through fontconfig and rasterises labels with it into textures. The search
 * waits until a font is first needed, and its result, even an empty one, is kept. From there
 * render() asks font() for the size, which opens it or takes it from the map of open fonts, and
 * copies SDL's surface into a Texture. Failures are logged or passed on as nullptr, so callers
 * must expect no texture.
 */
#include "platform/render/font_library.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>

#include "platform/core/log.h"

namespace engine {

namespace {
struct SurfaceFree { void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); } };
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The first installed font that can show Chinese and, preferably, Latin letters too (labels mix
// both, and SDL_ttf does not fall back between fonts).
std::string findCjkFont() {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return {};
  std::string found;
  // The first pass accepts only fonts with both Chinese and Latin letters; the second settles for
  // Chinese alone.
  for (int pass = 0; pass < 2 && found.empty(); ++pass)
  for (const char* name : {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "WenQuanYi Zen Hei", "Droid Sans Fallback",
                           "sans-serif:lang=zh-cn"}) {
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(name));
    if (!pat) continue;
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pat, &result);
    FcPatternDestroy(pat);
    if (!match) continue;
    FcChar8* file = nullptr;
    FcCharSet* chars = nullptr;
    const bool hasFile = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file;
    // FcFontMatch returns the closest font it has, which need not be the one named, so the
    // character set itself is checked with two sample characters.
    const bool cjk = FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch && chars &&
                     FcCharSetHasChar(chars, 0x4FDD) && FcCharSetHasChar(chars, 0x5B58);  // 保存
    const bool latin = chars && FcCharSetHasChar(chars, 'G') && FcCharSetHasChar(chars, 'g');
    // The string belongs to match, so it is copied into found before the pattern is destroyed.
    if (hasFile && cjk && (latin || pass == 1)) found = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
    if (!found.empty()) break;
  }
  FcConfigDestroy(config);
  return found;
}
}  // namespace

void FontLibrary::FontCloser::operator()(TTF_Font* f) const {
  if (f) TTF_CloseFont(f);
}

FontLibrary::FontLibrary(Log* log) : log_(log) {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) say(std::string("Text: SDL_ttf failed to start: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
  // Fonts must be closed before TTF_Quit shuts the library down; the map would otherwise be
  // destroyed only after this body.
  fonts_.clear();
  if (ttfReady_) TTF_Quit();
}

void FontLibrary::say(const std::string& text) {
  if (log_) log_->line(text);
  else std::fprintf(stderr, "%s\n", text.c_str());
}

const std::string& FontLibrary::fontPath() {
  if (!searched_) {
    // Set before the search so that a failed one is neither repeated nor logged again.
    searched_ = true;
    path_ = findCjkFont();
    if (path_.empty()) say("Text: no font that can show Chinese was found; install fonts-wqy-microhei");
  }
  return path_;
}

TTF_Font* FontLibrary::font(int px) {
  if (!ttfReady_ || fontPath().empty()) return nullptr;
  if (auto it = fonts_.find(px); it != fonts_.end()) return it->second.get();
  // Clearing closes every open font, so a pointer from an earlier call may not be kept across a
  // call for another size. The check runs before the insertion, so the map holds at most 25 fonts.
  if (fonts_.size() > 24) fonts_.clear();  // sizes come and go with zoom; keep the set small
  TTF_Font* f = TTF_OpenFont(path_.c_str(), px);
  if (!f) {
    say("Text: cannot open font " + path_ + ": " + TTF_GetError());
    return nullptr;
  }
  fonts_[px].reset(f);
  return f;
}

std::shared_ptr<Texture> FontLibrary::render(const std::string& utf8, int px, int wrap) {
  TTF_Font* f = font(px);
  if (!f || utf8.empty()) return nullptr;
  const SDL_Color white{255, 255, 255, 255};
  SurfacePtr raw(wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, utf8.c_str(), white, Uint32(wrap))
                          : TTF_RenderUTF8_Blended(f, utf8.c_str(), white));
  if (!raw) return nullptr;  // e.g. invalid UTF-8: draw nothing
  // Converting to RGBA32 fixes the byte order at four bytes a pixel, which the row copy below
  // relies on.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return nullptr;
  auto tex = std::make_shared<Texture>(rgba->w, rgba->h);
  const auto* base = static_cast<const uint8_t*>(rgba->pixels);
  // SDL stores the top row first and the texture the bottom row first, so rows are flipped: in a
  // label 10 high, row 0 goes to row 9. Source rows step by pitch, which can exceed width times 4.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(tex->row(rgba->h - 1 - y).data(), base + size_t(y) * size_t(rgba->pitch), size_t(rgba->w) * 4);
  return tex;
}

}  // namespace engine
