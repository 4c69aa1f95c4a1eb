#include "board/PotSceneSteps.h"

void PotSceneSteps::Add() {}
