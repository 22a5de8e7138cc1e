// A small automation server for the bus tests: class "TmlTest.BusServer", served the way a
// program of the system serves its classes.
//
// The variable TMLTEST_START_DELAY_MS makes its start slow, so that the tests see a client's
// create wait for a server that is not ready yet.
#include "vcl/Backend.h"
#include "vcl/ComServ.h"
#include "vcl/Forms.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <unistd.h>

namespace {

const TAutoClass& ServerClass();
const TAutoClass& ItemClass();

class TTestItem : public TAutoObject {
public:
    explicit TTestItem(String AName) : TAutoObject(ItemClass()), FName(std::move(AName)) {}
    String Name() const { return FName; }

private:
    String FName;
};

// Every object of every client sees the same text: one process serves them all.
String SharedText;

class TTestServerObject : public TAutoObject {
public:
    TTestServerObject() : TAutoObject(ServerClass()) {}
    String Echo(const String& Text) { return Text; }
    SmallInt Add(SmallInt A, SmallInt B) { return static_cast<SmallInt>(A + B); }
    bool Negate(bool Value) { return !Value; }
    Integer ProcessId() { return static_cast<Integer>(getpid()); }
    Integer ObjectCount() { return ComServer().ObjectCount(); }
    void Fail(const String& Message) { throw Exception(Message); }
    // Ends the process in the middle of the call.
    void Crash() { std::_Exit(3); }
    String Shared() const { return SharedText; }
    void SetShared(String Value) { SharedText = std::move(Value); }
    std::shared_ptr<TTestItem> Item(const String& Name) { return std::make_shared<TTestItem>(Name); }
};

const TAutoClass& ServerClass()
{
    static const TAutoClass Class = TAutoClass("TmlTest.BusServer")
                                        .ClassID("{8E4F1C22-6A3B-4D5E-9F01-2B3C4D5E6F70}")
                                        .Description("Bus test server object")
                                        .TypeLibrary("{8E4F1C22-6A3B-4D5E-9F01-2B3C4D5E6F71}", "TmlTest Library")
                                        .Interface("ITestServer", "{8E4F1C22-6A3B-4D5E-9F01-2B3C4D5E6F72}",
                                                   "Dispatch interface for the bus test server")
                                        .Method("Echo", 1, &TTestServerObject::Echo, {"Text"})
                                        .Method("Add", 2, &TTestServerObject::Add, {"A", "B"})
                                        .Method("Negate", 3, &TTestServerObject::Negate, {"Value"})
                                        .Method("ProcessId", 4, &TTestServerObject::ProcessId)
                                        .Method("ObjectCount", 5, &TTestServerObject::ObjectCount)
                                        .Method("Fail", 6, &TTestServerObject::Fail, {"Message"})
                                        .Method("Crash", 7, &TTestServerObject::Crash)
                                        .Property("Shared", 8, &TTestServerObject::Shared, &TTestServerObject::SetShared)
                                        .Method("Item", 9, &TTestServerObject::Item, {"Name"});
    return Class;
}

const TAutoClass& ItemClass()
{
    static const TAutoClass Class = TAutoClass("TmlTest.BusServerItem").ReadOnlyProperty("Name", 1, &TTestItem::Name);
    return Class;
}

} // namespace

int main(int argc, char** argv)
{
    SetCommandLine(argc, argv);
    if (const char* Delay = std::getenv("TMLTEST_START_DELAY_MS"))
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(Delay)));
    InitApplication();
    ComServer().RegisterFactory(TAutoObjectFactory::Of<TTestServerObject>(ServerClass()));
    try {
        if (!ComServer().Initialize())
            return ComServer().StartMode() == smAutomation ? 1 : 0;
    } catch (const Exception& E) {
        std::fprintf(stderr, "%s\n", E.what());
        return 2;
    }
    if (ComServer().StartMode() == smStandalone) {
        std::printf("ready\n");
        std::fflush(stdout);
    }
    // Started for a client, the server's last release ends this loop.
    while (!Application->Terminated())
        Backend().WaitMessage();
    return 0;
}
