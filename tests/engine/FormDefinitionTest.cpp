/*
 * Tests that read a language component from a textual form definition and write one back. FormText
 * splices a language component body into a root that already holds a dispatcher, ReadForm parses
 * the text into a fresh root, and each test inspects the component once loading has finished.
 * Finishing a load has to resolve the dispatcher link, range-check ActiveLanguage, complete the
 * message-dialog store only when it holds exactly 15 lines, and refuse a language name that is not
 * among the names.
 */
#include "EngineTestSupport.h"

#include "vcl/Filer.h"

#include <gtest/gtest.h>

namespace {

// The message-dialog lines as a form definition writes a string list of them.
String MessageDialogLinesText(size_t Count)
{
    // Rows come from the start of DefaultDialogCaptions in order, so Count must not pass the
    // length of that table.
    String Text;
    for (size_t Row = 0; Row < Count; ++Row) {
        const String Caption = DefaultDialogCaptions[Row];
        // In form text '#9' is the TAB character, so each row reads back as key TAB caption TAB,
        // the same shape as a store line.
        Text += "      '" + DialogCaptionKey(Caption) + "'#9'" + Caption + "'#9\n";
    }
    return Text;
}

String FormText(const String& LangBody)
{
    // Disp1 comes first in the root, with two languages and FRENCH active as number 2, so a test
    // only has to supply the body of Lang1.
    return "object Form1: TComponent\n"
           "  object Disp1: TmlLangDispatcher\n"
           "    ActiveLanguage = 2\n"
           "    NumOfLanguages = 2\n"
           "    LangNames.Strings = (\n"
           "      'ENGLISH'\n"
           "      'FRENCH')\n"
           "    Language = 'FRENCH'\n"
           "  end\n"
           "  object Lang1: TRecordingLang\n" +
           LangBody +
           "  end\n"
           "end\n";
}

TOwned<TComponent> ReadForm(const String& Text)
{
    // The root is read with no owner, so the returned TOwned is what frees it.
    TReader Reader(ReadTextForm(Text));
    return TOwned<TComponent>(Reader.ReadRootComponent(nullptr));
}

TEST(FormDefinition, LoadingAFollowerSwitchesItWhenTheDispatcherIsResolved)
{
    // On its own this body is inconsistent: ActiveLanguage 3 is past NumOfLanguages 2 and the
    // names are lower case. The link to Disp1 overrides both, so the component ends on language 2
    // with the dispatcher's upper-case names and language.
    TOwned<TComponent> Form = ReadForm(FormText("    Strings.Strings = (\n"
                                                "      'SHello'#9'Hello'#9'Bonjour'#9)\n"
                                                "    NumOfLanguages = 2\n"
                                                "    ActiveLanguage = 3\n"
                                                "    LangDispatcher = Disp1\n"
                                                "    LangNames.Strings = (\n"
                                                "      'english'\n"
                                                "      'french')\n"
                                                "    Language = 'english'\n"));
    auto* Lang = dynamic_cast<TRecordingLang*>(Form->FindComponent("Lang1"));
    auto* Dispatcher = dynamic_cast<TmlLangDispatcher*>(Form->FindComponent("Disp1"));
    ASSERT_NE(Lang, nullptr);
    ASSERT_NE(Dispatcher, nullptr);
    EXPECT_FALSE(Lang->IsLoading());

    EXPECT_EQ(Dispatcher->ActiveLanguage(), 2);
    EXPECT_EQ(Dispatcher->Language(), "FRENCH");
    EXPECT_EQ(Dispatcher->References(), std::vector<TmlCustomLang*>{Lang});
    EXPECT_EQ(Lang->LangDispatcher(), Dispatcher);
    EXPECT_EQ(Lang->ActiveLanguage(), 2);
    EXPECT_EQ(Lang->BuildCount, 1);
    // Following the dispatcher collects once and applies once under marker -1. That marker is the
    // whole-component case, as opposed to the per-store markers that the store setters use.
    EXPECT_EQ(Lang->AppliedMarkers, std::vector<Integer>{-1});
    EXPECT_EQ(LinesOf(Lang->LangNames()), (std::vector<String>{"ENGLISH", "FRENCH"}));
    EXPECT_EQ(Lang->Language(), "FRENCH");
    // The first column after the key is language 1, so with language 2 active the key SHello
    // yields the second column, Bonjour.
    EXPECT_EQ(Lang->GetText("SHello"), "Bonjour");
}

TEST(FormDefinition, LoadingIgnoresAnActiveLanguageOutOfRangeAndKeepsTheNamesAsStored)
{
    // Without a dispatcher the out-of-range 3 is dropped silently during loading, and nothing is
    // applied.
    TOwned<TComponent> Form = ReadForm(FormText("    NumOfLanguages = 2\n"
                                                "    ActiveLanguage = 3\n"
                                                "    LangNames.Strings = (\n"
                                                "      'english'\n"
                                                "      'french')\n"
                                                "    Language = 'French'\n"));
    auto* Lang = dynamic_cast<TRecordingLang*>(Form->FindComponent("Lang1"));
    ASSERT_NE(Lang, nullptr);
    EXPECT_EQ(Lang->ActiveLanguage(), 1);
    EXPECT_EQ(Lang->ApplyCount(), 0);
    // Names loaded from the definition keep their case, unlike those passed to SetLangNames, which
    // upper-cases them.
    EXPECT_EQ(LinesOf(Lang->LangNames()), (std::vector<String>{"english", "french"}));
    // 'French' is accepted against 'french' regardless of case and is kept as written.
    EXPECT_EQ(Lang->Language(), "French");
}

TEST(FormDefinition, LoadingCompletesOnlyAStoreOfExactlyTheMessageDialogs)
{
    // Only a store of exactly 15 lines is completed to the full set; 14 and 16 lines stay as they
    // were read.
    for (size_t Count : {14u, 15u, 16u}) {
        SCOPED_TRACE(Count);
        TOwned<TComponent> Form =
            ReadForm(FormText("    DlgsCaptions.Strings = (\n" + MessageDialogLinesText(Count) + "    )\n"));
        auto* Lang = dynamic_cast<TmlLang*>(Form->FindComponent("Lang1"));
        ASSERT_NE(Lang, nullptr);
        EXPECT_EQ(Lang->DlgsCaptions()->Count(), Count == 15 ? DialogCaptionCount : static_cast<Integer>(Count));
    }
}

TEST(FormDefinition, ALanguageOutsideTheNamesFailsTheLoad)
{
    // Klingon is not among the default name LANGUAGE N1, and the error escapes from ReadForm
    // itself.
    EXPECT_THROW(ReadForm(FormText("    Language = 'Klingon'\n")), ELanguageError);
}

TEST(FormDefinition, WrittenInPublishedOrderWithoutDefaultsAndReadBack)
{
    // The component is built in code, so the written tree reflects only what the setters changed
    // plus what the constructor filled.
    auto Form = MakeOwner();
    auto* Lang = new TmlLang(Form.get());
    Lang->SetName("Lang1");
    Lang->SetNumLang(2);
    Lang->SetActLang(2);
    SetLines(Lang->Captions(), {"Button1|OK|Valider|"});
    SetLines(Lang->DoNotTranslate(), {"LABEL1"});
    Lang->SetTranslateType(ttGetDefault);

    TWriter Writer;
    Writer.WriteRootComponent(Form.get());
    ASSERT_EQ(Writer.Tree().Children.size(), 1u);
    std::vector<String> Written;
    for (const TFormProperty& Prop : Writer.Tree().Children[0].Properties)
        Written.push_back(Prop.Name);
    // Properties still at their defaults or empty are left out (Tag, Hints, LangDelim, Options and
    // others). DlgsCaptions and Locales appear because the constructor fills them.
    EXPECT_EQ(Written, (std::vector<String>{"Version", "Captions.Strings", "DlgsCaptions.Strings", "Locales.Strings",
                                             "NumOfLanguages", "ActiveLanguage", "DoNotTranslate.Strings",
                                             "LangNames.Strings", "Language", "TranslateType"}));

    TOwned<TComponent> Copy = ReadForm(WriteTextForm(Writer.Tree()));
    auto* Read = dynamic_cast<TmlLang*>(Copy->FindComponent("Lang1"));
    ASSERT_NE(Read, nullptr);
    EXPECT_EQ(Read->ActiveLanguage(), 2);
    // No name was set for language 2, so the padded default LANGUAGE N2 is what comes back.
    EXPECT_EQ(Read->Language(), "LANGUAGE N2");
    EXPECT_EQ(Read->TranslateType(), ttGetDefault);
    // The stores are compared one by one against the original, which covers the TAB-delimited
    // lines surviving the round trip through text.
    for (TStringsType Type : {stCaptions, stDlgsCaptions, stLocales})
        EXPECT_EQ(LinesOf(Read->GetPropListByType(Type)), LinesOf(Lang->GetPropListByType(Type)));
    EXPECT_EQ(LinesOf(Read->DoNotTranslate()), LinesOf(Lang->DoNotTranslate()));
}

} // namespace
