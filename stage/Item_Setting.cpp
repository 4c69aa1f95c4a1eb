#include "stage/Item_Setting.h"

// Filled in next.
void Item_Setting::Force_Start(bool, const std::string&) {}
