#pragma once
#include <string_view>

namespace engine {
class GameObject;
}

/// Finds an active scene object by name (World::Find on the current world) for the board's pieces,
/// which look their managers up by name each time they are refreshed. A found object is remembered
/// while it stays alive, active and so named. A name that no object has, active or not, is not
/// searched again until the frame or the number of live objects changes, so a board of pooled bubbles
/// refreshing against managers that the scene does not (yet) have does not walk the whole scene for
/// each bubble; an object switched on is found at once, one renamed to the name from the next frame.
engine::GameObject* FindSceneObject(std::string_view name);
