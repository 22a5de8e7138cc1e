// The package's registration: the palette pages with their classes and icons, and which editor
// the environment finds for each kind of component and each of its string-list properties.
#include "PackageTestSupport.h"

#include "package/CaptionsEditor.h"
#include "package/dntcedit.h"
#include "package/mlreg.h"
#include "package/mlregres.h"

#include "engine/mlCompFormStorage.h"
#include "engine/mlCompLabel.h"
#include "engine/mlDialog.h"
#include "engine/mlLngLnk.h"
#include "engine/mlLngTLV.h"

#include "editors/mlLangRT.h"
#include "editors/rtimelng.h"

#include "ide/LibIntf.h"

#include "vcl/Palette.h"

#include <typeindex>

namespace {

// Registers under Package so TearDown can remove the package's editors by that number. Palette
// images are then removed class by class from both pages.
class mlregTest : public PackageTest {
protected:
    // The number the registrations are tied to and later removed by.
    static constexpr Integer Package = 4101;
    void SetUp() override
    {
        PackageTest::SetUp();
        // Every registration between this call and the reset to 0 is counted as the package's.
        SetRegisteringPackage(Package);
        mlregres::Register();
        mlDialog::Register();
        mlreg::Register();
        SetRegisteringPackage(0);
    }
    void TearDown() override
    {
        UnregisterPackageEditors(Package);
        for (TClass Class : PaletteClasses("Norvexa"))
            PaletteImages().UnregisterPaletteImage(Class);
        for (TClass Class : PaletteClasses("mlDialogs"))
            PaletteImages().UnregisterPaletteImage(Class);
        PackageTest::TearDown();
    }
};

// Class names in the order given, for readable comparisons.
std::vector<String> ClassNames(const std::vector<TClass>& Classes)
{
    std::vector<String> Names;
    for (TClass Class : Classes)
        Names.push_back(Class->Name());
    return Names;
}

// The first page's classes come in the order they are registered, the second page holds 10, and
// every class on either page has an image.
TEST_F(mlregTest, ThePagesHoldTheComponentsAndTheDialogsInOrderEachWithItsIcon)
{
    EXPECT_EQ(ClassNames(PaletteClasses("Norvexa")),
              (std::vector<String>{"TmlLang", "TmlLangRTSE", "TmlLangRT", "TmlLangLinked", "TmlLangTLV",
                                   "TmlLangDispatcher", "TmlLabel", "TmlFormStorage"}));
    EXPECT_EQ(PaletteClasses("mlDialogs").size(), 10u);
    for (const char* Page : {"Norvexa", "mlDialogs"})
        for (TClass Class : PaletteClasses(Page))
            EXPECT_NE(PaletteImages().GetPaletteImage(Class), nullptr) << Class->Name();
}

// The editor classes the environment finds for each string-list property, by component kind.
TEST_F(mlregTest, EveryLanguageComponentGetsTheVerbsAndTheStoreEditorsAndTheOthersNone)
{
    // The expected editor for each property name. The list-and-tree property shares the Captions
    // editor, and LangNames gets the generic class editor even on a language component.
    const std::vector<std::pair<String, std::type_index>> Editors{
        {"Captions", typeid(TCaptionsProperty)},
        {"Hints", typeid(THintsProperty)},
        {"DisplayLabels", typeid(TDisplayLabelsProperty)},
        {"Strings", typeid(TmlStringsProperty)},
        {"Fonts", typeid(TFontsProperty)},
        {"MultiLines", typeid(TMultiLinesProperty)},
        {"DlgsCaptions", typeid(TDlgsCaptionsProperty)},
        {"OtherStrings", typeid(TOthersProperty)},
        {"Locales", typeid(TLocalesProperty)},
        {"CharSets", typeid(TCharSetsProperty)},
        {"Collections", typeid(TCollectionsProperty)},
        {"DoNotTranslate", typeid(TDNTProperty)},
        {"ListView_TreeView_Items", typeid(TCaptionsProperty)},
        {"LangNames", typeid(TClassProperty)},
    };
    // A component and whether it counts as a language component.
    struct TKind {
        TComponent* Component;
        bool Language;
    };
    // Each on a form of its own: a form takes one language component.
    std::vector<std::unique_ptr<TComponent, TFreeDeleter>> Alone;
    // Returns its argument, so a component can be kept and placed in Kinds in the same expression.
    auto Keep = [&](TComponent* Component) {
        Alone.emplace_back(Component);
        return Component;
    };
    const std::vector<TKind> Kinds{
        {Keep(new TmlLang(nullptr)), true},
        {Keep(new TmlLangLinked(nullptr)), true},
        {Keep(new TmlLangTLV(nullptr)), true},
        {Keep(new TmlLangRT(nullptr)), true},
        {Keep(new TmlLangRTSE(nullptr)), true},
        {Keep(new TmlLangDispatcher(nullptr)), false},
        {Keep(new TmlLabel(nullptr)), false},
        {Keep(new TmlFormStorage(nullptr)), false},
    };
    for (const TKind& Kind : Kinds) {
        TComponent* Component = Kind.Component;
        SCOPED_TRACE(Component->ClassName());
        // Language components get the Captions editor with 11 verbs; the others get an editor with
        // no verbs.
        auto ComponentEditor = GetComponentEditor(Component, &Designer);
        EXPECT_EQ(dynamic_cast<TCaptionsEditor*>(ComponentEditor.get()) != nullptr, Kind.Language);
        EXPECT_EQ(ComponentEditor->GetVerbCount(), Kind.Language ? 11 : 0);
        // Every string-list property must appear in Editors. The ASSERT stops the test on a name
        // the table does not know.
        for (const String& Property : StringsProperties(Component)) {
            auto Editor = GetPropertyEditor({Component}, Component->ClassType(), GetPropInfo(Component, Property), &Designer);
            const auto Expected = std::find_if(Editors.begin(), Editors.end(), [&](const auto& E) { return E.first == Property; });
            ASSERT_NE(Expected, Editors.end()) << Property;
            // Dereferenced so that typeid gives the editor's dynamic class, not the pointer's
            // type.
            const auto& Made = *Editor;
            // Components that are not language components get the generic class editor for every
            // string-list property.
            EXPECT_EQ(std::type_index(typeid(Made)), Kind.Language ? Expected->second : typeid(TClassProperty)) << Property;
        }
    }
    // Kinds[2] is the TmlLangTLV and Kinds[0] the TmlLang; only the first has the property.
    EXPECT_NE(GetPropInfo(Kinds[2].Component, "ListView_TreeView_Items"), nullptr);
    EXPECT_EQ(GetPropInfo(Kinds[0].Component, "ListView_TreeView_Items"), nullptr) << "only on the tree and list component";
}

} // namespace
