#pragma once

namespace engine {
class Pool;
}

/// The popup templates of the pool "PoolManager", each registered only when the pool lacks it.
namespace popup_templates {
/// The stage-result popups: "Popup_Completed", "Popup_Failed", "Popup_fail_LowPoint" and the five stuck
/// popups.
void RegisterResultPopups(engine::Pool& pool);
/// The quit, rate-me and update popups ("Popup_quit", "Popup_Rate_Me", "Popup_Update").
void RegisterShellPopups(engine::Pool& pool);
/// The lives store ("Popup_Life_Store") and the level-start popup with its play button ("Popup_Levelstart").
void RegisterLivesPopups(engine::Pool& pool);
}  // namespace popup_templates
