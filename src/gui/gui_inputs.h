#pragma once
// The input controls the screens lay out: edit boxes, check boxes, radio buttons and list
// boxes.
#include "gui/gui_edit.h"
#include "gui/gui_list_box.h"
#include "gui/gui_toggles.h"
