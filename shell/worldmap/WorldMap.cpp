#include "shell/worldmap/WorldMap.h"

void WorldMap::Awake() { OnMessage("Force_Start", [this] { Force_Start(); }); }

void WorldMap::Force_Start() {}

void WorldMap::ResetWorldMap() {}

void WorldMap::SetVariables() {}
