#pragma once
#include <string_view>

namespace engine {
class GameObject;
}

/// Finds an active scene object by name (World::Find on the current world) for the board's pieces,
/// which look their managers up by name each time they are refreshed. A found object is remembered
/// while it stays alive and active; a name not found is not searched again until the frame or the
/// number of live objects changes, so a board of pooled bubbles refreshing against managers that
/// the scene does not (yet) have does not walk the whole scene for each bubble.
engine::GameObject* FindSceneObject(std::string_view name);
