// Units rewritten whole by the source scanner still compile: the fixtures hold what a look-up may
// not replace beside what it may, every row found is replaced, and the machine's compiler takes
// the unit before and after (skipped, with a message, where the compiler is not installed).
#include "CompileSupport.h"
#include "ExpertTestSupport.h"

#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

namespace {

String Fixture(const String& Name) { return ReadFileBytes(String(TML_TEST_DATA) + "/scanner/" + Name); }

std::vector<String> TextsOf(const TSourceScan& Scan)
{
    std::vector<String> Texts;
    for (const TFoundString& Row : Scan.Rows)
        Texts.push_back(Row.Text);
    return Texts;
}

void ExpectCompilesRewritten(const TCompiler& Compiler, const String& Unit, const TSourceScan& Scan,
                             const std::vector<TSideFile>& Side = {})
{
    if (!CompilerInstalled(Compiler))
        GTEST_SKIP() << Compiler.Program << " is not installed: the rewritten unit is not compiled";
    ASSERT_EQ(CompileErrors(Compiler, Unit, Side), "") << "the fixture itself";
    const String Rewritten = ApplyEdits(Unit, ReplacementEdits(Scan.Rows));
    EXPECT_EQ(CompileErrors(Compiler, Rewritten, Side), "") << Rewritten;
}

TEST(SourceScannerCompile, CppUnitWithJoinedPrefixedAndRawLiteralsAndDirectives)
{
    TFormWithLang Form;
    const String Unit = Fixture("literals-cb.cpp");
    const TSourceScan Scan = ScanSource(Unit, CBuilder5(), "Form1", *Form.Lang);
    EXPECT_EQ(TextsOf(Scan), (std::vector<String>{"plain", "Hello", "ab", "A long text split over two lines",
                                                  "one twothree"}));
    ExpectCompilesRewritten(GppSyntax, Unit, Scan, {{"Unit2.h", Fixture("Unit2.h")}});
}

TEST(SourceScannerCompile, PascalUnitWithCharactersAndLookUpsWrittenByHand)
{
    TFormWithLang Form;
    const String Unit = Fixture("characters-d3.pas");
    const TSourceScan Scan = ScanSource(Unit, Delphi3(), "Form1", *Form.Lang);
    EXPECT_EQ(TextsOf(Scan), (std::vector<String>{"first", "second", "third", "letter"}));
    ExpectCompilesRewritten(FpcDelphi, Unit, Scan);
}

} // namespace
