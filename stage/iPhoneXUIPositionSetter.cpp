/*
 * Returns a constant zero inset without reading the edge flag, so callers' positions stay
 * unshifted.
 */
#include "stage/iPhoneXUIPositionSetter.h"

float iPhoneXUIPositionSetter::iPhoneXMargin(bool) { return 0.0f; }
