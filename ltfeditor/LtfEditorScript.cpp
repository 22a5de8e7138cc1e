/*
 * Runs the scripted mode's commands on one editor window. RunEditorScriptOn reads the script's
 * name from the environment and posts a task to the event loop. That task reads the file and hands
 * it to RunEditorScript, which passes each command line to RunCommand. RunCommand calls the form's
 * SetText, SaveChanges or CloseDiscarding, or the backend's screenshot. The first failing command
 * ends the script, and its message, naming the line, is reported once.
 */
#include "LtfEditorScript.h"

#include "vcl/Backend.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

#include <cstdlib>
#include <iostream>

const char* const EditorScriptVariable = "LTFEDITOR_SCRIPT";

namespace {

// The first blank-separated word of Line from Position on, Position moved past it and past the
// one blank after it.
String NextWord(const String& Line, std::size_t& Position)
{
    // Words split at single blanks, so two blanks in a row give an empty word. Past the end of the
    // line, every call returns an empty word and leaves Position at the line's end.
    const std::size_t End = std::min(Line.find(' ', Position), Line.size());
    String Word = Line.substr(Position, End - Position);
    Position = std::min(End + 1, Line.size());
    return Word;
}

void RunCommand(TfrmLtfEditor& Form, const String& Line)
{
    std::size_t Position = 0;
    const String Command = NextWord(Line, Position);
    if (Command == "set") {
        const String Section = NextWord(Line, Position);
        const String Key = NextWord(Line, Position);
        const String Language = NextWord(Line, Position);
        Integer Number = 0;
        if (!TryStrToInt(Language, Number))
            throw Exception(Format("\"%s\" is no language number.", {Language}));
        // Position stands just past the blank after LANGUAGE, so the text keeps its own blanks;
        // "set S K 2" leaves it empty.
        Form.SetText(Section, Key, Number, Line.substr(Position));
    } else if (Command == "save") {
        Form.SaveChanges();
    } else if (Command == "screenshot") {
        const String File = Line.substr(Position);
        if (!Backend().SaveScreenshot(Form, File))
            throw Exception(Format("No screenshot could be written to \"%s\" (the headless backend has no pixels).", {File}));
    } else if (Command == "close") {
        Form.CloseDiscarding();
    } else {
        throw Exception(Format("Unknown command \"%s\".", {Command}));
    }
}

} // namespace

void RunEditorScript(TfrmLtfEditor& Form, const String& ScriptName, const String& Script)
{
    TStringList Lines;
    Lines.SetText(Script);
    for (Integer Index = 0; Index < Lines.Count(); ++Index) {
        const String Line = Lines.Strings(Index);
        if (Trim(Line).empty() || Line[0] == '#')
            continue;
        try {
            RunCommand(Form, Line);
        } catch (const Exception& E) {
            throw Exception(Format("%s line %d: %s", {ScriptName, Index + 1, E.Message()}));
        }
    }
}

void RunEditorScriptOn(TfrmLtfEditor* Form)
{
    const char* ScriptFile = std::getenv(EditorScriptVariable);
    if (!ScriptFile || !*ScriptFile)
        return;
    const String ScriptName = ScriptFile;
    const TControlGuard Guard(*Form);
    // Posting lets the window show before any command runs; Guard tells whether the window was
    // destroyed before the task ran.
    Application->Post([Form, Guard, ScriptName] {
        if (Guard.Gone())
            return;
        try {
            RunEditorScript(*Form, ScriptName, ReadFileBytes(ScriptName));
        } catch (const Exception& E) {
            std::cerr << "ltfeditor: " << E.Message() << std::endl;
            // The failed commands may already have removed the window, so Guard is asked again.
            if (!Guard.Gone())
                Form->CloseDiscarding();
        }
    });
}
