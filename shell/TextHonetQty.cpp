/*
 * Ties a text item to the stored honey through a subscription kept in honey_.
 */
#include "shell/TextHonetQty.h"

#include "data/UserDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/render/TextRenderer.h"
#include "shell/StringExt.h"

void TextHonetQty::Start() {
  auto* users = Tarvello::LocalData::UserDataManager::Instance();
  if (!users) {
    engine::Log::Error("TextHonetQty: there is no user record to read the honey from");
    return;
  }
  engine::Ref<engine::TextRenderer> text(gameObject().GetComponent<engine::TextRenderer>());
  // The callback captures a Ref and checks it, so a change that arrives after the text is gone
  // does nothing.
  honey_ = users->Data().Honey.Subscribe([text](int32_t honey) {
    if (engine::TextRenderer* t = text.get()) t->SetText(StringExt::NumToString(honey));
  });
}
