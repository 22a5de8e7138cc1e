// The grid editor on every store of a real form, the multilingual example's main window, the way
// the component and property editors open it: applied unchanged, each store keeps every text.
#include "MainForm.h"
#include "MultilingualApp.h"

#include "editors/NewCapt.h"

#include "vcl/Headless.h"
#include "vcl/RegistryStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

// The line with a delimiter after every text of Languages languages: what Apply writes.
String Closed(String Line, Integer Languages, char Delim)
{
    // Counts the delimiters present, closes a last text that lacks its delimiter, then pads with
    // empty texts until there are Languages + 1. Example with 3 languages and '|': "Button1|OK"
    // has 1, gains a closing '|' (2), then two more: "Button1|OK|||". A line with no delimiter at
    // all, such as "Key", gets only the padding: "Key||||".
    Integer Delimiters = static_cast<Integer>(std::count(Line.begin(), Line.end(), Delim));
    if (!Line.empty() && Line.back() != Delim && Line.find(Delim) != String::npos)
        ++Delimiters, Line += Delim;
    for (; Delimiters < Languages + 1; ++Delimiters)
        Line += Delim;
    return Line;
}

TEST(ExampleFormEditors, EveryStoreOpensAndAppliesWithoutLosingAText)
{
    // Registry access goes to memory for the whole test; RegistryStore::Reset at the end undoes
    // it.
    RegistryStore::UseMemory();
    // The example reads what its user edited from the user's data folder: here an empty one.
    char DataHome[] = "/tmp/tmllang-data-XXXXXX";
    // mkdtemp fills in the XXXXXX of DataHome itself, so the same array names the folder removed
    // at the end.
    setenv("XDG_DATA_HOME", mkdtemp(DataHome), 1);
    RegisterMultilingualClasses();
    CreateMultilingualForms();
    TmlCustomLang* Lang = frmMain->mlLang1;
    // Type is what the editor is opened as and Store the list it edits; they differ only for the
    // item list, opened as collections. Rows with Collect call BuildList before the expected lines
    // are taken.
    struct {
        const char* Caption;
        TStringsType Type;
        TStringsType Store;
        bool Collect;
    } Stores[] = {
        {"Captions", stCaptions, stCaptions, true},
        {"Hints", stHints, stHints, true},
        {"DisplayLabels", stDisplayLabels, stDisplayLabels, true},
        {"Strings", stStrings, stStrings, true},
        {"Fonts", stFonts, stFonts, true},
        {"MultiLines", stMultiLines, stMultiLines, true},
        {"DlgsCaptions", stDlgsCaptions, stDlgsCaptions, false},
        {"Other strings", stOtherStrings, stOtherStrings, true},
        {"Locales", stLocales, stLocales, false},
        {"CharSets", stCharSets, stCharSets, true},
        {"Collections", stCollections, stCollections, true},
        {"ListView_TreeView_Items", stCollections, stListView_TreeView_Items, true},
    };
    const char Delim = static_cast<char>(Lang->LangDelim());
    for (const auto& S : Stores) {
        SCOPED_TRACE(S.Caption);
        TStrings* Store = Lang->GetPropListByType(S.Store);
        ASSERT_TRUE(Store);
        if (S.Collect)
            Lang->BuildList();
        std::vector<String> Expected;
        for (const String& Line : Store->ToVector())
            Expected.push_back(Closed(Line, Lang->NumOfLanguages(), Delim));
        NewCapt::ResetHandOver();
        NewCapt::Comp = Lang;
        NewCapt::ACaption = S.Caption;
        NewCapt::AStringsType = S.Type;
        if (S.Store == stListView_TreeView_Items)
            NewCapt::TLVItems = Store;
        Headless::OnModal("TDlgForm", [&](TCustomForm& Form) {
            auto& Editor = dynamic_cast<TDlgForm&>(Form);
            // One header row plus one per line, with at least one data row for Strings.
            EXPECT_EQ(Editor.Grid1->RowCount(), std::max(Store->Count() + 1, S.Type == stStrings ? 2 : 1));
            EXPECT_EQ(Editor.Grid1->ColCount(), Lang->NumOfLanguages() + 1);
            EXPECT_EQ(Editor.cbComponents->Items()->Count(), Store->Count());
            Headless::Paint(Editor.Grid1);
            Headless::Click(Editor.sbOK);
        });
        NewCapt::ShowDesigner(Store);
        EXPECT_TRUE(NewCapt::OK);
        EXPECT_EQ(Store->ToVector(), Expected);
        // Applying leaves the three language names as they were.
        EXPECT_EQ(Lang->LangNames()->ToVector(), (std::vector<String>{"ENGLISH", "GERMAN", "FRENCH"}));
    }
    FreeMultilingualForms();
    Headless::Reset();
    RegistryStore::Reset();
    std::filesystem::remove_all(DataHome);
}

} // namespace
