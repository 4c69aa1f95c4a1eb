#pragma once

namespace app {

/// Registers the scene "Demo": pooled bubbles drop from the top under physics, bounce on a floor and
/// pulse with tweens until they are returned to the pool. It shows the engine running until the play
/// screen exists.
void RegisterDemoScene();

}  // namespace app
