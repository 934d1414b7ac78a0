/*
 * Overwrites a label's text at start, provided its node also carries a text component.
 */
#include "shell/home/text_en.h"

#include "platform/core/node.h"
#include "platform/render/text.h"

namespace Pelanor {

void TextEn::start() {
  if (node()->name != "Message") return;
  if (auto* text = node()->get<engine::Text>()) text->text = content_ch;
}

}  // namespace Pelanor
