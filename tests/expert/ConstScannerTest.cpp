/*
 * Tests the string-constant path of the expert, with no editor involved. ScanConstSection reads a
 * unit's const section and returns the string constants it can convert (Constants, with one
 * reviewable row each in Rows) and the ones it must leave alone (LeftAlone). RewriteConstSection
 * turns the reviewed rows into text edits for the unit and, when a separate form unit is passed,
 * for that unit too, plus ID/value pairs. ApplyEdits applies those edits and AddStringPairs fills
 * the form's TmlLang store with the pairs. A rewrite types each converted constant and empties it,
 * has UpdateStrings assign it from GetText, and makes the form's create and change-language
 * handlers call UpdateStrings first. The last test has Free Pascal compile the rewritten example
 * when fpc is installed.
 */
#include "ExpertTestSupport.h"

#include "expert/ConstScanner.h"

#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace {

// Swaps every LF for Break, so one LF fixture also serves the CR LF runs: with "\r\n", "a\nb"
// becomes "a\r\nb".
String WithBreaks(const String& Text, const String& Break) { return StringReplace(Text, "\n", Break, {rfReplaceAll}); }

// A form unit with a const section over lines, a constant in the implementation part, and the
// three methods that the form designer made.
const char* const FormUnit = R"(unit Unit1;

interface

type
  TForm1 = class(TForm)
    mlLang1: TmlLang;
    procedure FormCreate(Sender: TObject);
    procedure mlLang1ChangeLanguage(Sender: TObject);
  private
    procedure UpdateStrings;
  end;

const
  SHello = 'Hello';
  SMsg: string = 'Line one' +
    'line two';
  SCount = 3;

implementation

const SBye = 'Bye'#13#10'now'; { kept }

{$R *.DFM}

procedure TForm1.FormCreate(Sender: TObject);
begin
  Caption := 'x';
end;

procedure TForm1.mlLang1ChangeLanguage(Sender: TObject);
begin

end;

procedure TForm1.UpdateStrings;
begin

end;

end.
)";

// The expected rewrite of FormUnit. String constants become typed and empty, while SCount, a
// number, stays. Each handler gains UpdateStrings as its first statement. UpdateStrings assigns in
// reverse order of declaration (SBye, SMsg, SHello), and the comment after SBye survives.
const char* const RewrittenFormUnit = R"(unit Unit1;

interface

type
  TForm1 = class(TForm)
    mlLang1: TmlLang;
    procedure FormCreate(Sender: TObject);
    procedure mlLang1ChangeLanguage(Sender: TObject);
  private
    procedure UpdateStrings;
  end;

const
  SHello: string = '';
  SMsg: string = '';
  SCount = 3;

implementation

const SBye: string = ''; { kept }

{$R *.DFM}

procedure TForm1.FormCreate(Sender: TObject);
begin
  UpdateStrings;
  Caption := 'x';
end;

procedure TForm1.mlLang1ChangeLanguage(Sender: TObject);
begin
  UpdateStrings;

end;

procedure TForm1.UpdateStrings;
begin
  SBye := Form1.mlLang1.GetText('strSBYE');
  SMsg := Form1.mlLang1.GetText('strSMSG');
  SHello := Form1.mlLang1.GetText('strSHELLO');

end;

end.
)";

// Counts the lines whose trimmed text is exactly Line, so a call sharing its line with other code
// is not counted; the tests use it to check that each handler holds the call once.
Integer LinesReading(const String& Text, const String& Line)
{
    Integer Count = 0;
    const TBufferLines Lines(Text);
    for (Integer I = 0; I < Lines.Count(); ++I)
        Count += Trim(Lines.Content(I)) == Line;
    return Count;
}

// The text begins after the first opening quote. When the text is understood, the value is
// returned and S keeps what follows the closing semicolon. Doubled quotes, '+' joins, #13, #10 and
// ^M are accepted; other character codes, hex codes, a bare name, a gap without '+', or a missing
// semicolon make the whole constant not understood.
TEST(ConstScanner, ExtractStringConstantReadsOnlyWhatItUnderstands)
{
    struct {
        const char* Text; // after the first literal's opening delimiter
        bool Understood;
        const char* Value;
        const char* Rest;
    } Cases[] = {
        {"abc';", true, "abc", ""},
        {"abc'; // note", true, "abc", " // note"},
        {"It''s';", true, "It's", ""},
        {"';", true, "", ""},
        {"a' + 'b' ;", true, "ab", ""},
        {"a'#13#10'b';", true, "a\r\nb", ""},
        {"a' + #13 + #10 + 'b';", true, "a\r\nb", ""},
        {"a'^M'b';", true, "a\rb", ""},
        {"a';'b';", true, "a", "'b';"},
        {"a'#9'b';", false, "", ""},
        {"a'#130;", false, "", ""},
        {"a'#$0D;", false, "", ""},
        {"a'^J;", false, "", ""},
        {"a' + Other;", false, "", ""},
        {"a' 'b';", false, "", ""},
        {"a' #13;", false, "", ""},
        {"a' +", false, "", ""},
        {"a'", false, "", ""},
        {"abc", false, "", ""},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Text);
        String S = C.Text, Value;
        // ASSERT leaves the whole test at the first case whose verdict differs, so later cases are
        // not reported.
        ASSERT_EQ(ExtractStringConstant(S, Value), C.Understood);
        if (C.Understood) {
            EXPECT_EQ(Value, C.Value);
            // S is consumed: "a';'b';" gives the value "a" and leaves "'b';", since scanning ends
            // at the first semicolon outside a literal.
            EXPECT_EQ(S, C.Rest);
        }
    }
}

// Only bare or string-typed declarations whose whole value is literals are taken. PChar,
// ShortString and string[20], an operand that is a name, an empty value, a raw tab, or a '+' that
// opens a line are refused, as are text in comments and resourcestring sections. A value may start
// on the line after "=", but not after a blank line.
TEST(ConstScanner, TakesOnlyStringConstantsOfTheKnownShape)
{
    struct {
        const char* Declaration;
        const char* Name; // empty: left alone
        const char* Value;
    } Cases[] = {
        {"  Msg = 'Hello';", "Msg", "Hello"},
        {"  Msg: string = 'Hello';", "Msg", "Hello"},
        {"  Msg:string='Hello';", "Msg", "Hello"},
        {"  Msg : String = 'Hello';", "Msg", "Hello"},
        {"const Msg = 'Hello';", "Msg", "Hello"},
        {"Msg = 'It''s'; // note", "Msg", "It's"},
        {"  Msg = 'one' +\n    'two';", "Msg", "onetwo"},
        {"  Msg = 'one' +\n    #13#10'two';", "Msg", "one\r\ntwo"},
        {"  Msg: PChar = 'Hello';", "", ""},
        {"  Msg: ShortString = 'Hello';", "", ""},
        {"  Msg: string[20] = 'Hello';", "", ""},
        {"  Msg = 'x' + Other;", "", ""},
        {"  Msg = 'a'#9'b';", "", ""},
        {"  Msg = #$0D'a';", "", ""},
        {"  Msg = 'no end'", "", ""},
        {"  Msg = 'one'\n    + 'two';", "", ""},
        {"  Msg = '';", "", ""},
        {"  Msg = 'a\tb';", "", ""},
        {"  A = 1; B = 'x';", "", ""},
        {"  // Msg = 'x';", "", ""},
        {"{\n  Msg = 'x';\n}", "", ""},
        {"(* it's\n  Msg = 'x';\n*)", "", ""},
        {"resourcestring\n  Msg = 'x';", "", ""},
        {"  Msg =\n    'Hello';", "Msg", "Hello"},
        {"  Msg: string =\n    'one' +\n    'two';", "Msg", "onetwo"},
        {"  Msg =\n\n    'x';", "", ""},
        {"  Msg =\n    Other;", "", ""},
        {"resourcestring\n  Other = 'y';\nconst\n  Msg = 'x';", "Msg", "x"},
        {"{\nresourcestring\n}\n  Msg = 'x';", "Msg", "x"},
    };
    TFormWithLang Form;
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Declaration);
        // Each declaration sits in a minimal unit, right after "const" and before
        // "implementation".
        const String Unit = String("unit U;\ninterface\nconst\n") + C.Declaration + "\nimplementation\nbegin\nend.\n";
        // Delphi3() selects the edition that has const mode; the CBuilder5 check below finds
        // nothing in the same kind of text.
        const TConstScan Scan = ScanConstSection(Unit, Delphi3(), "Form1", *Form.Lang);
        // An empty Name marks a case that must yield no constant at all.
        if (!*C.Name) {
            EXPECT_TRUE(Scan.Constants.empty());
            continue;
        }
        ASSERT_EQ(Scan.Constants.size(), 1u);
        EXPECT_EQ(Scan.Constants[0].Name, C.Name);
        EXPECT_EQ(Scan.Constants[0].Value, C.Value);
        // The ID is "str" plus the name in capitals: Msg gives strMSG.
        EXPECT_EQ(Scan.Constants[0].ID, "strMSG");
    }
    // The start line is a line that is "begin" alone; a constant whose name begins so does not end
    // the region.
    const TConstScan Region = ScanConstSection("const\nBeginMsg = 'Start';\n  Msg = 'x'; begin\nBEGIN\n  Late = 'y';\n",
                                               Delphi3(), "Form1", *Form.Lang);
    // The match ignores case, since the BEGIN line stops the region and Late after it is never
    // read.
    EXPECT_EQ(Region.ScanStart, 3);
    ASSERT_EQ(Region.Constants.size(), 2u);
    EXPECT_EQ(Region.Constants[0].Name, "BeginMsg");
    EXPECT_EQ(Region.Constants[1].Name, "Msg");
    // Only the Delphi 3 edition has const mode.
    EXPECT_TRUE(ScanConstSection("const\n  Msg = 'x';\nbegin\n", CBuilder5(), "Form1", *Form.Lang).Constants.empty());
}

TEST(ConstScanner, RewritesTheFormUnitAndFillsTheStore)
{
    // Every check runs once with LF and once with CR LF, because offsets and inserted lines must
    // follow the unit's own breaks.
    for (const char* Break : {"\n", "\r\n"}) {
        SCOPED_TRACE(Break == String("\n") ? "LF" : "CR LF");
        TFormWithLang Form;
        const String Unit = WithBreaks(FormUnit, Break);
        const TConstScan Scan = ScanConstSection(Unit, Delphi3(), "Form1", *Form.Lang);
        ASSERT_EQ(Scan.Rows.size(), 3u);
        // The first field is the 1-based offset of "SHello" in Unit. It is computed with find
        // because each CR shifts it.
        EXPECT_EQ(Scan.Rows[0], (TFoundString{static_cast<Integer>(Unit.find("SHello")) + 1, 17, "strSHELLO", "SHello",
                                              "Form1.mlLang1.GetText('strSHELLO');", "  SHello = 'Hello';"}));
        // A constant over two lines shows its last line.
        EXPECT_EQ(Scan.Rows[1].SourceLine, "    'line two';");
        // Line counts from 1, and SMsg's declaration begins on the sixteenth line of FormUnit.
        EXPECT_EQ(Scan.Constants[1].Line, 16);

        // A null form unit means the scanned unit is the form's own, and empty handlers mean the
        // default FormCreate and mlLang1ChangeLanguage names.
        const TConstRewrite Plan = RewriteConstSection(Scan, Scan.Rows, Unit, nullptr, {}, *Form.Lang);
        ASSERT_EQ(Plan.Error, "");
        // With no separate form unit, every edit lands in UnitEdits.
        EXPECT_TRUE(Plan.FormUnitEdits.empty());
        const String Rewritten = ApplyEdits(Unit, Plan.UnitEdits);
        EXPECT_EQ(Rewritten, WithBreaks(RewrittenFormUnit, Break));
        ASSERT_TRUE(AddStringPairs(*Form.Lang, Plan.Pairs));
        // Each store line holds the ID, a tab, the value and a trailing tab; the CR LF from #13#10
        // stays raw inside the value.
        EXPECT_EQ(Form.Lang->Strings()->ToVector(),
                  (std::vector<String>{"strSHELLO\tHello\t", "strSMSG\tLine oneline two\t", "strSBYE\tBye\r\nnow\t"}));

        // Run again: the emptied constants are not found; a new one is, and the calls stay single.
        EXPECT_TRUE(ScanConstSection(Rewritten, Delphi3(), "Form1", *Form.Lang).Rows.empty());
        // Without rfReplaceAll only the first match is replaced, which adds one new constant using
        // the same break.
        const String WithNew =
            StringReplace(Rewritten, "  SCount = 3;", "  SCount = 3;" + String(Break) + "  SNew = 'New';", {});
        // The emptied constants now have the value '', which the scan refuses, so only SNew comes
        // back.
        const TConstScan Again = ScanConstSection(WithNew, Delphi3(), "Form1", *Form.Lang);
        ASSERT_EQ(Again.Rows.size(), 1u);
        const TConstRewrite Second = RewriteConstSection(Again, Again.Rows, WithNew, nullptr, {}, *Form.Lang);
        const String Twice = ApplyEdits(WithNew, Second.UnitEdits);
        // Both handlers already call UpdateStrings, so the second rewrite adds no call.
        EXPECT_EQ(LinesReading(Twice, "UpdateStrings;"), 2);
        // The new assignment opens UpdateStrings, ahead of the ones the first run wrote.
        EXPECT_NE(Twice.find(String("begin") + Break + "  SNew := Form1.mlLang1.GetText('strSNEW');" + Break +
                             "  SBye := "),
                  String::npos);
    }
}

TEST(ConstScanner, TheReviewedRowsDriveEveryOutput)
{
    TFormWithLang Form;
    const String Unit = FormUnit;
    const TConstScan Scan = ScanConstSection(Unit, Delphi3(), "Form1", *Form.Lang);
    ASSERT_EQ(Scan.Rows.size(), 3u);
    // The second row deleted, the third renamed.
    std::vector<TFoundString> Reviewed = {Scan.Rows[0], Scan.Rows[2]};
    // The renamed ID is used for both the GetText call and the stored pair.
    Reviewed[1].Identifier = "strBYE2";
    const TConstRewrite Plan = RewriteConstSection(Scan, Reviewed, Unit, nullptr, {}, *Form.Lang);
    ASSERT_EQ(Plan.Error, "");
    // Pairs follow the reviewed rows, and the deleted SMsg row produces no pair.
    EXPECT_EQ(Plan.Pairs, (std::vector<TStringPair>{{"strSHELLO", "Hello"}, {"strBYE2", "Bye\r\nnow"}}));
    const String Rewritten = ApplyEdits(Unit, Plan.UnitEdits);
    // A constant whose row was deleted keeps its declaration exactly as written and gets no
    // assignment.
    EXPECT_NE(Rewritten.find("  SMsg: string = 'Line one' +\n    'line two';\n"), String::npos);
    EXPECT_NE(Rewritten.find("begin\n  SBye := Form1.mlLang1.GetText('strBYE2');\n  SHello := "), String::npos);
    EXPECT_EQ(Rewritten.find("SMsg :="), String::npos);

    // A pair the store would refuse changes nothing.
    Reviewed[0].Identifier = "";
    const TConstRewrite Refused = RewriteConstSection(Scan, Reviewed, Unit, nullptr, {}, *Form.Lang);
    // With one refused pair the plan is all or nothing: no unit edit and no pair survive.
    EXPECT_NE(Refused.Error, "");
    EXPECT_TRUE(Refused.UnitEdits.empty() && Refused.Pairs.empty());
}

TEST(ConstScanner, CallsGoOnlyIntoTheHandlersFound)
{
    TFormWithLang Form;
    // Without FormCreate: the change-language handler alone gets the call, never UpdateStrings.
    String Unit = StringReplace(FormUnit, "procedure TForm1.FormCreate(Sender: TObject);\nbegin\n  Caption := 'x';\nend;\n\n",
                                "", {});
    TConstScan Scan = ScanConstSection(Unit, Delphi3(), "Form1", *Form.Lang);
    String Rewritten = ApplyEdits(Unit, RewriteConstSection(Scan, Scan.Rows, Unit, nullptr, {}, *Form.Lang).UnitEdits);
    // The only call is the one in the change-language handler.
    EXPECT_EQ(LinesReading(Rewritten, "UpdateStrings;"), 1);
    // UpdateStrings itself receives only the assignments; its blank line is kept before end.
    EXPECT_NE(Rewritten.find("('strSHELLO');\n\nend;\n\nend."), String::npos);

    // One method serving both events gets the call once.
    Unit = FormUnit;
    Scan = ScanConstSection(Unit, Delphi3(), "Form1", *Form.Lang);
    // The first field names the create handler; naming the change-language method there makes both
    // events one method, and FormCreate, no longer named, gets no call.
    const TConstHandlers OneMethod = {"mlLang1ChangeLanguage", ""};
    Rewritten = ApplyEdits(Unit, RewriteConstSection(Scan, Scan.Rows, Unit, nullptr, OneMethod, *Form.Lang).UnitEdits);
    EXPECT_EQ(LinesReading(Rewritten, "UpdateStrings;"), 1);

    // Without UpdateStrings nothing changes at all.
    Unit = StringReplace(FormUnit, "procedure TForm1.UpdateStrings;", "procedure TForm1.Other;", {});
    Scan = ScanConstSection(Unit, Delphi3(), "Form1", *Form.Lang);
    const TConstRewrite Plan = RewriteConstSection(Scan, Scan.Rows, Unit, nullptr, {}, *Form.Lang);
    // The message names the form, and the plan carries no edits or pairs with it.
    EXPECT_EQ(Plan.Error, NoUpdateStringsMessage("Form1"));
    EXPECT_TRUE(Plan.UnitEdits.empty() && Plan.Pairs.empty());
}

TEST(ConstScanner, AUnitWithoutFormFillsTheChosenFormsUnit)
{
    // The form and store names come out in the generated code as Main.Lang.GetText.
    TFormWithLang Form("Main", "Lang");
    // Consts uses CR LF and Main uses LF; each unit's edits keep its own breaks.
    const String Consts = "unit Consts;\r\ninterface\r\nconst\r\n  SA = 'A';\r\n  SB = 'B';\r\nimplementation\r\nend.\r\n";
    const String Main = "unit Main;\nimplementation\n\nprocedure TMain.InitForm(Sender: TObject);\nbegin\nend;\n\n"
                        "procedure TMain.LangChangeLanguage(Sender: TObject);\nbegin\nend;\n\n"
                        "procedure TMain.UpdateStrings;\nbegin\nend;\n\nend.\n";
    const TConstScan Scan = ScanConstSection(Consts, Delphi3(), "Main", *Form.Lang);
    ASSERT_EQ(Scan.Rows.size(), 2u);
    // The form's OnCreate was assigned to a handler of its own already.
    const TConstRewrite Plan = RewriteConstSection(Scan, Scan.Rows, Consts, &Main, {"InitForm", ""}, *Form.Lang);
    ASSERT_EQ(Plan.Error, "");
    // Only the constants change in the scanned unit, while calls and assignments go to the form's
    // unit.
    EXPECT_EQ(ApplyEdits(Consts, Plan.UnitEdits),
              "unit Consts;\r\ninterface\r\nconst\r\n  SA: string = '';\r\n  SB: string = '';\r\nimplementation\r\nend.\r\n");
    EXPECT_EQ(ApplyEdits(Main, Plan.FormUnitEdits),
              "unit Main;\nimplementation\n\nprocedure TMain.InitForm(Sender: TObject);\nbegin\n  UpdateStrings;\nend;\n\n"
              "procedure TMain.LangChangeLanguage(Sender: TObject);\nbegin\n  UpdateStrings;\nend;\n\n"
              "procedure TMain.UpdateStrings;\nbegin\n  SB := Main.Lang.GetText('strSB');\n"
              "  SA := Main.Lang.GetText('strSA');\nend;\n\nend.\n");

    // The form's unit without UpdateStrings: neither unit changes.
    const String NoMethod = StringReplace(Main, "TMain.UpdateStrings", "TMain.Other", {});
    // A form unit without UpdateStrings blocks the edits to both units, not only to its own.
    const TConstRewrite Refused = RewriteConstSection(Scan, Scan.Rows, Consts, &NoMethod, {"InitForm", ""}, *Form.Lang);
    EXPECT_EQ(Refused.Error, NoUpdateStringsMessage("Main"));
    EXPECT_TRUE(Refused.UnitEdits.empty() && Refused.FormUnitEdits.empty());
}

// A typed constant cannot stand where Pascal needs a constant expression. So a name used in
// another constant, a typed constant's value, a type bound, a default parameter or a case label is
// left alone, and so is a name declared twice. Reads in statements, calls, after a dot, or in a
// case branch's body do not count.
TEST(ConstScanner, ConstantsThatMustStayUntypedAreLeftAloneWithTheReason)
{
    struct {
        const char* Name;
        const char* Text; // after "const"
        const char* Rows; // the constants converted, joined by ","
        const char* LeftAlone; // name:reason, joined by ","
    } Cases[] = {
        {"another constant's value", "  SA = 'a';\n  SB = 'b' + SA;\n", "", "SA:expression"},
        {"a typed constant's value", "  SA = 'a';\n  SList: array[0..0] of string = (SA);\n", "", "SA:expression"},
        {"a type", "  SA = 'abc';\ntype\n  TBuf = array[0..Length(SA)] of Char;\n", "", "SA:expression"},
        {"a default parameter", "  SA = 'a';\nprocedure P(const S: string = SA);\n", "", "SA:expression"},
        {"a case label", "  SA = 'a';\nimplementation\nprocedure P(C: Char);\nbegin\n  case C of\n    'b', SA: ;\n  end;\nend;\n",
         "", "SA:expression"},
        {"declared twice under conditional compilation",
         "{$IFDEF DEBUG}\n  SUrl = 'debug.php';\n{$ELSE}\n  SUrl = 'live.php';\n{$ENDIF}\n  SB = 'b';\n", "SB", "SUrl:twice"},
        {"statements and members are no constant expressions",
         "  SA = 'a';\nimplementation\nprocedure P;\nbegin\n  Caption := SA;\n  Show(SA, 1);\n  X := Y.SA;\n"
         "  case I of\n    1: Caption := SA;\n  end;\nend;\n",
         "SA", ""},
    };
    TFormWithLang Form;
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        // The text ends with "end." directly, so most cases have no implementation part.
        const String Unit = String("unit U;\ninterface\nconst\n") + C.Text + "end.\n";
        const TConstScan Scan = ScanConstSection(Unit, Delphi3(), "Form1", *Form.Lang);
        String Rows, LeftAlone;
        for (const TStrRec& Rec : Scan.Constants)
            Rows += (Rows.empty() ? "" : ",") + Rec.Name;
        for (const TLeftAloneConstant& Left : Scan.LeftAlone)
            LeftAlone += (LeftAlone.empty() ? "" : ",") + Left.Name +
                         (Left.Reason == TLeftAloneConstant::lrDeclaredAgain ? ":twice" : ":expression");
        EXPECT_EQ(Rows, C.Rows);
        EXPECT_EQ(LeftAlone, C.LeftAlone);
        // A constant left alone drops from both Constants and Rows, so the two lists stay the same
        // length.
        EXPECT_EQ(Scan.Rows.size(), Scan.Constants.size());
    }
    TConstScan Both;
    Both.LeftAlone = {{"SA", TLeftAloneConstant::lrInConstantExpression}, {"SUrl", TLeftAloneConstant::lrDeclaredAgain}};
    // The note lists names in LeftAlone order with the reason in brackets, and is empty when
    // nothing was left alone.
    EXPECT_EQ(LeftAloneNote(Both), "Left as they are: SA (used in a constant expression), SUrl (declared more than once)");
    EXPECT_EQ(LeftAloneNote(TConstScan()), "");
}

// The text of Text between the end of From and the start of To.
String Between(const String& Text, const String& From, const String& To)
{
    // Both markers are found by first occurrence, and "(missing)" stands in for the text if either
    // one is absent.
    const std::size_t Begin = Text.find(From);
    const std::size_t End = Text.find(To);
    return Begin == String::npos || End == String::npos ? "(missing)" : Text.substr(Begin + From.size(), End - Begin - From.size());
}

// The call goes before the first statement of the handler's own begin, past var sections and
// nested routines. Code on the begin line moves after the call, and a comment after begin stays
// there. A call already present anywhere, or a heading with no body before the next routine,
// leaves the handler unchanged.
TEST(ConstScanner, TheCallIsTheFirstStatementOfTheHandler)
{
    struct {
        const char* Name;
        const char* Handler;
        const char* Expected; // null: unchanged
    } Cases[] = {
        {"code that reads the constants, the last statement without a semicolon",
         "procedure TForm1.FormCreate(Sender: TObject);\nbegin\n  Caption := SHello;\n  List.Add(SHello)\nend;\n",
         "procedure TForm1.FormCreate(Sender: TObject);\nbegin\n  UpdateStrings;\n  Caption := SHello;\n  List.Add(SHello)\nend;\n"},
        {"local declarations and a nested routine",
         "procedure TForm1.FormCreate(Sender: TObject);\nvar\n  I: Integer;\n\n  procedure Fill;\n  begin\n    if I > 0 then\n"
         "    begin\n    end;\n  end;\n\nbegin\n  Fill;\nend;\n",
         "procedure TForm1.FormCreate(Sender: TObject);\nvar\n  I: Integer;\n\n  procedure Fill;\n  begin\n    if I > 0 then\n"
         "    begin\n    end;\n  end;\n\nbegin\n  UpdateStrings;\n  Fill;\nend;\n"},
        {"code on the line of begin", "procedure TForm1.FormCreate(Sender: TObject);\nbegin Caption := SHello;\nend;\n",
         "procedure TForm1.FormCreate(Sender: TObject);\nbegin\n  UpdateStrings; Caption := SHello;\nend;\n"},
        {"a comment after begin", "procedure TForm1.FormCreate(Sender: TObject);\nbegin { start }\n  Caption := SHello;\nend;\n",
         "procedure TForm1.FormCreate(Sender: TObject);\nbegin { start }\n  UpdateStrings;\n  Caption := SHello;\nend;\n"},
        {"a call there already, at the end",
         "procedure TForm1.FormCreate(Sender: TObject);\nbegin\n  Caption := 'x';\n  UpdateStrings;\nend;\n", nullptr},
        {"a function after the heading ends the search",
         "procedure TForm1.FormCreate(Sender: TObject);\n\nfunction TForm1.Title: string;\nbegin\n  Result := 'x';\nend;\n",
         nullptr},
    };
    TFormWithLang Form;
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        // The handler sits between the implementation line and UpdateStrings, which lets Between
        // cut out exactly its text afterwards.
        const String Unit = String("unit Unit1;\ninterface\nconst\n  SHello = 'Hello';\nimplementation\n\n") + C.Handler +
                            "\nprocedure TForm1.UpdateStrings;\nbegin\n\nend;\n\nend.\n";
        const TConstScan Scan = ScanConstSection(Unit, Delphi3(), "Form1", *Form.Lang);
        ASSERT_EQ(Scan.Rows.size(), 1u);
        const TConstRewrite Plan = RewriteConstSection(Scan, Scan.Rows, Unit, nullptr, {}, *Form.Lang);
        ASSERT_EQ(Plan.Error, "");
        const String Rewritten = ApplyEdits(Unit, Plan.UnitEdits);
        EXPECT_EQ(Between(Rewritten, "implementation\n\n", "\nprocedure TForm1.UpdateStrings"),
                  C.Expected ? C.Expected : C.Handler);
    }
}

// A unit of the example's kind for each fault the scan had: constants a form reads in FormCreate,
// constants that other constant expressions use, a name declared under conditional compilation,
// values that begin on the line after "=". The stub unit declares what it uses of the framework.
const char* const ExampleStubs = R"(unit Stubs;

interface

type
  TStrings = class
    procedure Add(const S: string);
  end;
  TmlLang = class
    function GetText(const ID: string): string;
  end;
  TForm = class
    Caption: string;
  end;

implementation

procedure TStrings.Add(const S: string);
begin
end;

function TmlLang.GetText(const ID: string): string;
begin
  Result := ID;
end;

end.
)";

// Only SAppTitle, SFirst, SLong and SHint are plain literals read at run time. STitle is itself an
// expression, SColors is a typed array, and the rest are used where a constant expression is
// needed or are declared twice.
const char* const ExampleUnit = R"(unit Unit1;

interface

uses Stubs;

const
  SAppTitle = 'Orders';
  SFirst = 'All orders';
  SPrefix = 'Order ';
  STitle = SPrefix + 'list';
  SSep = ';';
  SHome = 'index.php';
  SRed = 'Red';
  SColors: array[0..1] of string = (SRed, 'Green');
{$IFDEF DEBUG}
  SUrl = 'debug.php';
{$ELSE}
  SUrl = 'live.php';
{$ENDIF}
  SLong =
    'A text that begins on the line after the sign';
  SHint: string =
    'Part one, ' +
    'part two';

type
  TForm1 = class(TForm)
    mlLang1: TmlLang;
    Items: TStrings;
    procedure FormCreate(Sender: TObject);
    procedure mlLang1ChangeLanguage(Sender: TObject);
    procedure Open(const Page: string = SHome);
  private
    procedure UpdateStrings;
  end;

var
  Form1: TForm1;

implementation

procedure TForm1.FormCreate(Sender: TObject);
begin
  Caption := SAppTitle;
  Items.Add(SFirst)
end;

procedure TForm1.mlLang1ChangeLanguage(Sender: TObject);
begin
  Caption := STitle + SLong + SHint + SUrl
end;

procedure TForm1.Open(const Page: string);
begin
  case Page[1] of
    SSep: Caption := SColors[0];
  end;
end;

procedure TForm1.UpdateStrings;
begin

end;

end.
)";

bool FpcInstalled() { return std::system("command -v fpc > /dev/null 2>&1") == 0; }

// What fpc -Mdelphi -s (checked and translated, not assembled) says of Unit beside the stub unit;
// empty when it compiles.
String FpcErrors(const String& Unit)
{
    namespace fs = std::filesystem;
    // A random number keeps runs that happen at the same time in separate folders.
    const fs::path Folder = fs::temp_directory_path() / ("constscan-" + std::to_string(std::random_device()()));
    fs::create_directories(Folder);
    std::ofstream((Folder / "stubs.pas").string(), std::ios::binary) << ExampleStubs;
    std::ofstream((Folder / "unit1.pas").string(), std::ios::binary) << Unit;
    const String Dir = Folder.string();
    // The log goes to fpc.log inside the folder; -FE puts fpc's output files there too, so
    // remove_all clears everything.
    const String Command = "cd '" + Dir + "' && fpc -Mdelphi -s -FE'" + Dir + "' unit1.pas > fpc.log 2>&1";
    String Errors;
    // The log is read only on a nonzero exit. Lines with Error or Fatal are kept, and "fpc failed"
    // covers a failure that printed neither word.
    if (std::system(Command.c_str()) != 0) {
        std::ifstream Log((Folder / "fpc.log").string());
        for (std::string Line; std::getline(Log, Line);)
            if (Line.find("Error") != std::string::npos || Line.find("Fatal") != std::string::npos)
                Errors += Line + "\n";
        if (Errors.empty())
            Errors = "fpc failed";
    }
    fs::remove_all(Folder);
    return Errors;
}

TEST(ConstScanner, TheRewrittenExampleStillCompiles)
{
    TFormWithLang Form;
    const TConstScan Scan = ScanConstSection(ExampleUnit, Delphi3(), "Form1", *Form.Lang);
    std::vector<String> Names;
    for (const TStrRec& Rec : Scan.Constants)
        Names.push_back(Rec.Name + "=" + Rec.Value);
    EXPECT_EQ(Names, (std::vector<String>{"SAppTitle=Orders", "SFirst=All orders",
                                          "SLong=A text that begins on the line after the sign",
                                          "SHint=Part one, part two"}));
    // Reasons follow declaration order, while STitle and SColors are neither converted nor listed.
    EXPECT_EQ(LeftAloneNote(Scan), "Left as they are: SPrefix (used in a constant expression), SSep (used in a "
                                   "constant expression), SHome (used in a constant expression), SRed (used in a "
                                   "constant expression), SUrl (declared more than once)");
    const TConstRewrite Plan = RewriteConstSection(Scan, Scan.Rows, ExampleUnit, nullptr, {}, *Form.Lang);
    ASSERT_EQ(Plan.Error, "");
    const String Rewritten = ApplyEdits(ExampleUnit, Plan.UnitEdits);
    // The call comes before Caption reads SAppTitle, so the caption gets the translated value.
    EXPECT_NE(Rewritten.find("begin\n  UpdateStrings;\n  Caption := SAppTitle;"), String::npos);
    EXPECT_NE(Rewritten.find("  SLong: string = '';\n  SHint: string = '';\n"), String::npos);

    if (!FpcInstalled())
        GTEST_SKIP() << "fpc is not installed: the rewritten unit is not compiled";
    // Compiling the unchanged example first separates faults in the example or stubs from faults
    // that the rewrite brings in.
    EXPECT_EQ(FpcErrors(ExampleUnit), "") << "the example as written";
    EXPECT_EQ(FpcErrors(Rewritten), "") << Rewritten;
}

} // namespace
