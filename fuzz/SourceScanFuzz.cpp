// The source scanner's rewrite under the fuzzer, in both languages. The first byte picks the
// edition, the rest is the unit. For any unit: every row's span is a whole literal after the start
// line, in ascending order; the rewrite changes the text only inside the rows' spans; the texts
// that reach the store are the literals' texts (doubled apostrophes made single, escapes decoded,
// a C++ run's pieces joined, as read here once more by a reader of this harness's own); the const-section plan of the
// Delphi 3 edition gives an edit list that applies. Nothing may crash or hang.
#include "expert/ConstScanner.h"
#include "expert/SourceScanner.h"

#include "engine/mlComp.h"
#include "vcl/SysUtils.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void Check(bool Condition)
{
    if (!Condition)
        std::abort();
}

void PutUtf8(String& S, std::uint32_t C)
{
    if (C < 0x80) {
        S += static_cast<char>(C);
        return;
    }
    int Extra = C < 0x800 ? 1 : C < 0x10000 ? 2 : 3;
    S += static_cast<char>(((0xFF00 >> (Extra + 1)) & 0xFF) | (C >> (6 * Extra)));
    while (Extra--)
        S += static_cast<char>(0x80 | ((C >> (6 * Extra)) & 0x3F));
}

// The harness's own reading of a C++ literal's inside: the escapes of the language.
String DecodeCpp(const String& In)
{
    static const String Simple = "ntrabfv";
    static const String Values = "\n\t\r\a\b\f\v";
    String Out;
    std::size_t I = 0;
    while (I < In.size()) {
        if (In[I] != '\\' || I + 1 == In.size()) {
            Out += In[I++];
            continue;
        }
        const char E = In[I + 1];
        if (E == '\n' || (E == '\r' && I + 2 < In.size() && In[I + 2] == '\n')) {
            I += E == '\n' ? 2 : 3;
        } else if (Simple.find(E) != String::npos) {
            Out += Values[Simple.find(E)];
            I += 2;
        } else if (E >= '0' && E <= '7') {
            unsigned V = 0;
            std::size_t J = I + 1;
            while (J < In.size() && J < I + 4 && In[J] >= '0' && In[J] <= '7')
                V = V * 8 + static_cast<unsigned>(In[J++] - '0');
            Out += static_cast<char>(V);
            I = J;
        } else if (E == 'x' && I + 2 < In.size() && ValueOfHexDigit(In[I + 2]) >= 0) {
            unsigned V = 0;
            std::size_t J = I + 2;
            while (J < In.size() && ValueOfHexDigit(In[J]) >= 0)
                V = (V << 4 | static_cast<unsigned>(ValueOfHexDigit(In[J++]))) & 0xFF;
            Out += static_cast<char>(V);
            I = J;
        } else {
            const std::size_t Digits = E == 'u' ? 4 : E == 'U' ? 8 : 0;
            std::uint32_t C = 0;
            std::size_t J = I + 2;
            while (Digits && J < In.size() && J < I + 2 + Digits && ValueOfHexDigit(In[J]) >= 0)
                C = C << 4 | static_cast<std::uint32_t>(ValueOfHexDigit(In[J++]));
            if (Digits && J == I + 2 + Digits && C <= 0x10FFFF && (C < 0xD800 || C > 0xDFFF)) {
                PutUtf8(Out, C);
                I = J;
            } else {
                Out += E;
                I += 2;
            }
        }
    }
    return Out;
}

// A C++ row may be a run of adjacent literals: its inside is the pieces' insides with their
// closing and opening quotes and what stands between (blanks, line continuations, comments).
String DecodeCppRun(const String& In)
{
    String Out;
    std::size_t I = 0;
    for (;;) {
        const std::size_t Begin = I;
        while (I < In.size() && In[I] != '"')
            I += In[I] == '\\' ? 2 : 1;
        Out += DecodeCpp(In.substr(Begin, std::min(I, In.size()) - Begin));
        if (I >= In.size())
            return Out;
        for (++I; I < In.size() && In[I] != '"';) {
            if (In.compare(I, 2, "/*") == 0) {
                const std::size_t Closer = In.find("*/", I + 2);
                Check(Closer != String::npos);
                I = Closer + 2;
            } else if (In.compare(I, 2, "//") == 0) {
                // to the line feed that no backslash continues
                for (I += 2; I < In.size(); ++I)
                    if (In[I] == '\n' && In[I - 1] != '\\' && (In[I - 1] != '\r' || In[I - 2] != '\\'))
                        break;
            } else {
                Check(In[I] != '\0' && std::strchr(" \t\r\n\f\v\\", In[I]) != nullptr);
                ++I;
            }
        }
        Check(I < In.size());
        ++I;
    }
}

String DecodePascal(const String& In)
{
    String Out;
    for (std::size_t I = 0; I < In.size(); ++I) {
        Out += In[I];
        if (In[I] == '\'') {
            Check(I + 1 < In.size() && In[I + 1] == '\''); // a lone apostrophe would end the literal
            ++I;
        }
    }
    return Out;
}

TmlLang& Lang()
{
    static TComponent* Form = [] {
        auto* F = new TComponent(nullptr);
        F->SetName("Form1");
        auto* L = new TmlLang(F);
        L->SetName("mlLang1");
        return F;
    }();
    return *static_cast<TmlLang*>(Form->Components(0));
}

void CheckWholeSource(const String& Text, const TExpertTraits& Traits)
{
    TmlLang& L = Lang();
    L.Strings()->Clear();
    const TSourceScan Scan = ScanSource(Text, Traits, "Form1", L);
    const std::size_t LastLineFeed = Text.rfind('\n');
    const bool Pascal = Traits.Language == slPascal;
    Integer Previous = 0;
    for (const TFoundString& Row : Scan.Rows) {
        const Integer Offset = Row.Position - 1;
        Check(Offset > Scan.ScanStart && Offset >= Previous && Row.Length >= 2);
        Check(static_cast<std::size_t>(Offset + Row.Length) <= LastLineFeed);
        Check(Text[Offset] == Traits.Delimiter && Text[Offset + Row.Length - 1] == Traits.Delimiter);
        const String Inside = Text.substr(Offset + 1, Row.Length - 2);
        Check(Row.Text == (Pascal ? DecodePascal(Inside) : DecodeCppRun(Inside)));
        Previous = Offset + Row.Length;
    }

    // Outside the spans the rewrite leaves every byte where it was.
    const String Out = ApplyEdits(Text, ReplacementEdits(Scan.Rows));
    std::size_t In = 0, At = 0;
    for (const TFoundString& Row : Scan.Rows) {
        const std::size_t Offset = static_cast<std::size_t>(Row.Position - 1);
        Check(Out.compare(At, Offset - In, Text, In, Offset - In) == 0);
        At += Offset - In;
        Check(Out.compare(At, Row.Replacement.size(), Row.Replacement) == 0);
        At += Row.Replacement.size();
        In = Offset + static_cast<std::size_t>(Row.Length);
    }
    Check(Out.compare(At, String::npos, Text, In, String::npos) == 0);

    // The store gets the literals' texts.
    const TSourceRewrite Plan = RewriteSource(Scan, Scan.Rows, L);
    Check(Plan.Error.empty() && Plan.Edits.size() == Scan.Rows.size());
    Check(AddStringPairs(L, Plan.Pairs));
    for (const TFoundString& Row : Scan.Rows)
        Check(L.GetText(Row.Identifier) == Row.Text);
}

void CheckConstSection(const String& Text)
{
    TmlLang& L = Lang();
    const TConstScan Scan = ScanConstSection(Text, ExpertTraits(TIdeEdition::Delphi3), "Form1", L);
    for (const TStrRec& Rec : Scan.Constants) {
        Check(Rec.Offset >= 0 && Rec.Length > 0 && static_cast<std::size_t>(Rec.Offset + Rec.Length) <= Text.size());
        Check(Text.compare(static_cast<std::size_t>(Rec.Offset), Rec.Name.size(), Rec.Name) == 0);
        Check(Text[static_cast<std::size_t>(Rec.Offset + Rec.Length - 1)] == ';' && !Rec.Value.empty());
    }
    const TConstRewrite Plan = RewriteConstSection(Scan, Scan.Rows, Text, nullptr, {}, L);
    if (Plan.Error.empty())
        ApplyEdits(Text, Plan.UnitEdits); // raises on an edit list out of order
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    if (Size == 0)
        return 0;
    const TIdeEdition Editions[] = {TIdeEdition::Delphi3, TIdeEdition::CBuilder3, TIdeEdition::CBuilder5};
    const TIdeEdition Edition = Editions[Data[0] % 3];
    const String Text(reinterpret_cast<const char*>(Data) + 1, Size - 1);
    CheckWholeSource(Text, ExpertTraits(Edition));
    if (Edition == TIdeEdition::Delphi3)
        CheckConstSection(Text);
    return 0;
}
