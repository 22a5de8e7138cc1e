// Unit LtfEditorScript: the editor's scripted mode, with which a test (or a batch job) changes
// texts and closes the window with nobody at the screen. When the variable LTFEDITOR_SCRIPT
// names a script file, every window the editor opens runs it from the event loop once it shows.
// One command a line; empty lines and lines starting with "#" are passed over:
//
//   set SECTION KEY LANGUAGE TEXT   the text of language LANGUAGE (from 1) of the entry KEY of
//                                   section SECTION; TEXT is the rest of the line after the one
//                                   blank that follows LANGUAGE, and may be empty
//   save                            saves the changes, as the Save button does
//   screenshot FILE                 writes a PNG image of the window (Qt backend)
//   close                           closes the window without asking, dropping what is unsaved
//
// A command that fails (no such entry, a save that cannot be written) is reported on the error
// output as "ltfeditor: SCRIPT line N: message", and the window closes without saving, so that a
// program waiting for the end of the editing is not left waiting.
#pragma once

#include "LtfEditorForm.h"

// The variable naming the script.
extern const char* const EditorScriptVariable;

// Runs the script that LTFEDITOR_SCRIPT names on Form from the event loop; nothing without one.
void RunEditorScriptOn(TfrmLtfEditor* Form);
// Runs the commands of Script (its lines) on Form now; raises Exception naming the line of the
// first command that fails.
void RunEditorScript(TfrmLtfEditor& Form, const String& ScriptName, const String& Script);
