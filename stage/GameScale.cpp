/*
 * Fits the play area to the screen by setting the local scale and position of its own transform.
 * The first portrait call that succeeds measures the two board markers and stores the result;
 * later ones put that result back whatever screen size they get. The landscape call resets the
 * transform but not the stored values.
 */
#include "stage/GameScale.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Transform.h"

namespace {
// The tallest board area, in world units.
constexpr float kMaxBoardHeight = 9.3f;
}  // namespace

void GameScale::Force_Portrait() {
  Force_Portrait(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
}

void GameScale::Force_Portrait(float screenWidth, float screenHeight) {
  engine::Transform& tr = transform();
  if (!isFirstSetting) {
    tr.SetLocalScale(FixScale);
    tr.SetLocalPosition(FixPosition);
    return;
  }
  engine::GameObject* top = TopLine_Transform.get();
  engine::GameObject* bottom = BottomLine_Transform.get();
  // A call that fails here leaves isFirstSetting true, so a later one measures again.
  if (!top || !bottom || screenWidth <= 0 || screenHeight <= 0) {
    engine::Log::Error("GameScale: no board markers or no screen; the play area keeps its layout");
    return;
  }
  const float topY = top->transform().localPosition().y;
  float h = topY - bottom->transform().localPosition().y;
  // On a screen taller than 3:2 the height grows by the aspect over 1.5. At 720x1280 that is about
  // 1.185, so an h of 7 becomes about 8.3 and s about 0.89.
  if (screenHeight / screenWidth > 1.5f) h = std::min(h * (640.0f / screenWidth) * screenHeight / 960.0f, kMaxBoardHeight);
  const float s = h / kMaxBoardHeight;
  tr.SetLocalScale({s, s, 1});
  tr.SetLocalPosition({0, topY - h / 2, 0});
  FixScale = tr.localScale();
  FixPosition = tr.localPosition();
  isFirstSetting = false;
}

void GameScale::Force_LandScape() {
  transform().SetLocalScale({1, 1, 1});
  transform().SetLocalPosition({0, 0, 0});
}
