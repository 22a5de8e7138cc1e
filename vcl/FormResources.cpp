/*
 * Keeps two registries, one for form definitions in text and one for bitmap bytes, each a map
 * keyed by the upper-cased name. ReadComponentRes parses a single definition into a component.
 * InitInheritedComponent gathers the definitions along a class chain and reads them all in one
 * TReader pass.
 */
#include "vcl/FormResources.h"

#include "vcl/Filer.h"
#include "vcl/FormData.h"
#include "vcl/SysUtils.h"

#include <map>

namespace {
// Keyed by the upper-cased name. A function's static, so that registrations from other units'
// static initialisers find it constructed.
std::map<String, String>& Resources()
{
    static std::map<String, String> Map;
    return Map;
}

std::map<String, String>& Bitmaps()
{
    static std::map<String, String> Map;
    return Map;
}
} // namespace

bool RegisterFormResource(const String& Name, const String& Text)
{
    Resources()[UpperCase(Name)] = Text;
    return true;
}

const String* FindFormResource(const String& Name)
{
    auto It = Resources().find(UpperCase(Name));
    // The pointer refers into the map, so a later registration under the same name changes the
    // text it shows.
    return It == Resources().end() ? nullptr : &It->second;
}

bool RegisterBitmapResource(const String& Name, const String& Bytes)
{
    Bitmaps()[UpperCase(Name)] = Bytes;
    return true;
}

const String* FindBitmapResource(const String& Name)
{
    auto It = Bitmaps().find(UpperCase(Name));
    return It == Bitmaps().end() ? nullptr : &It->second;
}

TComponent* ReadComponentRes(const String& ResName, TComponent* Instance)
{
    const String* Text = FindFormResource(ResName);
    if (!Text)
        throw EResNotFound(Format("Resource %s not found", {ResName}));
    return TReader(ReadTextForm(*Text)).ReadRootComponent(Instance);
}

bool InitInheritedComponent(TComponent* Instance, TClass RootAncestor)
{
    std::vector<TFormObject> Levels;
    // Walks from the instance's class up to RootAncestor, inserting each definition it finds at
    // the front. For TForm2 derived from TForm1, the order becomes TForm1's definition, then
    // TForm2's; classes without a definition are skipped.
    for (TClass Class = Instance->ClassType(); Class && Class != RootAncestor; Class = Class->Parent())
        if (const String* Text = FindFormResource(Class->Name()))
            Levels.insert(Levels.begin(), ReadTextForm(*Text));
    if (Levels.empty())
        return false;
    TReader(std::move(Levels)).ReadRootComponent(Instance);
    return true;
}
