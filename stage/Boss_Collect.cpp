#include "stage/Boss_Collect.h"

void Boss_Collect::Force_Start() {}
