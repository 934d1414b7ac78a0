// Internal: finds a CJK-capable font through fontconfig and rasterises labels with SDL_ttf.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/render/texture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Log;

class FontLibrary {
 public:
  explicit FontLibrary(Log* log);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // White label on clear, bottom row first; nullptr (logged once) when no font can be found.
  std::shared_ptr<Texture> render(const std::string& utf8, int pixelSize, int wrapWidth);
  const std::string& fontPath();

 private:
  struct FontCloser { void operator()(TTF_Font* f) const; };
  TTF_Font* font(int pixelSize);
  void say(const std::string& text);

  Log* log_;
  bool ttfReady_ = false;
  bool searched_ = false;
  std::string path_;
  std::map<int, std::unique_ptr<TTF_Font, FontCloser>> fonts_;
};

}  // namespace engine
