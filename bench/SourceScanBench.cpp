// The source scanner's whole-source mode against GNU xgettext on the same corpus: C++ units made
// here, about 8 KB each, with literals, escapes, comments holding quotes and character literals.
// Our side reads each unit's file and scans it to the review rows; xgettext reads the same files
// (--keyword=_ -o -, its output thrown away). Targets: our scan takes less time than xgettext,
// and 2,000 units at most 2.2x 1,000.
#include "RatioReporter.h"

#include "expert/SourceScanner.h"

#include "vcl/SysUtils.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace {

namespace fs = std::filesystem;

// Builds unit Number's source as a form unit header followed by click handlers of eight lines
// each, added until the text reaches 8,000 bytes, so each unit ends a little over that size.
// Random picks every word and line kind, so the same seed gives the same units.
String MakeUnit(int Number, std::mt19937& Random)
{
    static const char* const Words[] = {"Open", "file", "the", "Cannot", "save", "changes", "form", "of", "project",
                                        "window", "Error", "while", "reading", "unit", "value", "%d", "%s"};
    // Sentence(Count) joins Count words drawn from Words with single spaces; the "%d" and "%s"
    // entries put format specifiers into some literals.
    auto Sentence = [&](int Count) {
        String S;
        for (int I = 0; I < Count; ++I)
            S += (I ? " " : "") + String(Words[Random() % std::size(Words)]);
        return S;
    };
    String Unit = "//---------------------------------------------------------------------------\r\n"
                  "#include <vcl.h>\r\n#pragma hdrstop\r\n#include \"Unit" +
                  std::to_string(Number) + ".h\"\r\n#pragma package(smart_init)\r\n#pragma resource \"*.dfm\"\r\n";
    Unit += "TForm" + std::to_string(Number) + " *Form" + std::to_string(Number) + ";\r\n";
    for (int Routine = 0; Unit.size() < 8000; ++Routine) {
        Unit += "void __fastcall TForm" + std::to_string(Number) + "::Button" + std::to_string(Routine) +
                "Click(TObject *Sender)\r\n{\r\n";
        for (int Line = 0; Line < 8; ++Line) {
            // Each line picks one of six kinds. Kinds 0, 1, 3 and 5 hold string literals: kind 1
            // has two adjacent literals and a \n escape, and kind 3 has character literals of a
            // quote and an escaped apostrophe before a literal ending in \t. Kinds 2 and 4 put
            // quoted words inside comments.
            switch (Random() % 6) {
            case 0: Unit += "  Label1->Caption = _(\"" + Sentence(4) + "\");\r\n"; break;
            case 1: Unit += "  ShowMessage(\"" + Sentence(6) + "\\n\" \"" + Sentence(2) + "\");\r\n"; break;
            case 2: Unit += "  // don't \"quote\" this: " + Sentence(3) + "\r\n"; break;
            case 3: Unit += "  if (Key == '\"' || Key == '\\'') Edit1->Text = \"" + Sentence(3) + "\\t\";\r\n"; break;
            case 4: Unit += "  /* " + Sentence(5) + " \"x\" */ Count += Items->Count;\r\n"; break;
            default: Unit += "  Memo1->Lines->Add(Format(\"" + Sentence(3) + "\", ARRAYOFCONST((Count))));\r\n"; break;
            }
        }
        Unit += "}\r\n//---------------------------------------------------------------------------\r\n";
    }
    return Unit;
}

// The corpus of Count units, written once per size into a folder of its own.
struct TCorpus {
    fs::path Folder;
    std::vector<String> Files;
    std::size_t Bytes = 0;

    explicit TCorpus(int Count)
    {
        Folder = fs::temp_directory_path() / ("tml-scanbench-" + std::to_string(Count));
        fs::create_directories(Folder);
        // Seeding with Count makes each size's corpus the same from run to run. The 1,000 and
        // 2,000 corpora differ from each other, even in their first units.
        std::mt19937 Random(Count);
        // Lists every unit's path, one per line, for xgettext's -f option.
        std::ofstream List(Folder / "files.txt");
        for (int I = 0; I < Count; ++I) {
            const String Unit = MakeUnit(I, Random);
            const fs::path File = Folder / ("Unit" + std::to_string(I) + ".cpp");
            std::ofstream(File, std::ios::binary) << Unit;
            Files.push_back(File.string());
            List << File.string() << '\n';
            Bytes += Unit.size();
        }
    }
    // Removes the folder when the corpus is destroyed. Corpora live in a function-static map, so
    // this happens at program exit.
    ~TCorpus() { fs::remove_all(Folder); }
};

// Builds a size's corpus only on its first request, so the files are written once for all
// repetitions. BM_Xgettext/1000 reuses the files BM_Scan/1000 made.
TCorpus& Corpus(int Count)
{
    static std::map<int, std::unique_ptr<TCorpus>> Corpora;
    auto& C = Corpora[Count];
    if (!C)
        C = std::make_unique<TCorpus>(Count);
    return *C;
}

void BM_Scan(benchmark::State& State)
{
    TCorpus& C = Corpus(static_cast<int>(State.range(0)));
    TComponent Form(nullptr);
    Form.SetName("Form1");
    auto* Lang = new TmlLang(&Form);
    Lang->SetName("mlLang1");
    const TExpertTraits& Traits = ExpertTraits(TIdeEdition::CBuilder5);
    std::size_t Rows = 0;
    // Each iteration reads every file from disk before scanning it, so file reading is timed as it
    // is for xgettext. Rows is reset so that the counter holds a single pass's total.
    for (auto _ : State) {
        Rows = 0;
        for (const String& File : C.Files)
            Rows += ScanSource(ReadFileBytes(File), Traits, "Form1", *Lang).Rows.size();
        benchmark::DoNotOptimize(Rows);
    }
    State.counters["rows"] = static_cast<double>(Rows);
    State.counters["MB"] = static_cast<double>(C.Bytes) / 1e6;
}

void BM_Xgettext(benchmark::State& State)
{
    TCorpus& C = Corpus(static_cast<int>(State.range(0)));
    // The list path is single-quoted for the shell and all output goes to /dev/null, so only the
    // exit status is checked; any nonzero status marks the run as failed.
    const String Command = "xgettext --keyword=_ --from-code=UTF-8 -o - -f '" + (C.Folder / "files.txt").string() +
                           "' > /dev/null 2>&1";
    for (auto _ : State)
        if (std::system(Command.c_str()) != 0)
            State.SkipWithError("xgettext failed");
}

// Real time is the measure because xgettext works in a child process, whose time this process's
// CPU time does not count. It also appends "/real_time" to the run names, which the lookups in
// main include.
BENCHMARK(BM_Scan)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
// xgettext runs only at 1,000 units, the size the first target compares.
BENCHMARK(BM_Xgettext)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    TRatioReporter Reporter;
    if (!RunBenchmarks(argc, argv, Reporter))
        return 1;
    auto Time = [&](const char* Name) {
        auto It = Reporter.TimeOf.find(Name);
        return It == Reporter.TimeOf.end() ? 0.0 : It->second;
    };
    // A missing time reads as 0, and each ratio is printed only when both of its times exist, as
    // when a filter runs only BM_Scan.
    const double Scan1000 = Time("BM_Scan/1000/real_time"), Scan2000 = Time("BM_Scan/2000/real_time");
    const double Xgettext1000 = Time("BM_Xgettext/1000/real_time");
    if (Scan1000 > 0 && Xgettext1000 > 0)
        std::printf("scan / xgettext, 1,000 units: %.3fx (target: below 1)\n", Scan1000 / Xgettext1000);
    if (Scan1000 > 0 && Scan2000 > 0)
        std::printf("2,000 units / 1,000 units: %.2fx (target: at most 2.2x)\n", Scan2000 / Scan1000);
    return 0;
}
