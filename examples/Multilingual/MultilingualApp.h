// Setting up the multilingual example: the classes its form definitions name, and its windows.
// The program and its headless test share these.
#pragma once

#include "vcl/System.h"

#include <vector>

class TmlCustomLang;

// Registers the framework's and the engine's classes that the form definitions name.
void RegisterMultilingualClasses();
// Creates the shared data module and both windows, owned by the application; the main window
// first, so that it becomes the application's main form.
void CreateMultilingualForms();
// The language component of each window and of the data module, in the order they were made.
std::vector<TmlCustomLang*> MultilingualLanguageComponents();
// Frees what CreateMultilingualForms made.
void FreeMultilingualForms();
// The file Name in the example's folder of the user's data ($XDG_DATA_HOME, else
// ~/.local/share, then tmllang/multilingual), which is made when missing.
String MultilingualDataFile(const String& Name);
// The language number of a name (English, Deutsch, GERMAN, Français ...) or of a number 1..3;
// 0 when it names none.
Integer MultilingualLanguageNumber(const String& Name);
