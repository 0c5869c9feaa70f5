// Walks the DLGTEMPLATEEX layout: fixed header, three variable fields, the font, then DWORD-aligned
// items.
#include "tests/ui/template_reader.h"

#include <cstring>

namespace {

// start is the resource's first byte; item alignment is measured from it rather than from absolute
// addresses.
struct Cursor {
    const BYTE* start;
    const BYTE* at;
};

WORD Word(Cursor& cursor)
{
    WORD value;
    // Copied byte-wise because template fields need not sit at addresses aligned for a direct WORD
    // load.
    memcpy(&value, cursor.at, sizeof value);
    cursor.at += sizeof value;
    return value;
}

DWORD Dword(Cursor& cursor)
{
    DWORD value;
    memcpy(&value, cursor.at, sizeof value);
    cursor.at += sizeof value;
    return value;
}

short Short(Cursor& cursor)
{
    return static_cast<short>(Word(cursor));
}

// Texts in the templates are ASCII, so each UTF-16 unit maps to one char.
std::string String(Cursor& cursor)
{
    std::string text;
    for (WORD unit = Word(cursor); unit != 0; unit = Word(cursor)) {
        text.push_back(static_cast<char>(unit));
    }
    return text;
}

NameOrOrdinal Field(Cursor& cursor)
{
    NameOrOrdinal field = {0, ""};
    WORD first;
    memcpy(&first, cursor.at, sizeof first);
    // 0xFFFF means an ordinal follows in the next WORD; otherwise a zero-terminated string
    // follows, and a lone 0 WORD gives ordinal 0 with an empty name, the form for none.
    if (first == 0xFFFF) {
        cursor.at += sizeof first;
        field.ordinal = Word(cursor);
    } else {
        field.name = String(cursor);
    }
    return field;
}

void AlignToDword(Cursor& cursor)
{
    // Steps forward to the next multiple of 4 counted from start, e.g. offset 54 becomes 56.
    while ((cursor.at - cursor.start) % 4 != 0) {
        ++cursor.at;
    }
}

} // namespace

bool ReadDialogTemplate(int templateId, DialogTemplate* dialog)
{
    // Type 5 is RT_DIALOG; false is returned only when no such template exists under this
    // language.
    HRSRC found = FindResourceExA(NULL, MAKEINTRESOURCEA(5), MAKEINTRESOURCEA(templateId),
                                  MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    if (found == NULL) {
        return false;
    }
    Cursor cursor;
    cursor.start = static_cast<const BYTE*>(LockResource(LoadResource(NULL, found)));
    cursor.at = cursor.start;

    dialog->version = Word(cursor);
    dialog->signature = Word(cursor);
    dialog->helpId = Dword(cursor);
    dialog->exStyle = Dword(cursor);
    dialog->style = Dword(cursor);
    WORD count = Word(cursor);
    dialog->x = Short(cursor);
    dialog->y = Short(cursor);
    dialog->cx = Short(cursor);
    dialog->cy = Short(cursor);
    dialog->menu = Field(cursor);
    dialog->windowClass = Field(cursor);
    dialog->title = String(cursor);
    // The font fields are read unconditionally, so only templates whose style declares a font are
    // read correctly here.
    dialog->pointSize = Word(cursor);
    dialog->weight = Word(cursor);
    dialog->italic = *cursor.at++;
    dialog->charset = *cursor.at++;
    dialog->typeface = String(cursor);

    // Cleared so a reused DialogTemplate does not keep the controls of an earlier read.
    dialog->controls.clear();
    for (WORD i = 0; i < count; ++i) {
        // Every item begins on a DWORD boundary.
        AlignToDword(cursor);
        TemplateControl control;
        control.helpId = Dword(cursor);
        control.exStyle = Dword(cursor);
        control.style = Dword(cursor);
        control.x = Short(cursor);
        control.y = Short(cursor);
        control.cx = Short(cursor);
        control.cy = Short(cursor);
        control.id = Dword(cursor);
        control.windowClass = Field(cursor);
        control.text = Field(cursor);
        control.extraBytes = Word(cursor);
        // Skips any creation data so the next item's alignment starts from its true end.
        cursor.at += control.extraBytes;
        dialog->controls.push_back(control);
    }
    return true;
}
