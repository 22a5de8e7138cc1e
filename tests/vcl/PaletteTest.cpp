/*
 * Tests the program-wide component palette: RegisterComponents puts component classes on named
 * pages, PalettePages lists the pages in the order they were made, PaletteClasses lists one page's
 * classes, and GetClass finds a registered class by name. Every test in the process shares the
 * palette, so each test registers on "Probe ..." pages of its own and reads them back through
 * PagesAmong.
 */
#include "vcl/Palette.h"

#include "vcl/Component.h"
#include "vcl/Dialogs.h"
#include "vcl/StringList.h"
#include "vcl/TypInfo.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A component class with nothing of its own, used only by these tests.
class TPaletteProbe : public TComponent {
    VCL_CLASS(TPaletteProbe, TComponent)
public:
    using TComponent::TComponent;
};

class TPaletteProbe2 : public TPaletteProbe {
    VCL_CLASS(TPaletteProbe2, TPaletteProbe)
public:
    using TPaletteProbe::TPaletteProbe;
};

VCL_IMPLEMENT_CLASS(TPaletteProbe);
VCL_IMPLEMENT_CLASS(TPaletteProbe2);
void TPaletteProbe::DeclareProperties(TClassInfo&) {}
void TPaletteProbe2::DeclareProperties(TClassInfo&) {}

// The palette is one for the program: the tests use page names of their own and look only at
// those pages, in the palette's order.
std::vector<String> PagesAmong(const std::vector<String>& Names)
{
    std::vector<String> Pages;
    // The loop walks PalettePages() rather than Names, so the result follows the palette's order
    // and drops names that have no page.
    for (const String& Page : PalettePages())
        if (std::find(Names.begin(), Names.end(), Page) != Names.end())
            Pages.push_back(Page);
    return Pages;
}

TEST(Palette, PagesKeepTheirFirstOrderAndClassesTheirRegistrationOrder)
{
    RegisterComponents("Probe Dialogs", {TFontDialog::StaticClass(), TColorDialog::StaticClass()});
    RegisterComponents("Probe Other", {TPaletteProbe::StaticClass()});
    // The lowercase name adds to the page made above, which keeps its first spelling; "PROBE
    // DIALOGS" finds it too, so page names compare without case.
    RegisterComponents("probe dialogs", {TPrintDialog::StaticClass()});

    EXPECT_EQ(PagesAmong({"Probe Dialogs", "Probe Other", "probe dialogs"}),
              (std::vector<String>{"Probe Dialogs", "Probe Other"}));
    EXPECT_EQ(PaletteClasses("PROBE DIALOGS"),
              (std::vector<TClass>{TFontDialog::StaticClass(), TColorDialog::StaticClass(), TPrintDialog::StaticClass()}));
    EXPECT_EQ(PaletteClasses("Probe Other"), std::vector<TClass>{TPaletteProbe::StaticClass()});
    // An unknown page gives an empty list, not an error.
    EXPECT_TRUE(PaletteClasses("Probe Unknown").empty());
}

TEST(Palette, AClassRegisteredAgainStaysWhereItIs)
{
    RegisterComponents("Probe Once", {TPaletteProbe2::StaticClass(), TFindDialog::StaticClass()});
    RegisterComponents("Probe Once", {TFindDialog::StaticClass(), TPaletteProbe2::StaticClass()});
    RegisterComponents("Probe Elsewhere", {TPaletteProbe2::StaticClass()});
    EXPECT_EQ(PaletteClasses("Probe Once"),
              (std::vector<TClass>{TPaletteProbe2::StaticClass(), TFindDialog::StaticClass()}));
    EXPECT_TRUE(PaletteClasses("Probe Elsewhere").empty());
    EXPECT_TRUE(PagesAmong({"Probe Elsewhere"}).empty()) << "a page without classes is not made";
}

TEST(Palette, RegisteredClassesCanBeCreatedByName)
{
    // An earlier test may already have made the class known by name, so it is removed first;
    // GetClass then finds it only because RegisterComponents registered it again.
    UnRegisterClass(TPaletteProbe::StaticClass());
    ASSERT_EQ(GetClass("TPaletteProbe"), nullptr);
    RegisterComponents("Probe Other", {TPaletteProbe::StaticClass()});
    EXPECT_EQ(GetClass("TPaletteProbe"), TPaletteProbe::StaticClass());
}

TEST(Palette, OnlyComponentClassesAreAcceptedAndAWrongListChangesNothing)
{
    // TReplaceDialog is a component and TStringList is not; the whole list is refused, so neither
    // is placed.
    EXPECT_THROW(RegisterComponents("Probe Refused", {TReplaceDialog::StaticClass(), TStringList::StaticClass()}),
                 EComponentError);
    EXPECT_THROW(RegisterComponents("Probe Refused", {nullptr}), EComponentError);
    EXPECT_TRUE(PagesAmong({"Probe Refused"}).empty());
    EXPECT_TRUE(PaletteClasses("Probe Refused").empty());
}

} // namespace
