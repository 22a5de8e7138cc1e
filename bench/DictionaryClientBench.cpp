// The grid translation editor's "Translate all" against the real dictionary manager on a private
// session bus: a grid of 1,000 rows in three languages, the first language filled, translated
// from a dictionary of 100,000 items and from one of 1,000, beside as many bare calls of a trivial
// method of the same server as the command makes, and one bare call beside the same method
// called through QtDBus alone (the bus's round trip without the automation layer). Targets: the
// command at most 1.5x the bare calls (the dictionary's size must not show), the 1,000-item
// dictionary within 1.2x of the 100,000-item one, the command under 2 s, and a bare call at most
// 3x the QtDBus call. Every call crosses the bus, so the times compared are real times: linking
// the dictionary units (to write the .dic files) registers no class in this process, and an
// object held for the whole run keeps one lexdesk process serving every benchmark.
//
// Run it on a private bus, with the program to start:
//   tests/vcl/automation/run-bus-tests.sh build/bench/DictionaryClientBench build/lexdesk/lexdesk
// Both processes run on the headless backend, or on the Qt one with TMLTEST_BACKEND=qt.
#include "RatioReporter.h"

#include "editors/NewCapt.h"
#include "mldict.h"

#include "vcl/ComObj.h"
#include "vcl/DBusTransport.h"
#include "vcl/Headless.h"
#include "vcl/qt/QtBackend.h"

#include <QtCore/QRegularExpression>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusObjectPath>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

const char* const DictionaryProgID = "lexdesk.TmlLangLexDesk";
constexpr Integer GridRows = 1000;
constexpr Integer Languages = 3;
// Each row of the two languages to fill: IndexOfLang of the source, then GetTranslation.
constexpr Integer CallsOfTranslateAll = GridRows * (Languages - 1) * 2;

fs::path WorkFolder()
{
    return fs::path(std::getenv("VCL_CONFIG_HOME")) / "bench";
}

String Item(Integer Language, Integer Index)
{
    static const char* const Words[] = {"Text ", "Texte ", "Testo "};
    return Words[Language] + IntToStr(Index);
}

// The grid's rows are items 99, 199, ... of the large dictionary, spread over all of it; the small
// dictionary holds those items alone.
Integer GridItem(Integer Row)
{
    return Row * 100 + 99;
}

String WriteDictionary(Integer Items)
{
    const String Path = (WorkFolder() / ("words-" + std::to_string(Items) + ".dic")).string();
    std::unique_ptr<TDictionary, TFreeDeleter> Dictionary(new TDictionary(Path));
    for (const char* Name : {"EN", "DE", "FR"})
        Dictionary->AddLang(Utf8ToUtf16(Name));
    for (Integer L = 0; L < Languages; ++L) {
        TStringList* List = Dictionary->ItemList(L);
        List->SetCapacity(Items);
        for (Integer I = 0; I < Items; ++I)
            List->Add(Item(L, Items == GridRows ? GridItem(I) : I));
    }
    Dictionary->SaveFile();
    return Path;
}

// The editor of a caption store of 1,000 rows, shown (not modally), with the dictionary manager
// started and a dictionary of Items items open in it.
struct TEditorOnDictionary {
    std::unique_ptr<TComponent, TFreeDeleter> Owner{new TComponent(nullptr)};
    TmlLang* Lang = nullptr;
    std::unique_ptr<TStringList, TFreeDeleter> Result{new TStringList};
    std::unique_ptr<TDlgForm, TFreeDeleter> Window;
    Variant Dictionary;

    explicit TEditorOnDictionary(Integer Items)
    {
        Owner->SetName("Form1");
        Lang = new TmlLang(Owner.get());
        Lang->SetNumLang(Languages);
        Lang->LangNames()->SetCommaText("EN,DE,FR");
        TStrings* Store = Lang->Captions();
        for (Integer Row = 0; Row < GridRows; ++Row)
            Store->Add("Label" + IntToStr(Row) + "\t" + Item(0, GridItem(Row)) + "\t\t\t");
        NewCapt::ResetHandOver();
        NewCapt::Comp = Lang;
        NewCapt::ACaption = "Captions";
        NewCapt::AStringsType = stCaptions;
        Window.reset(new TDlgForm(Application, NewCapt::HandOver, DesignTimeEditor, Result.get()));
        Window->Show();
        Window->CreateServer();
        Dictionary = CreateOleObject(DictionaryProgID);
        Dictionary.Call("OpenFile", {WriteDictionary(Items)});
    }
    ~TEditorOnDictionary() { Window->Hide(); }

    void EmptyTranslations()
    {
        for (Integer Row = 1; Row <= GridRows; ++Row)
            for (Integer Col = 2; Col <= Languages; ++Col)
                Window->Grid1->SetCells(Col, Row, "");
    }
    bool Translated() const
    {
        return Window->Grid1->Cells(2, 1) == Item(1, GridItem(0)) &&
               Window->Grid1->Cells(3, GridRows) == Item(2, GridItem(GridRows - 1));
    }
};

void BM_TranslateAll(benchmark::State& State)
{
    TEditorOnDictionary Editor(static_cast<Integer>(State.range(0)));
    for (auto _ : State) {
        State.PauseTiming();
        Editor.EmptyTranslations();
        State.ResumeTiming();
        Editor.Window->sbDictAutoClick(Editor.Window.get());
    }
    if (!Editor.Translated())
        State.SkipWithError("the grid was not translated");
}

void BM_BareCalls(benchmark::State& State)
{
    TEditorOnDictionary Editor(GridRows);
    for (auto _ : State)
        for (Integer I = 0; I < CallsOfTranslateAll; ++I)
            benchmark::DoNotOptimize(Editor.Dictionary.Call("IsVisible"));
}

void BM_BareCall(benchmark::State& State)
{
    TEditorOnDictionary Editor(GridRows);
    for (auto _ : State)
        benchmark::DoNotOptimize(Editor.Dictionary.Call("IsVisible"));
}

// An object of the dictionary manager made and called through QtDBus alone, with its factory
// and the dispatch interface it introspects.
class TRawDictionaryObject {
public:
    TRawDictionaryObject() : FBus(QDBusConnection::sessionBus())
    {
        QDBusMessage Create = QDBusMessage::createMethodCall(
            FService, QStringLiteral("/org/tmllang/Automation/Factory"), QStringLiteral("org.tmllang.Automation.Factory"),
            QStringLiteral("CreateObject"));
        TCLSID ClassID;
        CLSIDFromProgID(DictionaryProgID, ClassID);
        Create << QString::fromStdString(GUIDToString(ClassID));
        FPath = FBus.call(Create).arguments().value(0).value<QDBusObjectPath>().path();
        const QDBusMessage Xml = FBus.call(QDBusMessage::createMethodCall(
            FService, FPath, QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect")));
        const auto Match = QRegularExpression(QStringLiteral("<interface name=\"(org\\.tmllang\\.[^\"]+)\""))
                               .match(Xml.arguments().value(0).toString());
        FCall = QDBusMessage::createMethodCall(FService, FPath, Match.captured(1), QStringLiteral("IsVisible"));
    }
    ~TRawDictionaryObject()
    {
        QDBusMessage Release = QDBusMessage::createMethodCall(
            FService, QStringLiteral("/org/tmllang/Automation/Factory"), QStringLiteral("org.tmllang.Automation.Factory"),
            QStringLiteral("Release"));
        Release << QVariant::fromValue(QDBusObjectPath(FPath));
        FBus.call(Release);
    }
    bool CallIsVisible() { return FBus.call(FCall).type() == QDBusMessage::ReplyMessage; }

private:
    QDBusConnection FBus;
    const QString FService = QString::fromStdString(AutomationBusName(DictionaryProgID));
    QString FPath;
    QDBusMessage FCall;
};

void BM_QtDBusCall(benchmark::State& State)
{
    TRawDictionaryObject Object;
    bool Answered = true;
    for (auto _ : State)
        Answered = Object.CallIsVisible() && Answered;
    if (!Answered)
        State.SkipWithError("the raw call was not answered");
}

BENCHMARK(BM_TranslateAll)->Arg(100000)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareCalls)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareCall)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_QtDBusCall)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    SetCommandLine(argc, argv);
    RegisterQtBackend();
    const char* Server = std::getenv("TMLTEST_SERVER");
    if (!std::getenv("TMLTEST_PRIVATE_BUS") || !Server) {
        std::fprintf(stderr, "Run through tests/vcl/automation/run-bus-tests.sh, which starts a private session bus.\n");
        return 2;
    }
    InitApplication();
    fs::create_directories(WorkFolder());
    if (std::system(("'" + String(Server) + "' /RegServer").c_str()) != 0) {
        std::fprintf(stderr, "%s /RegServer failed\n", Server);
        return 1;
    }
    // Held for the whole run: each benchmark's last release would otherwise end lexdesk, and the
    // next one's create would race with the ending process for the bus name.
    Variant Keeper = CreateOleObject(DictionaryProgID);
    TRatioReporter Reporter;
    if (!RunBenchmarks(argc, argv, Reporter))
        return 1;
    const auto Bare = Reporter.Ratio("BM_TranslateAll/100000/real_time", "BM_BareCalls/real_time");
    const auto Size = Reporter.Ratio("BM_TranslateAll/1000/real_time", "BM_TranslateAll/100000/real_time");
    std::printf("translate all, 100,000 items / %d bare calls: %.2fx real time (target: at most 1.5x)\n",
                CallsOfTranslateAll, Bare.Real);
    std::printf("translate all, 1,000 / 100,000 items: %.2fx real time (target: within 1.2x)\n", Size.Real);
    const auto Raw = Reporter.Ratio("BM_BareCall/real_time", "BM_QtDBusCall/real_time");
    std::printf("a bare call / the same call through QtDBus: %.2fx real time (target: at most 3x)\n", Raw.Real);
    return 0;
}
