// Layer masks: bit n stands for node layer n (0–31); a layer outside that range is in no mask.
#pragma once

#include <cstdint>

namespace engine {

constexpr uint32_t kAllLayers = ~0u;
constexpr uint32_t layerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
constexpr bool inLayerMask(int layer, uint32_t mask) { return (layerBit(layer) & mask) != 0; }

}  // namespace engine
