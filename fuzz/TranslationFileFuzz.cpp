// Feeds arbitrary bytes as a translation file to the loads and merges of a language component on
// a small form: nothing may crash or hang, a load that fails leaves the stores and the language
// names as they were, and whatever was loaded saves again. Every input starts from a new form and
// new files, so a finding reproduces from its input alone.
//
//   CC=clang CXX=clang++ cmake -S . -B /tmp/fuzzbuild -G Ninja && cmake --build /tmp/fuzzbuild --target TranslationFileFuzz
//   /tmp/fuzzbuild/fuzz/TranslationFileFuzz -max_total_time=60 /tmp/corpus/ltf tests/data/ltf
#include "engine/mlLngTLV.h"

#include "fuzz/FuzzSupport.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/SysUtils.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using fuzz::Require;

class TForm1 : public TForm {
    VCL_CLASS(TForm1, TForm)
public:
    explicit TForm1(TComponent* AOwner) : TForm(AOwner, CreateNew) {}
};

VCL_IMPLEMENT_CLASS(TForm1);

void TForm1::DeclareProperties(TClassInfo&) {}

namespace {

struct TSnapshot {
    std::vector<std::vector<String>> Stores;
    std::vector<String> LangNames;
    bool operator==(const TSnapshot&) const = default;
};

TSnapshot SnapshotOf(TmlCustomLang* Lang)
{
    TSnapshot S;
    for (Integer T = 0; T < StringsTypeCount; ++T)
        S.Stores.push_back(Lang->GetPropListByType(static_cast<TStringsType>(T))->ToVector());
    S.LangNames = Lang->LangNames()->ToVector();
    return S;
}

// A form with a few components and a language component holding three languages.
class TFuzzForm {
public:
    TFuzzForm()
    {
        Form = new TForm1(nullptr);
        Form->SetName("Form1");
        Lang = new TmlLangTLV(Form);
        Lang->SetNumLang(3);
        for (const char* Name : {"Button1", "Label1"}) {
            auto* Label = new TLabel(Form);
            Label->SetName(Name);
            Label->SetParent(Form);
        }
        auto* Memo = new TMemo(Form);
        Memo->SetName("Memo1");
        Memo->SetParent(Form);
        Lang->Captions()->Add("TForm1\tMain\tPrincipal\tHaupt\t");
        Lang->Captions()->Add("Button1\tOK\tValider\tJa\t");
        Lang->Strings()->Add("SHello\tHello\tBonjour\tHallo\t");
        Lang->MultiLines()->Add("Memo1.Lines\tone,two\tun,deux\teins,zwei\t");
        Lang->LangNames()->Clear();
        Lang->LangNames()->AddStrings(std::vector<String>{"ENGLISH", "FRENCH", "GERMAN"});
    }
    ~TFuzzForm() { Form->Free(); }
    TFuzzForm(const TFuzzForm&) = delete;
    TFuzzForm& operator=(const TFuzzForm&) = delete;

    TForm1* Form = nullptr;
    TmlLangTLV* Lang = nullptr;
};

struct TFuzzSetup {
    TFuzzSetup()
    {
        setenv("VCL_BACKEND", "headless", 1);
        InitApplication();
    }
    fuzz::TScratchFolder Folder{"ltf-fuzz"};
    const String FileName = Folder.File("input.ltf");
    const String SavedName = Folder.File("saved.ltf");
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    static TFuzzSetup Setup;
    TFuzzForm F;
    DeleteFile(Setup.SavedName);
    WriteFileAtomically(Setup.FileName, String(reinterpret_cast<const char*>(Data), Size));
    const bool Clear = Size > 0 && (Data[0] & 1);

    for (Integer T = 0; T < StringsTypeCount; ++T) {
        const TSnapshot Before = SnapshotOf(F.Lang);
        if (F.Lang->LoadFromFile(static_cast<TStringsType>(T), Setup.FileName, Clear) < 0)
            Require(SnapshotOf(F.Lang) == Before, "a failed load changed the component");
    }
    {
        const TSnapshot Before = SnapshotOf(F.Lang);
        if (!F.Lang->MergeFromFile(stCaptions, Setup.FileName))
            Require(SnapshotOf(F.Lang) == Before, "a failed merge changed the component");
    }
    F.Lang->MergeAllFromFile(Setup.FileName);
    F.Lang->LoadAllFromFile(Setup.FileName, Clear);
    // Whatever a file put into the stores can be written to a file again.
    try {
        F.Lang->SaveAllToFile(Setup.SavedName, '|');
    } catch (const Exception& E) {
        std::fprintf(stderr, "TranslationFileFuzz: save failed: %s\n", E.Message().c_str());
        std::abort();
    }
    return 0;
}
