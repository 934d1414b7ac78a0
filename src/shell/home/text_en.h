// TextEn: a label that sets itself before its first frame: on a node named "Message" it shows
// content_ch; on any other node the designed text stays. content_en is never shown.
#pragma once

#include <string>

#include "platform/core/controller.h"

namespace Pelanor {

class TextEn : public engine::ComponentOf<TextEn, engine::Controller> {
 public:
  const char* typeName() const override { return "TextEn"; }
  std::string content_en;
  std::string content_ch;

  void start() override;
};

}  // namespace Pelanor
