// The five dialogs as designed, control by control in template order: the reference that the
// resource tests hold the compiled templates and the opened dialogs against.
#pragma once

#include <windows.h>

#include <vector>

enum class ControlClass { Button, Edit, Static, ProgressBar };

struct ControlDesign {
    int id;
    ControlClass windowClass;
    DWORD style; // beyond WS_CHILD | WS_VISIBLE
    short x, y, cx, cy;
    const char* text;
};

struct DialogDesign {
    int id;
    const char* caption;
    DWORD style;
    short cx, cy;
    int menu; // 0: none
    std::vector<ControlDesign> controls;
    int defaultButton;
    std::vector<int> tabStops; // in Tab order, with a disabled custom field left out
};

// All five: 1001, 1010, 1007, 1008, 1009.
const std::vector<DialogDesign>& DialogDesigns();
const DialogDesign& DesignOf(int dialogId);
