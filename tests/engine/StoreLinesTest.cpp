/*
 * Checks the field-level text handling of the language units: splitting lines at delimiters,
 * looking up, replacing, adding and deleting keyed lines, and converting stores when the delimiter
 * changes. A line is a key followed by one text per language, each ended by the delimiter. Its
 * lookups match the key without regard to case, while AddString and DeleteString compare
 * identifiers exactly. The last tests cover the unit's charset table, its list of INI section
 * names and XorString.
 */
#include "EngineTestSupport.h"
#include "engine/mlLngLnk.h"

#include <gtest/gtest.h>

namespace {

TEST(StoreLines, FieldsAreSplitAtSingleDelimiters)
{
    // N is a 1-based field number. Position is the 1-based index of the field's first character,
    // or 0 when the line has no such field.
    struct {
        const char* Name;
        const char* Text;
        Integer N;
        const char* Field;
        Integer Position;
    } Cases[] = {
        {"key", "K|A|B|", 1, "K", 1},
        {"language 1", "K|A|B|", 2, "A", 3},
        {"language 2", "K|A|B|", 3, "B", 5},
        {"the last delimiter only ends the last text", "K|A|B|", 4, "", 0},
        {"an empty text keeps its place", "K||B|", 2, "", 3},
        {"the text after an empty one", "K||B|", 3, "B", 4},
        {"two delimiters after the last text", "K|T||", 3, "", 5},
        {"a field beyond the line", "K|T||", 4, "", 0},
        {"a leading delimiter is skipped", "|A|B", 1, "A", 2},
        {"field 2 after a leading delimiter", "|A|B", 2, "B", 4},
        {"the last text without a closing delimiter", "K|A|B", 3, "B", 5},
        {"a line without delimiter is its key", "Key", 1, "Key", 1},
        {"a line without delimiter has no texts", "Key", 2, "", 0},
        {"an empty line", "", 1, "", 0},
        {"field 0", "K|A", 0, "", 0},
        {"a negative field", "K|A", -1, "", 0},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        // In "K|A|B|" field 2 starts after the '|' at index 2, so at 3. Field 4 would start after
        // the closing '|' at 6, past the end, so it gives 0 and "". A leading delimiter is
        // skipped, so "|A|B" has "A" as field 1.
        EXPECT_EQ(FieldPosition(C.N, C.Text, {'|'}), C.Position);
        EXPECT_EQ(ExtractWord(C.N, C.Text, {'|'}), C.Field);
    }
}

TEST(StoreLines, ExtractWordSplitsAtEveryCharacterOfTheSet)
{
    // Every character of the set splits the line, so ',' and ';' each end a field.
    EXPECT_EQ(ExtractWord(2, "a,b;c", {',', ';'}), "b");
    EXPECT_EQ(ExtractWord(3, "a,b;c", {',', ';'}), "c");
}

TEST(StoreLines, GetStringValueFindsTheFirstKeyIgnoringCase)
{
    auto Lang = Make<TmlLang>(nullptr);
    TStrings* Store = Lang->Captions();
    // The first two lines share a key that differs in case. The next two have empty keys: the key
    // is the text before the first delimiter, and with no delimiter it is empty too.
    SetLines(Store, {"Button1|OK|Valider|", "button1|second|", "|LeadingKey|", "NoDelimiter", "ÉTÉ|summer|été|"});
    struct {
        const char* Name;
        const char* Key;
        Integer Language;
        const char* Text;
    } Cases[] = {
        {"language 1", "Button1", 1, "OK"},
        {"key in other case, first line answers", "BUTTON1", 2, "Valider"},
        {"language beyond the line", "Button1", 3, ""},
        {"language 0 gives field 1", "Button1", 0, "Button1"},
        {"negative language", "Button1", -1, ""},
        {"missing key", "Missing", 1, ""},
        {"a leading delimiter makes an empty key", "", 0, "LeadingKey"},
        {"field 1 is not the key here", "LeadingKey", 1, ""},
        {"a line without delimiter has an empty key", "NoDelimiter", 0, ""},
        {"non-ASCII key compared ignoring case", "été", 2, "été"},
    };
    // Language n reads field n+1 of the first line whose key matches. Key "" with language 0 reads
    // field 1 of "|LeadingKey|", which is "LeadingKey" because field numbering skips the leading
    // delimiter.
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(Lang->GetStringValue(Store, C.Key, C.Language), C.Text);
    }
}

TEST(StoreLines, GetStringValueReadsAnyListWithTheComponentsDelimiter)
{
    auto Lang = Make<TmlLang>(nullptr);
    TStringList Plain;
    SetLines(&Plain, {"Font1|Arial|Tahoma|"});
    // Any list can be read, not only the component's own stores.
    EXPECT_EQ(Lang->GetStringValue(&Plain, "FONT1", 2), "Tahoma");
    Lang->SetLangDelim('|');
    // The plain list is not converted when the delimiter changes, so after the switch its line no
    // longer splits into the fields read here.
    EXPECT_EQ(Lang->GetStringValue(&Plain, "Font1", 1), "");
    // A null list gives an empty text.
    EXPECT_EQ(Lang->GetStringValue(nullptr, "Font1", 1), "");
}

TEST(StoreLines, ReplaceStringValueReplacesOneTextInPlace)
{
    struct {
        const char* Name;
        const char* Line;
        const char* Key;
        Integer Language;
        const char* NewText;
        const char* Result;
    } Cases[] = {
        {"language 1", "K|A|B|", "K", 1, "X", "K|X|B|"},
        {"language 2", "K|A|B|", "K", 2, "X", "K|A|X|"},
        {"the last text without closing delimiter", "K|A|B", "K", 2, "X", "K|A|X"},
        {"after the last delimiter of a short line", "K|A|", "K", 2, "X", "K|A|X"},
        {"beyond the delimiters of a short line", "K|A|", "K", 3, "X", "K|A|"},
        {"an empty text is filled", "K||B|", "K", 1, "X", "K|X|B|"},
        {"a text is emptied", "K|A|B|", "K", 1, "", "K||B|"},
        {"key compared ignoring case", "Key|A|", "KEY", 1, "X", "Key|X|"},
        {"missing key", "K|A|", "Other", 1, "X", "K|A|"},
        {"a line without delimiter has an empty key", "K", "K", 1, "X", "K"},
        {"language 0 would be the key", "K|A|", "K", 0, "X", "K|A|"},
    };
    // Only a text after the key is replaced. Language 2 of "K|A|" fills the empty tail after the
    // last delimiter, giving "K|A|X" without a closing delimiter. Language 3 has no field to fill,
    // and language 0, the key, is refused.
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        auto Lang = Make<TmlLang>(nullptr);
        SetLines(Lang->Captions(), {C.Line});
        Lang->ReplaceStringValue(Lang->Captions(), C.NewText, C.Key, C.Language);
        EXPECT_EQ(LinesOf(Lang->Captions()), TabLines({C.Result}));
    }
}

TEST(StoreLines, ReplaceStringValueChangesOnlyTheFirstMatchingLine)
{
    auto Lang = Make<TmlLang>(nullptr);
    SetLines(Lang->Captions(), {"Other|O|", "K|A|", "k|B|"});
    // Key "k" matches "K" first, ignoring case, and the later "k" line stays.
    Lang->ReplaceStringValue(Lang->Captions(), "X", "k", 1);
    EXPECT_EQ(LinesOf(Lang->Captions()), TabLines({"Other|O|", "K|X|", "k|B|"}));
}

TEST(StoreLines, AddStringReplacesTheExactIdentifierAndAppends)
{
    auto Lang = Make<TmlLang>(nullptr);
    SetLines(Lang->Strings(), {"SHelloWorld|world|", "SHello|old|", "SBye|bye|"});

    EXPECT_TRUE(Lang->AddString("SNew", {"one", "two"}));
    EXPECT_TRUE(Lang->AddString("SHello", {"new"}));
    EXPECT_TRUE(Lang->AddString("SBYE", {"case differs"}));
    EXPECT_TRUE(Lang->AddString("SNoTexts", {}));

    // Replacing deletes the old "SHello" line and appends the new one at the end; "SHelloWorld" is
    // untouched. "SBYE" differs in case, so it is added as a new line. With no texts, the line is
    // the identifier and one delimiter.
    EXPECT_EQ(LinesOf(Lang->Strings()), TabLines({"SHelloWorld|world|", "SBye|bye|", "SNew|one|two|", "SHello|new|",
                                                  "SBYE|case differs|", "SNoTexts|"}));
}

TEST(StoreLines, AddStringRefusesLinesThatWouldShiftTheLanguages)
{
    struct {
        const char* Name;
        String Ident;
        std::vector<String> Texts;
    } Cases[] = {
        {"empty identifier", "", {"text"}},
        {"delimiter in the identifier", "SA\tB", {"text"}},
        {"delimiter in the only text", "SHello", {"a\tb"}},
        {"delimiter in a later text", "SHello", {"ok", "bad\t"}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        auto Lang = Make<TmlLang>(nullptr);
        SetLines(Lang->Strings(), {"SHello|old|"});
        // A delimiter inside the identifier or any text would add a field and move every later
        // language, so the call fails and the store stays as it was.
        EXPECT_FALSE(Lang->AddString(C.Ident, C.Texts));
        EXPECT_EQ(LinesOf(Lang->Strings()), TabLines({"SHello|old|"}));
    }
}

TEST(StoreLines, AddStringChecksTheComponentsOwnDelimiter)
{
    auto Lang = Make<TmlLang>(nullptr);
    Lang->SetLangDelim('|');
    // After the switch to '|', a tab is plain text but '|' is refused.
    EXPECT_TRUE(Lang->AddString("STab", {"a\tb"}));
    EXPECT_FALSE(Lang->AddString("SBar", {"a|b"}));
    EXPECT_EQ(LinesOf(Lang->Strings()), std::vector<String>{"STab|a\tb|"});
}

TEST(StoreLines, DeleteStringDeletesOnlyTheExactIdentifier)
{
    auto Lang = Make<TmlLang>(nullptr);
    SetLines(Lang->Strings(), {"SHelloWorld|world|", "SHello|hello|", "SHello|second|"});
    // Deletion compares with case and removes only the first exact match, returning false when
    // there is none.
    EXPECT_FALSE(Lang->DeleteString("SHELLO"));
    EXPECT_FALSE(Lang->DeleteString("SMissing"));
    EXPECT_TRUE(Lang->DeleteString("SHello"));
    EXPECT_EQ(LinesOf(Lang->Strings()), TabLines({"SHelloWorld|world|", "SHello|second|"}));
}

TEST(StoreLines, ChangingTheDelimiterConvertsEveryPublishedStore)
{
    auto Lang = Make<TmlLang>(nullptr);
    // Both delimiter tabs of this line become '|' on conversion, so the '|' already in "Val|ider"
    // becomes a field boundary.
    Lang->Captions()->Add("Button1\tOK\tVal|ider\t");
    SetLines(Lang->Strings(), {"SHello|Hello|"});
    Lang->SetLangDelim('|');

    EXPECT_EQ(Lang->LangDelim(), '|');
    EXPECT_EQ(LinesOf(Lang->Strings()), std::vector<String>{"SHello|Hello|"});
    EXPECT_EQ(Lang->DlgsCaptions()->Strings(0), "Warning|Warning|");
    // The first 16 characters are the 15-character key "Currency String" and the new delimiter, so
    // Locales is converted too.
    EXPECT_EQ(Lang->Locales()->Strings(0).substr(0, 16), "Currency String|");
    // A delimiter character inside a text becomes a field boundary.
    EXPECT_EQ(Lang->GetStringValue(Lang->Captions(), "Button1", 2), "Val");
    EXPECT_EQ(Lang->GetStringValue(Lang->Captions(), "Button1", 3), "ider");
}

TEST(StoreLines, ChangingTheDelimiterWhileLoadingConvertsNothing)
{
    auto Lang = Make<TmlLang>(nullptr);
    SetLines(Lang->Captions(), {"Button1|OK|"});
    Lang->SetLoading(true);
    Lang->SetLangDelim(';');
    Lang->Loaded();
    EXPECT_EQ(Lang->LangDelim(), ';');
    // While loading, the delimiter is stored but no store is converted, and Loaded does not
    // convert them afterwards.
    EXPECT_EQ(LinesOf(Lang->Captions()), TabLines({"Button1|OK|"}));
}

TEST(StoreLines, ChangingTheDelimiterLeavesStoresTheClassDoesNotPublish)
{
    auto Linked = Make<TmlLangLinked>(nullptr);
    SetLines(Linked->Captions(), {"Button1|OK|"});
    Linked->SetLangDelim(';');
    EXPECT_EQ(Linked->Captions()->Strings(0), "Button1;OK;");
    // TmlLangLinked converts Captions but not its dialog captions. TmlCustomLang leaves its dialog
    // captions alone as well.
    EXPECT_EQ(Linked->DlgsCaptions()->Strings(0), L("Warning|Warning|"));

    auto Custom = Make<TmlCustomLang>(nullptr);
    Custom->SetLangDelim(';');
    EXPECT_EQ(Custom->DlgsCaptions()->Strings(0), L("Warning|Warning|"));
}

TEST(StoreLines, LookupsFollowEveryChangeOfTheStore)
{
    struct {
        const char* Name;
        std::function<void(TStrings*)> Change;
        const char* Key;
        const char* Text;
    } Cases[] = {
        {"line replaced", [](TStrings* S) { S->Put(1, L("SB|changed|")); }, "SB", "changed"},
        {"key renamed", [](TStrings* S) { S->Put(1, L("SRenamed|b|")); }, "SB", ""},
        {"earlier duplicate inserted", [](TStrings* S) { S->Insert(0, L("sc|first|")); }, "SC", "first"},
        {"line deleted", [](TStrings* S) { S->Delete(0); }, "SA", ""},
        {"lines moved", [](TStrings* S) { S->Exchange(0, 2); }, "SA", "a"},
        {"store cleared", [](TStrings* S) { S->Clear(); }, "SB", ""},
        {"text replaced", [](TStrings* S) { S->SetText(L("SA|text|\r\n")); }, "SA", "text"},
        {"lines assigned", [](TStrings* S) {
             TStringList Other;
             Other.Add(L("SB|assigned|"));
             S->Assign(&Other);
         },
         "SB", "assigned"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        auto Lang = Make<TmlLang>(nullptr);
        SetLines(Lang->Strings(), {"SA|a|", "SB|b|", "SC|c|"});
        // The store is read once before each change, so a result left over from an earlier lookup
        // would show in the checks below.
        ASSERT_EQ(Lang->GetText("SB"), "b");
        C.Change(Lang->Strings());
        // GetText and GetStringValue must agree after every kind of edit. An inserted "sc" line
        // wins for "SC" because it is now the first match ignoring case.
        EXPECT_EQ(Lang->GetText(C.Key), C.Text);
        EXPECT_EQ(Lang->GetStringValue(Lang->Strings(), C.Key, 1), C.Text);
    }
}

TEST(StoreLines, TablesOfTheUnit)
{
    EXPECT_STREQ(CHARSETSTR.front(), "ANSI_CHARSET");
    EXPECT_STREQ(CHARSETSTR.back(), "OEM_CHARSET");
    EXPECT_EQ(CharSetToName(204), "RUSSIAN_CHARSET");
    EXPECT_EQ(CharSetToName(77), "MAC_CHARSET");
    // A value that is not in the table gives an empty name.
    EXPECT_EQ(CharSetToName(5), "");
    Integer Value = -1;
    EXPECT_TRUE(NameToCharSet("EASTEUROPE_CHARSET", Value));
    EXPECT_EQ(Value, 238);
    // Name lookup compares with case, so the lower-case name fails.
    EXPECT_FALSE(NameToCharSet("easteurope_charset", Value));

    TStringList Names;
    Names.Add("left over");
    GetIniNames(&Names);
    // GetIniNames clears the list first, so "left over" is gone, and then adds 12 section names in
    // this order.
    EXPECT_EQ(Names.ToVector(), (std::vector<String>{"Captions", "Hints", "DisplayLabels", "Fonts", "Multilines",
                                                      "Dialogs", "Strings", "Other", "Locales", "Collections",
                                                      "CharSets", "ListView_TreeView_Items"}));
}

TEST(StoreLines, XorStringCombinesWithTheRepeatedKey)
{
    EXPECT_EQ(XorString("", "abc"), "abc");
    EXPECT_EQ(XorString("key", ""), "");
    // The key repeats over the text: 'a' (0x61) XOR 0x01 is '`' (0x60), and 'b' (0x62) XOR 0x01 is
    // 'c' (0x63).
    EXPECT_EQ(XorString("\x01", "ab"), "`c");
    // "ab" repeated gives "aba"; XOR with "abc" yields 0, 0 and 0x63 XOR 0x61, which is 0x02.
    EXPECT_EQ(XorString("ab", "abc"), String("\0\0\x02", 3));
    const String Secret = "Geheimnis: 42";
    // Applying the same key twice gives back the original text.
    EXPECT_EQ(XorString("k3y", XorString("k3y", Secret)), Secret);
}

} // namespace
