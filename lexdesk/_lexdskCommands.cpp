// The handlers the window's menus, tool buttons and grid are wired to for the item and language
// commands, find, sort and incremental search, export and import. Those commands are not built
// yet: until they are, their handlers do nothing.
#include "_lexdsk.h"

void TfrmLexDesk::sbAddItemClick(TObject*) {}
void TfrmLexDesk::sbDelItemClick(TObject*) {}
void TfrmLexDesk::Cut1Click(TObject*) {}
void TfrmLexDesk::Copy1Click(TObject*) {}
void TfrmLexDesk::Paste1Click(TObject*) {}
void TfrmLexDesk::Delete1Click(TObject*) {}
void TfrmLexDesk::Multilineeditor1Click(TObject*) {}
void TfrmLexDesk::Clear1Click(TObject*) {}
void TfrmLexDesk::sbLangNamesClick(TObject*) {}
void TfrmLexDesk::Addlanguage1Click(TObject*) {}
void TfrmLexDesk::Removelanguage1Click(TObject*) {}
void TfrmLexDesk::RemoveEmptylanguages1Click(TObject*) {}
void TfrmLexDesk::Font1Click(TObject*) {}
void TfrmLexDesk::Edit1Click(TObject*) {}
void TfrmLexDesk::File1Click(TObject*) {}
void TfrmLexDesk::Tools1Click(TObject*) {}
void TfrmLexDesk::sbFindClick(TObject*) {}
void TfrmLexDesk::fdOnGridFind(TObject*) {}
void TfrmLexDesk::FindNext1Click(TObject*) {}
void TfrmLexDesk::sgRepositMouseUp(TObject*, TMouseButton, TShiftState, Integer, Integer) {}
void TfrmLexDesk::Incrementalsearch1Click(TObject*) {}
void TfrmLexDesk::edIncSrchChange(TObject*) {}
void TfrmLexDesk::edIncSrchKeyPress(TObject*, char&) {}
void TfrmLexDesk::edIncSrchExit(TObject*) {}
void TfrmLexDesk::FormDeactivate(TObject*) {}
void TfrmLexDesk::sbExportClick(TObject*) {}
void TfrmLexDesk::sbImportClick(TObject*) {}
