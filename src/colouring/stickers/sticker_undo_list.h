// StickerUndoList: the undo list of a screen that hosts stickers. The controller that owns a
// drawing screen's HistoryOperations implements it, and stickers join and leave that list:
//
//   class PaintController : public engine::ComponentOf<PaintController, engine::Controller>,
//                           public Pelanor::StickerUndoList {
//     std::vector<engine::Ref<engine::Node>>& stickerUndoList() override { return HistoryOperations; }
//   };
//
// Placing appends the sticker's node and leaves currentOrder alone; deleting removes it. The host's
// own undo lowers currentOrder for a sticker as for any other entry.
#pragma once

#include <vector>

#include "platform/core/node.h"
#include "platform/core/object.h"

namespace Pelanor {

class StickerUndoList {
 public:
  virtual ~StickerUndoList() = default;
  virtual std::vector<engine::Ref<engine::Node>>& stickerUndoList() = 0;
};

}  // namespace Pelanor
