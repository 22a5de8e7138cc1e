// One language switch (collect + apply) of a form with 1,000 and with 16,000 components (labels,
// buttons, memos and a list view of 100 items) and three languages, against a loop that writes
// the same property values straight through RTTI. Prints the median ratios: one switch should take
// at most 10x the direct loop at either size; and how each grows from 1,000 to 16,000 components.
#include "engine/mlLngTLV.h"

#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr int ListItemCount = 100;

// What the switch to one language writes: per component the caption, hint or memo lines, and the
// list item captions.
struct TLanguageValues {
    std::vector<String> Captions, Hints, MemoLines, ItemCaptions;
};

struct TSwitchForm {
    std::unique_ptr<TForm, TFreeDeleter> Form;
    TmlLangTLV* Lang = nullptr;
    std::vector<TControl*> Controls;
    TListView* List = nullptr;
    std::map<Integer, TLanguageValues> Values;
    Integer NextLanguage = 2;

    explicit TSwitchForm(int ComponentCount)
    {
        InitApplication();
        Form.reset(new TForm(nullptr, CreateNew));
        Form->SetName("frmBench");
        Form->SetCaption("Benchmark");
        Lang = new TmlLangTLV(Form.get());
        Lang->SetNumLang(3);
        List = new TListView(Form.get());
        List->SetName("ListView1");
        List->SetParent(Form.get());
        for (int I = 0; I < ListItemCount; ++I)
            List->Items()->Add()->SetCaption("Item " + std::to_string(I));
        for (int I = 0; I < ComponentCount - 2; ++I)
            Controls.push_back(MakeControl(I));
        // Collects language 1, then gives every line a text in languages 2 and 3.
        Lang->BuildList();
        for (TStringsType Type : {stCaptions, stHints, stMultiLines, stListView_TreeView_Items})
            Translate(Lang->GetPropListByType(Type), Type);
        for (Integer Language : {2, 3})
            Values[Language] = ValuesOf(Language);
    }

    TControl* MakeControl(int I)
    {
        const String Number = std::to_string(I);
        TControl* Control = nullptr;
        switch (I % 3) {
        case 0:
            Control = new TLabel(Form.get());
            Control->SetName("Label" + Number);
            break;
        case 1:
            Control = new TButton(Form.get());
            Control->SetName("Button" + Number);
            break;
        default: {
            auto* Memo = new TMemo(Form.get());
            Memo->SetName("Memo" + Number);
            Memo->Lines()->SetText("First line " + Number + "\r\nSecond line\r\nThird line\r\n");
            Control = Memo;
            break;
        }
        }
        Control->SetParent(Form.get());
        if (I % 3 != 2)
            Control->SetCaption("Caption " + Number);
        Control->SetHint("Hint " + Number);
        return Control;
    }

    void Translate(TStrings* Store, TStringsType Type)
    {
        for (Integer I = 0; I < Store->Count(); ++I) {
            const String Line = Store->Strings(I);
            const String Key = ExtractWord(1, Line, {'\t'});
            const String Text = ExtractWord(2, Line, {'\t'});
            for (Integer Language : {2, 3}) {
                const String Prefix = Language == 2 ? "Zwei " : "Trois ";
                String Translated = Prefix + Text;
                if (Type == stMultiLines) {
                    std::unique_ptr<TStringList, TFreeDeleter> Lines(new TStringList);
                    Lines->SetCommaText(Text);
                    for (Integer L = 0; L < Lines->Count(); ++L)
                        Lines->Put(L, Prefix + Lines->Strings(L));
                    Translated = Lines->CommaText();
                }
                Lang->ReplaceStringValue(Store, Translated, Key, Language);
            }
        }
    }

    TLanguageValues ValuesOf(Integer Language) const
    {
        TLanguageValues V;
        auto Text = [&](TStrings* Store, const String& Key) { return Lang->GetStringValue(Store, Key, Language); };
        for (TControl* Control : Controls) {
            V.Captions.push_back(Text(Lang->Captions(), Control->Name()));
            V.Hints.push_back(Text(Lang->Hints(), Control->Name()));
            V.MemoLines.push_back(Text(Lang->MultiLines(), Control->Name() + ".Lines"));
        }
        for (int I = 0; I < ListItemCount; ++I)
            V.ItemCaptions.push_back(
                Text(Lang->ListView_TreeView_Items(), "ListView1.Items[" + std::to_string(I) + "].Caption"));
        return V;
    }

    // Switches between languages 2 and 3, so that every switch changes every text.
    void Switch()
    {
        Lang->SetActLang(NextLanguage);
        NextLanguage = NextLanguage == 2 ? 3 : 2;
    }

    // Writes the values of the next language as the switch does, through RTTI by property name,
    // with the form laying out its controls once at the end as the switch does.
    void WriteDirectly()
    {
        const TLanguageValues& V = Values[NextLanguage];
        Form->DisableAlign();
        for (std::size_t I = 0; I < Controls.size(); ++I) {
            TControl* Control = Controls[I];
            if (!V.Captions[I].empty())
                SetStrProp(Control, "Caption", V.Captions[I]);
            SetStrProp(Control, "Hint", V.Hints[I]);
            if (!V.MemoLines[I].empty())
                static_cast<TStrings*>(GetObjectProp(Control, "Lines"))->SetCommaText(V.MemoLines[I]);
        }
        for (int I = 0; I < ListItemCount; ++I)
            List->Items()->Item(I)->SetCaption(V.ItemCaptions[I]);
        Form->EnableAlign();
        NextLanguage = NextLanguage == 2 ? 3 : 2;
    }
};

TSwitchForm& FormOf(int ComponentCount)
{
    static std::map<int, std::unique_ptr<TSwitchForm>> Forms;
    auto& Form = Forms[ComponentCount];
    if (!Form)
        Form = std::make_unique<TSwitchForm>(ComponentCount);
    return *Form;
}

void BM_Switch(benchmark::State& State)
{
    TSwitchForm& F = FormOf(static_cast<int>(State.range(0)));
    for (auto _ : State)
        F.Switch();
}

void BM_DirectRtti(benchmark::State& State)
{
    TSwitchForm& F = FormOf(static_cast<int>(State.range(0)));
    for (auto _ : State)
        F.WriteDirectly();
}

BENCHMARK(BM_DirectRtti)->Arg(1000)->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Switch)->Arg(1000)->Arg(16000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    TRatioReporter Reporter;
    if (!RunBenchmarks(argc, argv, Reporter))
        return 1;
    const auto Growth = Reporter.Ratio("BM_Switch/16000", "BM_Switch/1000");
    const auto DirectGrowth = Reporter.Ratio("BM_DirectRtti/16000", "BM_DirectRtti/1000");
    if (Growth.Real > 0)
        std::printf("16,000 / 1,000 components: switch %.1fx, direct RTTI writes %.1fx (real time)\n", Growth.Real,
                    DirectGrowth.Real);
    for (const char* Size : {"1000", "16000"}) {
        const auto R = Reporter.Ratio(std::string("BM_Switch/") + Size, std::string("BM_DirectRtti/") + Size);
        if (R.Real > 0)
            std::printf("switch / direct RTTI writes at %s: %.1fx real time, %.1fx CPU time (target: at most 10x)\n",
                        Size, R.Real, R.Cpu);
    }
    return 0;
}
