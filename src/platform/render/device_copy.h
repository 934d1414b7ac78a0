// Internal: a texture's copy on one SDL renderer. Included by the renderer's .cpp files only.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/render/texture.h"

namespace engine {

struct Texture::DeviceCopy {
  std::weak_ptr<void> device;  // expires when its SDL_Renderer (which owns the texture) goes
  SDL_Texture* texture = nullptr;
  uint64_t version = 0;
  FilterMode mode = FilterMode::Bilinear;
  DeviceCopy() = default;
  DeviceCopy(const DeviceCopy&) = delete;
  DeviceCopy& operator=(const DeviceCopy&) = delete;
  ~DeviceCopy() {
    if (texture && !device.expired()) SDL_DestroyTexture(texture);
  }
};

}  // namespace engine
