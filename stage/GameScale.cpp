#include "stage/GameScale.h"

void GameScale::Force_Portrait() {}
void GameScale::Force_LandScape() {}
