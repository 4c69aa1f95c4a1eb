#include "shell/SplashScreen.h"

#include "engine/GameObject.h"
#include "engine/MessageBroker.h"
#include "shell/EndOfSplashScreenEvent.h"

void SplashScreen::Awake() { StartRoutine("SplashScreen", Run()); }

engine::Routine SplashScreen::Run() {
  // Never in the creation frame, so the start-up object's subscription (made at start) comes first.
  co_await engine::NextFrame();
  co_await engine::Seconds(_animationTime);
  if (_disableOnCompleted)
    if (engine::GameObject* canvas = _canvas.get()) canvas->SetActive(false);
  engine::MessageBroker::Default().Publish(Wimbro2::GameStart::EndOfSplashScreenEvent{});
}
