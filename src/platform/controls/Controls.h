#pragma once

// Every control adapter at once.

#include "platform/controls/Buttons.h"
#include "platform/controls/Geometry.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/Label.h"
#include "platform/controls/ScrollBar.h"
#include "platform/controls/Shape.h"
#include "platform/controls/TextBox.h"
#include "platform/controls/Timer.h"
