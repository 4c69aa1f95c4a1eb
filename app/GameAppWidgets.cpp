// The driver's view of the shell's widgets: the busy overlay's count and what the leaving buttons
// handed to the system.
#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "platform/ShareSheet.h"
#include "platform/UrlOpener.h"
#include "shell/ScreenFit.h"
#include "shell/popups/Indicator.h"

namespace app {

void GameApp::InitWidgets() { StandloneScreen::RuntimeInit(); }

void GameApp::DumpWidgets(nlohmann::json& j) {
  // The busy users of the enabled overlays (0 while none is busy, or there is no overlay).
  j["busy"] = Indicator::BusyCount();
  // Counts only: the addresses are build settings and stay out of the output.
  const auto& shares = platform::ShareSheet::Requests();
  j["leave"] = {{"urls", platform::UrlOpener::OpenedUrls().size()},
                {"shares", shares.size()},
                {"shareSubject", shares.empty() ? std::string() : shares.back().subject}};
}

}  // namespace app
