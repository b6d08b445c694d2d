#pragma once
// The header tests run on the shared game fixture.
#include "GameTest.h"

using HudTest = GameTest;
