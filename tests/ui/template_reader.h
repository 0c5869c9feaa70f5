// Reads a compiled extended dialog template (DLGTEMPLATEEX) back out of this executable's resources,
// so a test can hold every field against the design.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// A name-or-ordinal field: ordinal != 0 when the template gives a number, else name (maybe empty).
struct NameOrOrdinal {
    WORD ordinal;
    std::string name;
};

struct TemplateControl {
    DWORD helpId;
    DWORD exStyle;
    DWORD style;
    short x, y, cx, cy;
    DWORD id;
    NameOrOrdinal windowClass;
    NameOrOrdinal text;
    WORD extraBytes;
};

struct DialogTemplate {
    WORD version;
    WORD signature;
    DWORD helpId;
    DWORD exStyle;
    DWORD style;
    short x, y, cx, cy;
    NameOrOrdinal menu;
    NameOrOrdinal windowClass;
    std::string title;
    WORD pointSize;
    WORD weight;
    BYTE italic;
    BYTE charset;
    std::string typeface;
    std::vector<TemplateControl> controls;
};

// Loads dialog templateId in English (United States); false when there is no such resource.
bool ReadDialogTemplate(int templateId, DialogTemplate* dialog);
