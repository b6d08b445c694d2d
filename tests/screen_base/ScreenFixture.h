#pragma once
// The screen base tests run on the shared game fixture (useScreen changes the screen size).
#include "GameTest.h"

using ScreenTest = GameTest;
