// The dictionary reader under the fuzzer: any file opens or fails with a stream error, never
// crashes or hangs, and allocates nothing beyond what the file's size allows (run with
// -malloc_limit_mb); the check before a save agrees with it; what opens has one text per row in
// every language and saves to a file that reads back the same.
//
//   CXX=clang++ cmake -S . -B /tmp/fuzzbuild -G Ninja && cmake --build /tmp/fuzzbuild --target DictionaryFuzz
//   /tmp/fuzzbuild/fuzz/DictionaryFuzz -malloc_limit_mb=64 -max_total_time=60 /tmp/corpus/dictionary tests/data/dictionary
#include "fuzz/FuzzSupport.h"
#include "mldict.h"

#include "vcl/SysUtils.h"

#include <cstdint>
#include <memory>

using fuzz::Require;

namespace {

using TDictionaryPtr = std::unique_ptr<TDictionary, TFreeDeleter>;

std::vector<String> Texts(const TDictionary& D)
{
    std::vector<String> All = D.Languages()->ToVector();
    for (Integer L = 0; L < D.LangCount(); ++L)
        for (const String& Text : D.ItemList(L)->ToVector())
            All.push_back(Text);
    return All;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    static fuzz::TScratchFolder Folder("dictionary-fuzz");
    static const String Input = Folder.File("input.dic");
    static const String Output = Folder.File("output.dic");
    WriteFileAtomically(Input, String(reinterpret_cast<const char*>(Data), Size));
    // The check before a save takes exactly the files the reader takes.
    bool Checked = true;
    try {
        TDictionaryPtr(TDictionary::CreateForSave(Input));
    } catch (const EStreamError&) {
        Checked = false;
    }
    TDictionaryPtr Read;
    try {
        Read.reset(new TDictionary(Input));
    } catch (const EStreamError&) {
        Require(!Checked, "the check before a save takes a file the reader refuses");
        return 0;
    }
    Require(Checked, "the check before a save refuses a file the reader takes");
    for (Integer L = 0; L < Read->LangCount(); ++L)
        Require(Read->ItemList(L)->Count() == Read->ItemCount(), "a language holds another number of texts than the rows");
    DeleteFile(Output);
    TDictionaryPtr Copy(new TDictionary(Output));
    // The writer takes the lists as the window hands them over: every language, then the items.
    for (Integer L = 0; L < Read->LangCount(); ++L) {
        const Integer Before = Copy->LangCount();
        Copy->AddLang(Utf8ToUtf16(Read->Languages()->Strings(L)));
        if (Copy->LangCount() == Before)
            return 0; // languages equal ignoring case: the file keeps one of them
    }
    for (Integer L = 0; L < Read->LangCount(); ++L)
        Copy->ItemList(L)->AddStrings(Read->ItemList(L));
    Copy->SaveFile();
    TDictionaryPtr Again(new TDictionary(Output));
    Require(Read->LangCount() == 0 || Texts(*Again) == Texts(*Read), "the dictionary written reads back to other texts");
    return 0;
}
