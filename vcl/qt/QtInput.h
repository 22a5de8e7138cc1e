// The user's keyboard and mouse input from Qt in the framework's terms: virtual key codes, shift
// states, mouse buttons, and the character a key types.
#pragma once

#include "vcl/Controls.h"

#include <QKeyEvent>
#include <QMouseEvent>

// The virtual key code of a key event, 0 for a key the framework has no code for. Keys that
// Qt names by the character they type (shifted punctuation) get the code of their key on a US
// keyboard.
Word VirtualKeyOf(const QKeyEvent& Event);
TShiftState ShiftStateOf(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons);
// False for a button the framework does not know (back, forward ...).
bool MouseButtonOf(Qt::MouseButton Button, TMouseButton& Result);
// What a key types: a single ASCII character (a control character for Ctrl+letter, Return,
// Backspace, Tab, Escape) or UTF-8 text; empty when it types nothing.
String TypedText(const QKeyEvent& Event, Word Key, TShiftState Shift);
