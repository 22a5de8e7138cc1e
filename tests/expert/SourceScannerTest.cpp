/*
 * Tests the source scanner from finding literals to rewriting the unit. ScanSource reads a unit
 * from its start line on and returns rows, each with decoded text, 1-based byte position, span
 * length, identifier and replacement call. RewriteSource turns a reviewed subset of those rows
 * into byte edits plus identifier/text pairs, or into an error and nothing else. AddStringPairs
 * stores the pairs, and ApplyEdits splices the edits into the unit. Most tests are tables of
 * cases: each body is scanned and its rows are compared against expected texts and exact source
 * spans.
 */
#include "ExpertTestSupport.h"

#include "expert/SourceLexer.h"

#include <gtest/gtest.h>

namespace {

// One expected row: the decoded text the scanner reports, and the exact bytes its Position and
// Length must select in the unit.
struct TExpected {
    const char* Text;
    const char* Span; // the literal as it stands in the source
};

// Checks rows in order. A row's Position is 1-based, so the span is read from Position - 1.
// Positions must rise strictly, which means rows come in source order and no literal is reported
// twice.
void ExpectRows(const String& Unit, const TSourceScan& Scan, const std::vector<TExpected>& Expected)
{
    // ASSERT, not EXPECT, so a wrong count stops here before Scan.Rows is indexed past its end.
    ASSERT_EQ(Scan.Rows.size(), Expected.size());
    Integer Previous = 0;
    for (std::size_t I = 0; I < Expected.size(); ++I) {
        const TFoundString& Row = Scan.Rows[I];
        EXPECT_EQ(Row.Text, Expected[I].Text) << "row " << I;
        EXPECT_EQ(Unit.substr(Row.Position - 1, Row.Length), Expected[I].Span) << "row " << I;
        // Previous starts at 0, so the first row needs a position of at least 1.
        EXPECT_GT(Row.Position, Previous);
        Previous = Row.Position;
    }
}

// Pascal rules shown by the cases: no row for an empty literal, a GetText argument (any case,
// blanks or line breaks before it), case labels, set elements, range bounds, or a text holding a
// tab. A single character elsewhere stays a row. An unterminated literal runs to its line's end
// and is skipped.
TEST(SourceScanner, FindsTheLiteralsOfPascalRoutineBodies)
{
    struct {
        const char* Name;
        const char* Body;
        std::vector<TExpected> Rows;
    } Cases[] = {
        {"a plain literal", "  ShowMessage('Hello');\n", {{"Hello", "'Hello'"}}},
        {"a doubled apostrophe is one literal", "  S := 'It''s';\n", {{"It's", "'It''s'"}}},
        {"four apostrophes hold one", "  S := '''';\n", {{"'", "''''"}}},
        {"an empty literal is skipped, the next one found exactly", "  S := '' + 'abc';\n", {{"abc", "'abc'"}}},
        {"literals around a character code", "  S := 'ab'#13'cd';\n", {{"ab", "'ab'"}, {"cd", "'cd'"}}},
        {"an apostrophe in braces", "  { it's here } S := 'x';\n", {{"x", "'x'"}}},
        {"an apostrophe in (* *) over two lines", "  (* don't\n  it's *) S := 'y';\n", {{"y", "'y'"}}},
        {"an apostrophe in a line comment", "  // don't\n  S := 'z';\n", {{"z", "'z'"}}},
        {"a comment opener inside a literal", "  S := '{'; T := '(*';\n", {{"{", "'{'"}, {"(*", "'(*'"}}},
        {"C++ comment openers mean nothing", "  S := 'a' /* 'b' */;\n", {{"a", "'a'"}, {"b", "'b'"}}},
        {"the argument of GetText", "  S := Form1.mlLang1.GetText('IDS_1');\n", {}},
        {"GetText ignoring case, blanks and line breaks between",
         "  S := gettext('a') + GetText( 'b' ) + GetText(\r\n    'c') + MyText( 'd');\n", {{"d", "'d'"}}},
        {"case labels, their lists and ranges",
         "  case C of\n    'a': S := 'one';\n    'b', 'c' : S := 'two';\n    'd'..'f', '''', cG,\n    #0: ;\n"
         "    'h' {why} : ;\n  end;\n",
         {{"one", "'one'"}, {"two", "'two'"}}},
        {"elements and bounds of sets", "  if C in ['a'..'z', '_'] + ['.'] then S := Format('%s', [Name('x')]);\n",
         {{"%s", "'%s'"}, {"x", "'x'"}}},
        {"a range's bounds", "  type TLetter = 'a'..'z';\n", {}},
        {"a character elsewhere stays a row, and so does a longer text before a colon",
         "  C := 'a'; Write('Total':10, 'b');\n", {{"a", "'a'"}, {"Total", "'Total'"}, {"b", "'b'"}}},
        {"a text holding the store's delimiter", "  S := 'a\tb';\n", {}},
        {"an unterminated literal takes its line", "  S := 'abc;\n  T := 'd';\n", {{"d", "'d'"}}},
    };
    // One form serves all cases; its store stays empty here, since nothing in this test adds to
    // it.
    TFormWithLang Form;
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Each body is wrapped into a whole unit for the edition before scanning, so the rows fall
        // after the start line.
        const String Unit = UnitWith(Delphi3(), C.Body);
        ExpectRows(Unit, ScanSource(Unit, Delphi3(), "Form1", *Form.Lang), C.Rows);
    }
}

TEST(SourceScanner, FindsTheLiteralsOfCppRoutineBodies)
{
    struct {
        const char* Name;
        const char* Body;
        std::vector<TExpected> Rows;
    } Cases[] = {
        {"a plain literal", "  ShowMessage(\"Hello\");\n", {{"Hello", "\"Hello\""}}},
        {"an escaped quote stays inside", "  s = \"a\\\"b\";\n", {{"a\"b", "\"a\\\"b\""}}},
        {"escapes decoded", "  s = \"\\x41\\102\\u00e9\\n\\\\\";\n", {{"AB\xC3\xA9\n\\", "\"\\x41\\102\\u00e9\\n\\\\\""}}},
        {"adjacent literals are one", "  s = \"a\"\"b\"; Use(\"c\" \\\n \"d\");\n",
         {{"ab", "\"a\"\"b\""}, {"cd", "\"c\" \\\n \"d\""}}},
        {"adjacent over lines and comments", "  Use(\"one \" /* c */ \"two\" // c\r\n      \"three\");\n",
         {{"one twothree", "\"one \" /* c */ \"two\" // c\r\n      \"three\""}}},
        {"encoding prefixes are left alone", "  w = L\"w\"; x = u8\"x\"; y = U\"y\"; z = u\"z\"; v = \"v\";\n",
         {{"v", "\"v\""}}},
        {"a prefix on any piece leaves the run alone",
         "  w = L\"Wide \"\"text\"; x = L\"a\" /* c */ \"b\"; y = \"c\" u8\"d\"; z = L\"e\"\n    \"f\";\n", {}},
        {"raw literals whole", "  a = R\"(say \"hi\")\"; b = LR\"x(c)\" d)x\"; e = u8R\"(\n\"f\")\"; g = \"g\";\n",
         {{"g", "\"g\""}}},
        {"a raw literal without its closer takes the rest", "  a = R\"x(b)\";\n  c = \"c\";\n", {}},
        {"preprocessor directives",
         "#include \"Unit2.h\"\n  #  pragma message(\"m\")\n#error \"e\" \\\n \"still\"\n#line 20 \"f.cpp\"\n"
         "  s = \"code\"; t = a # \"b\";\n",
         {{"code", "\"code\""}, {"b", "\"b\""}}},
        {"a #define body stays, on its own lines only", "#define A \"x\" \\\n  \"y\"\n  \"z\";\n",
         {{"xy", "\"x\" \\\n  \"y\""}, {"z", "\"z\""}}},
        {"the argument of GetText after blanks", "  s = GetText( \"IDS_1\" ) + GetText(\n  \"IDS_\" \"2\");\n", {}},
        {"a character literal holding a quote", "  if (c == '\"') s = \"x\";\n", {{"x", "\"x\""}}},
        {"an escaped apostrophe", "  if (c == '\\'') s = \"y\";\n", {{"y", "\"y\""}}},
        {"comments", "  // \"no\"\n  /* \"no\n */ s = \"yes\";\n", {{"yes", "\"yes\""}}},
        {"a line continuation inside a literal", "  s = \"ab\\\ncd\";\n", {{"abcd", "\"ab\\\ncd\""}}},
        {"an unterminated literal takes its line", "  s = \"abc;\n  t = \"d\";\n", {{"d", "\"d\""}}},
        {"the argument of GetText", "  s = Form1->mlLang1->GetText(\"IDS_1\");\n", {}},
        {"an escaped tab is the store's delimiter", "  s = \"a\\tb\";\n", {}},
        {"an empty literal", "  s = \"\" + \"e\";\n", {{"e", "\"e\""}}},
    };
    TFormWithLang Form;
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        const String Unit = UnitWith(CBuilder5(), C.Body);
        ExpectRows(Unit, ScanSource(Unit, CBuilder5(), "Form1", *Form.Lang), C.Rows);
    }
}

// The start line is the first line whose first column begins with the edition's start text,
// ignoring case: begin for Pascal, { for C++. Only complete lines after it count, so a last line
// without a line feed is dropped. A comment opened above hides a start text inside it. A C++ run
// begun on the start line, or ending on the dropped last line, gives no row.
TEST(SourceScanner, ScansOnlyTheCompleteLinesAfterTheStartLine)
{
    struct {
        const char* Name;
        TIdeEdition Edition;
        const char* Unit;
        std::vector<TExpected> Rows;
    } Cases[] = {
        {"above and on the start line", TIdeEdition::Delphi3, "const S = 'above';\nbegin 'on';\n  X := 'below';\nend;\n",
         {{"below", "'below'"}}},
        {"the start text ignoring case, in the first column", TIdeEdition::Delphi3,
         "  begin\n  A := 'a';\nBegin\n  B := 'b';\n", {{"b", "'b'"}}},
        {"no start line", TIdeEdition::Delphi3, "unit U;\n  X := 'x';\n", {}},
        {"the last line without a line feed", TIdeEdition::Delphi3, "begin\n  X := 'x';\n  Y := 'y';", {{"x", "'x'"}}},
        {"a comment open above the start line", TIdeEdition::Delphi3, "{\nbegin\n  'x'\n}\nbegin\n  S := 'y';\n",
         {{"y", "'y'"}}},
        {"C++: above and on the start line", TIdeEdition::CBuilder3, "char* s = \"above\";\n{ \"on\";\n  x = \"below\";\n}\n",
         {{"below", "\"below\""}}},
        {"C++: a run begun on the start line", TIdeEdition::CBuilder3, "{ \"on\"\n  \"below\";\n}\n", {}},
        {"C++: a run that ends on the last line", TIdeEdition::CBuilder5, "{\n  x = \"x\"\n  \"y\";", {}},
        {"C++: no start line", TIdeEdition::CBuilder3, "  x = \"x\";\n", {}},
        {"C++: the last line without a line feed", TIdeEdition::CBuilder5, "{\n  x = \"x\";\n  y = \"y\";", {{"x", "\"x\""}}},
    };
    TFormWithLang Form;
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Whole units are given here rather than wrapped bodies, because where the start line sits
        // is the point of each case.
        const TExpertTraits& Traits = ExpertTraits(C.Edition);
        ExpectRows(C.Unit, ScanSource(C.Unit, Traits, "Form1", *Form.Lang), C.Rows);
    }
    // An empty unit has no start line and so no rows.
    EXPECT_EQ(ScanSource("", Delphi3(), "Form1", *Form.Lang).Rows.size(), 0u);
}

// A replacement is the form, the component and GetText with the identifier in the language's
// quotes, followed by a comment with the text. That text is cut to 15 characters plus "..." and
// counts UTF-8 characters, not bytes. A comment closer inside it gets a space. The C++ comment
// keeps escapes as written but joins a run's pieces. A Pascal character code next to a row adds "
// + " after it or "+ " before it.
TEST(SourceScanner, BuildsTheReplacementTexts)
{
    struct {
        const char* Name;
        TIdeEdition Edition;
        const char* Body;
        std::vector<const char*> Replacements;
    } Cases[] = {
        {"Pascal", TIdeEdition::Delphi3, "  S := 'Hello';\n", {"Form1.mlLang1.GetText('IDS_0' (* 'Hello' *) )"}},
        {"C++", TIdeEdition::CBuilder3, "  s = \"Hello\";\n", {"Form1->mlLang1->GetText(\"IDS_0\" /* \"Hello\" */ )"}},
        {"15 characters stand whole", TIdeEdition::Delphi3, "  S := '123456789012345';\n",
         {"Form1.mlLang1.GetText('IDS_0' (* '123456789012345' *) )"}},
        {"16 characters are cut", TIdeEdition::Delphi3, "  S := '1234567890123456';\n",
         {"Form1.mlLang1.GetText('IDS_0' (* '123456789012345...' *) )"}},
        {"the cut counts characters, not bytes", TIdeEdition::CBuilder5,
         "  s = \"абвгдежзийклмноп\";\n", {"Form1->mlLang1->GetText(\"IDS_0\" /* \"абвгдежзийклмно...\" */ )"}},
        {"a comment closer in a Pascal text", TIdeEdition::Delphi3, "  S := 'a*)b';\n",
         {"Form1.mlLang1.GetText('IDS_0' (* 'a* )b' *) )"}},
        {"a comment closer in a C++ text", TIdeEdition::CBuilder3, "  s = \"a*/b\";\n",
         {"Form1->mlLang1->GetText(\"IDS_0\" /* \"a* /b\" */ )"}},
        {"the C++ comment shows the literal as written", TIdeEdition::CBuilder3, "  s = \"a\\\"b\\n\";\n",
         {"Form1->mlLang1->GetText(\"IDS_0\" /* \"a\\\"b\\n\" */ )"}},
        {"a run's comment shows its pieces joined", TIdeEdition::CBuilder5, "  s = \"a*\" /* c */\n    \"/b\";\n",
         {"Form1->mlLang1->GetText(\"IDS_0\" /* \"a* /b\" */ )"}},
        {"character codes after and before", TIdeEdition::Delphi3, "  S := 'ab'#13'cd'^M; T := #$0D'ef';\n",
         {"Form1.mlLang1.GetText('IDS_0' (* 'ab' *) ) + ", "+ Form1.mlLang1.GetText('IDS_1' (* 'cd' *) ) + ",
          "+ Form1.mlLang1.GetText('IDS_2' (* 'ef' *) )"}},
        {"a text beginning with # gets nothing", TIdeEdition::Delphi3, "  S := '#1';\n",
         {"Form1.mlLang1.GetText('IDS_0' (* '#1' *) )"}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        // A fresh form per case: with its empty store, numbering starts at IDS_0 every time.
        TFormWithLang Form;
        const TExpertTraits& Traits = ExpertTraits(C.Edition);
        const TSourceScan Scan = ScanSource(UnitWith(Traits, C.Body), Traits, "Form1", *Form.Lang);
        ASSERT_EQ(Scan.Rows.size(), C.Replacements.size());
        for (std::size_t I = 0; I < C.Replacements.size(); ++I)
            EXPECT_EQ(Scan.Rows[I].Replacement, C.Replacements[I]);
    }
}

TEST(SourceScanner, EqualTextsShareTheIdentifierAndNumbersSkipTakenOnes)
{
    TFormWithLang Form;
    // Four lines keyed X1 to X4 take no IDS_ key, yet numbering starts at IDS_4, matching the
    // store's four lines.
    for (const char* Key : {"X1", "X2", "X3", "X4"})
        Form.Lang->Strings()->Add(String(Key) + "\tx\t");
    const String Unit = UnitWith(Delphi3(), "  S := 'A'#13;\n  S := 'B';\n  S := 'A';\n");
    TSourceScan Scan = ScanSource(Unit, Delphi3(), "Form1", *Form.Lang);
    ASSERT_EQ(Scan.Rows.size(), 3u);
    // The first 'A' is followed by #13, so its replacement also carries the " + " suffix checked
    // below.
    EXPECT_EQ(Scan.Rows[0].Identifier, "IDS_4");
    EXPECT_EQ(Scan.Rows[1].Identifier, "IDS_5");
    // The third row's text equals the first's, so it reuses IDS_4.
    EXPECT_EQ(Scan.Rows[2].Identifier, "IDS_4");
    // Three rows use up 4, 5 and 6, the shared one included, so the next free number is 7.
    EXPECT_EQ(Scan.NextStringID, 7);
    // The shared row takes the call, but not the first one's continuation suffix.
    EXPECT_EQ(Scan.Rows[0].Replacement, "Form1.mlLang1.GetText('IDS_4' (* 'A' *) ) + ");
    EXPECT_EQ(Scan.Rows[2].Replacement, "Form1.mlLang1.GetText('IDS_4' (* 'A' *) )");
    // An unchanged store: the next scan numbers from the same start.
    EXPECT_EQ(ScanSource(Unit, Delphi3(), "Form1", *Form.Lang).Rows[0].Identifier, "IDS_4");

    // A shared literal uses up its number all the same: A, A, B.
    Scan = ScanSource(UnitWith(Delphi3(), "  S := 'A';\n  S := 'A';\n  S := 'B';\n"), Delphi3(), "Form1", *Form.Lang);
    ASSERT_EQ(Scan.Rows.size(), 3u);
    // A, A, B: the second A shares IDS_4 but still consumes 5, so B gets IDS_6.
    EXPECT_EQ(Scan.Rows[0].Identifier + " " + Scan.Rows[1].Identifier + " " + Scan.Rows[2].Identifier,
              "IDS_4 IDS_4 IDS_6");

    // Identifiers keying a line of the store already, in any case, are passed over.
    Form.Lang->Strings()->Clear();
    // Five lines here, so numbering starts at IDS_5. ids_3 matches IDS_3 regardless of case;
    // IDS_06 is a different key from IDS_6 and blocks nothing.
    for (const char* Line : {"Other\tx\t", "ids_3\tx\t", "IDS_4\tx\t", "IDS_06\tx\t"})
        Form.Lang->Strings()->Add(Line);
    // IDS_7 keys a line, so the third row skips from 7 to IDS_8.
    Form.Lang->Strings()->Add("IDS_7\tx\t");
    Scan = ScanSource(UnitWith(Delphi3(), "  S := 'a' + 'b' + 'c';\n"), Delphi3(), "Form1", *Form.Lang);
    ASSERT_EQ(Scan.Rows.size(), 3u);
    EXPECT_EQ(Scan.Rows[0].Identifier, "IDS_5");
    EXPECT_EQ(Scan.Rows[1].Identifier, "IDS_6");
    EXPECT_EQ(Scan.Rows[2].Identifier, "IDS_8");
}

TEST(SourceScanner, RewritesTheReviewedRowsAtTheirByteOffsets)
{
    // Runs once per edition, so both Pascal and C++ go through the same byte-offset checks.
    for (TIdeEdition Edition : AllEditions) {
        const TExpertTraits& Traits = ExpertTraits(Edition);
        SCOPED_TRACE(EditionTraits(Edition).Name);
        const bool Pascal = Traits.Language == slPascal;
        const char D = Traits.Delimiter;
        // Wraps a text in the language's delimiter, so one unit template serves both languages.
        auto Lit = [D](const String& S) { return String(1, D) + S + String(1, D); };
        // CR LF line breaks, and text before the literals with more bytes than characters.
        const String Unit = String(Pascal ? "begin" : "{") + "\r\n  A(" + Lit("one") + ");\r\n  \xC3\xA9 B(" + Lit("two") +
                            ");\r\n  C(" + Lit("three") + "); D(" + Lit("one") + ");\r\n";
        TFormWithLang Form;
        const TSourceScan Scan = ScanSource(Unit, Traits, "Form1", *Form.Lang);
        ASSERT_EQ(Scan.Rows.size(), 4u);
        // std::string::find returns a byte offset, so Position counts bytes; the two-byte é before
        // later literals would expose a character count.
        EXPECT_EQ(Scan.Rows[0].Position - 1, static_cast<Integer>(Unit.find(Lit("one"))));

        // The review deleted the second row and the developer typed the third row's replacement.
        std::vector<TFoundString> Reviewed = {Scan.Rows[0], Scan.Rows[2], Scan.Rows[3]};
        // A replacement typed in the review is spliced in verbatim.
        Reviewed[1].Replacement = "Three()";
        // The edited text goes into the stored pair; the row keeps its scanned identifier, IDS_2.
        Reviewed[1].Text = "THREE";
        // The deleted "two" row gets no edit, so that literal stays in the rewritten unit.
        const TSourceRewrite Plan = RewriteSource(Scan, Reviewed, *Form.Lang);
        ASSERT_EQ(Plan.Error, "");
        // Rows 0 and 3 both hold "one" and share IDS_0, so both become the same call.
        const String Call0 = Scan.Rows[0].Replacement;
        EXPECT_EQ(ApplyEdits(Unit, Plan.Edits), String(Pascal ? "begin" : "{") + "\r\n  A(" + Call0 + ");\r\n  \xC3\xA9 B(" +
                                                     Lit("two") + ");\r\n  C(Three()); D(" + Call0 + ");\r\n");
        // Pairs in the sorted list's order, the shared one once; the store gets them at its end.
        ASSERT_TRUE(AddStringPairs(*Form.Lang, Plan.Pairs));
        // The store started empty, so its lines are exactly the pairs, with IDS_0 stored once.
        EXPECT_EQ(Form.Lang->Strings()->ToVector(), (std::vector<String>{"IDS_0\tone\t", "IDS_2\tTHREE\t"}));

        // What was rewritten is not found again: generated comments and GetText arguments.
        const String AllReplaced = ApplyEdits(Unit, ReplacementEdits(Scan.Rows));
        // Rescanning the fully replaced unit finds nothing: identifiers inside GetText and texts
        // inside generated comments are both skipped.
        EXPECT_EQ(ScanSource(AllReplaced, Traits, "Form1", *Form.Lang).Rows.size(), 0u);
    }
}

TEST(SourceScanner, PairsFollowTheSortedListAndARefusedOneStopsTheRewrite)
{
    TFormWithLang Form;
    // An existing IDS_4 line, which the rewrite below must replace rather than duplicate.
    Form.Lang->Strings()->Add("IDS_4\told\t");
    Form.Lang->Strings()->Add("Keep\tk\t");
    const String Unit = UnitWith(CBuilder5(), "  a(\"x\"); b(\"y\"); c(\"x\");\n");
    const TSourceScan Scan = ScanSource(Unit, CBuilder5(), "Form1", *Form.Lang);
    ASSERT_EQ(Scan.Rows.size(), 3u);

    // Renumbered in the review: IDS_10 and IDS_4.
    std::vector<TFoundString> Reviewed = Scan.Rows;
    // Rows 0 and 2 hold the same text "x" and are given the same identifier, so they must yield a
    // single pair.
    Reviewed[0].Identifier = Reviewed[2].Identifier = "IDS_4";
    Reviewed[1].Identifier = "IDS_10";
    TSourceRewrite Plan = RewriteSource(Scan, Reviewed, *Form.Lang);
    // Pairs are sorted by string order: IDS_10 comes before IDS_4 because '1' < '4'.
    EXPECT_EQ(Plan.Pairs, (std::vector<TStringPair>{{"IDS_10", "y"}, {"IDS_4", "x"}}));
    AddStringPairs(*Form.Lang, Plan.Pairs);
    // The identifier's old line goes, the new one is appended.
    EXPECT_EQ(Form.Lang->Strings()->ToVector(), (std::vector<String>{"Keep\tk\t", "IDS_10\ty\t", "IDS_4\tx\t"}));

    struct {
        const char* Name;
        const char* Identifier;
        const char* Text;
    } Refused[] = {{"an empty identifier", "", "x"}, {"a delimiter in the text", "IDS_9", "a\tb"}};
    for (const auto& R : Refused) {
        SCOPED_TRACE(R.Name);
        Reviewed = Scan.Rows;
        Reviewed[1].Identifier = R.Identifier;
        Reviewed[1].Text = R.Text;
        Plan = RewriteSource(Scan, Reviewed, *Form.Lang);
        // A refused row voids the whole plan: error set, with no edits and no pairs, so nothing is
        // half applied.
        EXPECT_NE(Plan.Error, "");
        EXPECT_TRUE(Plan.Edits.empty());
        EXPECT_TRUE(Plan.Pairs.empty());
    }
}

// Each edit is a 0-based byte offset, a length and a new text. In the first call, offset 1 and
// length 2 replace "bc" with X, offset 3 inserts Y before d, and offset 6 appends Z.
TEST(SourceScanner, ApplyEditsRefusesABrokenEditList)
{
    EXPECT_EQ(ApplyEdits("abcdef", {{1, 2, "X"}, {3, 0, "Y"}, {6, 0, "Z"}}), "aXYdefZ");
    // Edits must come in ascending order of offset.
    EXPECT_THROW(ApplyEdits("abcdef", {{3, 1, "X"}, {1, 1, "Y"}}), EInvalidOperation);
    // The first edit covers offsets 1 to 3, so an edit starting at 2 overlaps it.
    EXPECT_THROW(ApplyEdits("abcdef", {{1, 3, "X"}, {2, 1, "Y"}}), EInvalidOperation);
    // Offset 2 with length 2 would reach offset 3, past the end of the 3-byte "abc".
    EXPECT_THROW(ApplyEdits("abc", {{2, 2, "X"}}), EInvalidOperation);
}

} // namespace
