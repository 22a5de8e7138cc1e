/*
 * Keeps the component palette as one process-wide list of named pages, each holding component
 * classes in the order they were registered. RegisterComponents checks a whole list first, then
 * puts each class in the class registry and appends it to the page whose name matches ignoring
 * case, making that page when it is missing; a class already on any page is left where it is.
 * PalettePages and PaletteClasses return copies of what the list holds.
 */
#include "vcl/Palette.h"

#include "vcl/Component.h"
#include "vcl/SysUtils.h"
#include "vcl/TypInfo.h"

#include <algorithm>

namespace {

struct TPalettePage {
    String Name;
    std::vector<TClass> Classes;
};

std::vector<TPalettePage>& Pages()
{
    // A function-local static is built on its first call, so the list exists whenever a
    // registration runs, whatever order static initialization takes.
    static std::vector<TPalettePage> ThePages;
    return ThePages;
}

TPalettePage* FindPage(const String& Name)
{
    for (TPalettePage& Page : Pages())
        if (AnsiSameText(Page.Name, Name))
            return &Page;
    return nullptr;
}

TPalettePage& PageNamed(const String& Name)
{
    if (TPalettePage* Page = FindPage(Name))
        return *Page;
    // A new page goes at the end, which gives PalettePages its creation order; the returned
    // reference is only good until the next push_back, which may reallocate.
    Pages().push_back({Name, {}});
    return Pages().back();
}

bool IsOnPalette(TClass ComponentClass)
{
    return std::any_of(Pages().begin(), Pages().end(), [ComponentClass](const TPalettePage& Page) {
        return std::find(Page.Classes.begin(), Page.Classes.end(), ComponentClass) != Page.Classes.end();
    });
}

} // namespace

void RegisterComponents(const String& Page, std::initializer_list<TClass> Classes)
{
    // Every class is checked before the palette changes, so a wrong list changes nothing.
    for (TClass ComponentClass : Classes)
        if (!ComponentClass || !ComponentClass->InheritsFrom(TComponent::StaticClass()))
            throw EComponentError(
                Format("%s is no component class", {ComponentClass ? ComponentClass->Name() : String("(nil)")}));
    for (TClass ComponentClass : Classes) {
        RegisterClass(ComponentClass);
        // The check covers every page, so a class registered again under another page stays on its
        // first page, though RegisterClass still runs for it each time.
        if (!IsOnPalette(ComponentClass))
            PageNamed(Page).Classes.push_back(ComponentClass);
    }
}

std::vector<String> PalettePages()
{
    std::vector<String> Names;
    for (const TPalettePage& Page : Pages())
        Names.push_back(Page.Name);
    return Names;
}

std::vector<TClass> PaletteClasses(const String& Page)
{
    const TPalettePage* Found = FindPage(Page);
    // Returns a copy, so later registrations do not change a list a caller already holds.
    return Found ? Found->Classes : std::vector<TClass>();
}
