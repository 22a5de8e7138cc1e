// The dictionary manager's automation object "lexdesk.TmlLangLexDesk" (interface ITmlLangLexDesk):
// other programs look up, add and save translations through it. An object holds nothing of its
// own: every object of every client works on the one main window (frmLexDesk) of the running
// program and on the dictionary open in it. Errors reach the client with their message and the
// ProgID as source; no method shows a message box.
#pragma once

#include "vcl/ComServ.h"

inline const String LexDeskProgID = "lexdesk.TmlLangLexDesk";

class TTmlLangLexDesk : public TAutoObject {
public:
    TTmlLangLexDesk();
    ~TTmlLangLexDesk() override;

    // Opens the file into the window without the save-changes question; true when it loaded (a
    // name that does not exist gives an empty dictionary), false when the load failed (the
    // window's dictionary then stays as it was).
    bool OpenFile(const String& FileName);
    // The DefaultDictionary option.
    String GetDefaultDict();
    // Writes the dictionary to its file; true. Fails with the save's error (no dictionary open,
    // columns of one name, a file that cannot be written).
    bool Save();
    // Changes nothing.
    void Clear();
    // Whether an item cell (row 1 onwards) of any column equals AStr ignoring case.
    bool IsStrIncluded(const String& AStr);
    // ActLang's text in the first row whose BaseLang cell (row 0 included) equals Item ignoring
    // case; empty when none does. Fails for a language that the dictionary lacks.
    String GetTranslation(const String& BaseLang, const String& ActLang, const String& Item);
    // As the window's commands; not saved.
    void AddLanguage(const String& LangName);
    void RemoveLanguage(const String& LangName);
    bool IsVisible();
    // Shows or hides the window; the application no longer shows it on its own after this.
    void SetVisible(bool Value);
    // The 0-based column of the language, -1 when absent.
    SmallInt IndexOfLang(const String& LangName);
    // Stores the pair and saves: BaseLang's row holding BaseItem takes ActItem, else ActLang's row
    // holding ActItem takes BaseItem, else a row is appended. A matched row's cell is never
    // emptied (an empty item leaves it as it is). True when saved; fails as Save does, the grid
    // keeping the change.
    bool AddTranslation(const String& BaseLang, const String& ActLang, const String& BaseItem, const String& ActItem);
};

const TAutoClass& LexDeskClass();

// Registers the class with the program's automation server and handles the last release: a
// program started for a client ends then, unless its dictionary holds unsaved changes, when it
// shows its window and goes on as if the user had started it.
void RegisterLexDeskServer();
// What the program does when the last object is released; Shutdown comes set when the program
// was started for a client.
void LexDeskLastRelease(bool& Shutdown);
// Whether the program has been kept running for its unsaved changes (it then stays at every later
// last release).
bool LexDeskKeptForChanges();
// Forgets the objects made and the keeping (for tests that start the program's life again).
void ResetLexDeskServerState();
// The dictionary manager's objects alive in the program, of every client.
Integer LexDeskObjectCount();
