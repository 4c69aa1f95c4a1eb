#include "shell/title/Title.h"

void Title::Awake() { OnMessage("Force_Start", [this] { Force_Start(); }); }

void Title::Force_Start() {}
