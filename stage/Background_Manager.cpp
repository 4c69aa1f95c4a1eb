#include "stage/Background_Manager.h"

// Filled in next.
void Background_Manager::Force_Start() {}
void Background_Manager::Background_Img_SetScale(const std::string&) {}
int Background_Manager::PictureNumberOf(int) { return {}; }
