// Helpers of the expert tests: a form with its language component, and units of either language
// wrapped around a few lines of routine body.
#pragma once

#include "expert/ExpertTraits.h"
#include "expert/SourceScanner.h"

#include "engine/mlComp.h"

#include <memory>

template <class T> using TOwned = std::unique_ptr<T, TFreeDeleter>;

// A form Form1 (a plain component standing in for it) that owns the language component mlLang1.
struct TFormWithLang {
    TOwned<TComponent> Form;
    TmlLang* Lang = nullptr;

    explicit TFormWithLang(const String& FormName = "Form1", const String& LangName = "mlLang1")
        : Form(new TComponent(nullptr))
    {
        Form->SetName(FormName);
        Lang = new TmlLang(Form.get());
        Lang->SetName(LangName);
    }
};

inline constexpr TIdeEdition AllEditions[] = {TIdeEdition::Delphi3, TIdeEdition::CBuilder3, TIdeEdition::CBuilder5};

inline const TExpertTraits& Delphi3() { return ExpertTraits(TIdeEdition::Delphi3); }
inline const TExpertTraits& CBuilder5() { return ExpertTraits(TIdeEdition::CBuilder5); }

// The head of a unit up to and including its start line, so that Body is scanned.
inline String UnitHead(const TExpertTraits& Traits)
{
    return Traits.Language == slPascal
               ? "unit Unit1;\nimplementation\nprocedure TForm1.Button1Click(Sender: TObject);\nbegin\n"
               : "#include \"Unit1.h\"\nvoid __fastcall TForm1::Button1Click(TObject *Sender)\n{\n";
}

inline String UnitWith(const TExpertTraits& Traits, const String& Body)
{
    return UnitHead(Traits) + Body + (Traits.Language == slPascal ? "end;\nend.\n" : "}\n");
}
