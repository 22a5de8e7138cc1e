// Palette: the component palette of the development environment, as the units' Register
// functions fill it. A page is a named list of component classes; RegisterComponents appends
// classes to a page (made when its first class arrives), and the development environment shows
// the pages in the order they were made, each with its classes in the order registered.
//
// Page names compare ignoring case; a page keeps the spelling it was first registered with. A
// class is on one page at most: registering it again (a package's Register run twice) leaves it
// where it is. Every class registered here is also put in the class registry (TypInfo.h), so
// that form definitions can create it by name.
#pragma once

#include "vcl/System.h"

#include <initializer_list>
#include <vector>

// Appends Classes to page Page. Raises EComponentError for a class that is no component.
void RegisterComponents(const String& Page, std::initializer_list<TClass> Classes);
// The pages in the order they were made.
std::vector<String> PalettePages();
// The classes of the page named Page (ignoring case), in order; empty for an unknown page.
std::vector<TClass> PaletteClasses(const String& Page);
