#include "shell/OptionGear.h"

#include <string>

#include "board/SceneBuild.h"
#include "engine/GameObject.h"
#include "engine/input/UIControl.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/Btn_Option.h"
#include "shell/Btn_Option_Bgm.h"
#include "shell/Btn_Option_Power.h"
#include "shell/Btn_Option_Sound.h"

using engine::GameObject;
using engine::ObjectRef;
using engine::Vec2;
using engine::Vec3;
using scene::Child;

namespace {

constexpr float kGearSize = 0.44f;
constexpr float kChildSize = 0.4f;  // a folded child hides behind the gear
constexpr float kChildStep = 0.62f;
constexpr Vec2 kScreen{6.4f, 9.6f};

GameObject& Picture(GameObject& parent, const std::string& name, const char* sprite, Vec3 localPos, Vec2 size) {
  GameObject& o = Child(parent, name, localPos);
  o.AddComponent<engine::SpriteRenderer>(sprite).SetDrawSize(size);
  return o;
}

GameObject& OptionChild(GameObject& gear, const std::string& name, const char* sprite) {
  return Picture(gear, name, sprite, {0, 0, 1}, {kChildSize, kChildSize});
}

engine::UIControl& RoundControl(GameObject& o, float size) {
  auto& control = o.AddComponent<engine::UIControl>();
  control.SetCircle(size / 2);
  return control;
}

}  // namespace

Btn_Option& OptionGear::Build(GameObject& parent, Vec3 localPosition, Screen screen) {
  GameObject& gearObj = Child(parent, "Btn_Option", localPosition);
  gearObj.AddComponent<engine::SpriteRenderer>("Btn_Option").SetDrawSize({kGearSize, kGearSize});
  auto& gear = gearObj.AddComponent<Btn_Option>();
  RoundControl(gearObj, kGearSize).onClick.Add([&gear] { gear.OnClick(); });

  if (screen == Screen::Play) {
    // The backdrop covers the whole screen behind the menu and keeps touches off the board.
    GameObject& dim = Picture(gearObj, "Black_BG", "Img_Popup_Blind", {-localPosition.x, -localPosition.y, 5}, {});
    dim.AddComponent<engine::UIControl>(kScreen);
    dim.SetActive(false);
    gear.Black_BG = ObjectRef(&dim);
  }

  // The background turns about the gear (its picture hangs from its top edge).
  GameObject& bg = Picture(gearObj, "img_Option_On_Background", "img_Option_On_Background", {0, 0, 2},
                           {0.58f, 4 * kChildStep + 0.35f});
  gear.img_Option_On_Background = ObjectRef(&bg);

  // The child named Bgm switches the effects and the one named Sound the music: each shows the
  // picture of what it switches.
  GameObject& notice = OptionChild(gearObj, "Btn_Option_Notice", "Btn_Option_Notice");
  GameObject& sound = OptionChild(gearObj, "Btn_Option_Sound", "Btn_Option_Bgm");
  GameObject& bgm = OptionChild(gearObj, "Btn_Option_Bgm", "Btn_Option_Sound");
  GameObject& power = OptionChild(gearObj, "Btn_Option_Power", "Btn_Option_Power");
  GameObject& bgmOff = Picture(bgm, "img_Bgm_off", "img_Bgm_off", {0, 0, -0.1f}, {kChildSize, kChildSize});
  GameObject& soundOff = Picture(sound, "img_Sound_off", "img_Sound_off", {0, 0, -0.1f}, {kChildSize, kChildSize});
  auto& effects = bgm.AddComponent<Btn_Option_Bgm>();
  effects.btn_Option_Bgm_Off = ObjectRef(&bgmOff);
  auto& music = sound.AddComponent<Btn_Option_Sound>();
  music.btn_Option_Sound_Off = ObjectRef(&soundOff);
  RoundControl(bgm, kChildSize).onClick.Add([&effects] { effects.OnClick(); });
  RoundControl(sound, kChildSize).onClick.Add([&music] { music.OnClick(); });
  if (screen == Screen::Play) {
    // In play the power child asks to quit the level.
    RoundControl(power, kChildSize).onClick.Add([&gear] { gear.GameOff(); });
  } else {
    // On the world map it asks to quit the game.
    auto& quit = power.AddComponent<Btn_Option_Power>();
    RoundControl(power, kChildSize).onClick.Add([&quit] { quit.OnClick(); });
  }

  gear.btn_Option_Notice = ObjectRef(&notice);
  gear.btn_Option_Sound = ObjectRef(&sound);
  gear.btn_Option_Bgm = ObjectRef(&bgm);
  gear.btn_Option_Power = ObjectRef(&power);
  gear.btn_Option_Bgm_Off = ObjectRef(&bgmOff);
  gear.btn_Option_Sound_Off = ObjectRef(&soundOff);
  struct Points {
    const char* name;
    ObjectRef Btn_Option::*hide;
    ObjectRef Btn_Option::*show;
  };
  const Points points[] = {
      {"Btn_Option_Notice", &Btn_Option::hidePointForBtn_Option_Notice, &Btn_Option::showPointForBtn_Option_Notice},
      {"Btn_Option_Sound", &Btn_Option::hidePointForBtn_Option_Sound, &Btn_Option::showPointForBtn_Option_Sound},
      {"Btn_Option_Bgm", &Btn_Option::hidePointForBtn_Option_Bgm, &Btn_Option::showPointForBtn_Option_Bgm},
      {"Btn_Option_Power", &Btn_Option::hidePointForBtn_Option_Power, &Btn_Option::showPointForBtn_Option_Power},
  };
  for (int i = 0; i < 4; ++i) {
    const std::string name = points[i].name;
    gear.*points[i].hide = ObjectRef(&Child(gearObj, "hidePointFor" + name, {0, 0, 1}));
    gear.*points[i].show = ObjectRef(&Child(gearObj, "showPointFor" + name, {0, -kChildStep * (i + 1), 1}));
  }

  // Built folded, as the gear's own set-up leaves it; the notice child stays behind the gear.
  for (GameObject* o : {&power, &bgm, &sound, &bg}) o->SetActive(false);
  return gear;
}
