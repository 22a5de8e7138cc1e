/*
 * Exercises fields, datasets, data sources and the streaming of a data module that holds them.
 * Each test starts from the fixture's unowned module "Data1" with one dataset "Table1". AddField
 * creates fields owned by that module and then attaches them to the dataset. Event handlers write
 * to the file-level Log, which SetUp clears, so expectations on it see only the current test. The
 * streaming tests read a text form into TDbCustomers, whose by-name method binding lets the form's
 * AfterOpen entry resolve, and then write the form back unchanged.
 */
#include "vcl/Db.h"

#include "vcl/Filer.h"
#include "vcl/FormData.h"
#include "vcl/Forms.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Kept at file level because the by-name handler on TDbCustomers and the capture-less event
// lambdas have no fixture to reach.
std::vector<String> Log;

// A data module class whose definition binds a dataset handler by name.
class TDbCustomers : public TDataModule {
    VCL_CLASS(TDbCustomers, TDataModule)
public:
    explicit TDbCustomers(TComponent* AOwner) : TDataModule(AOwner, CreateNew) {}
    // The streaming test expects exactly one "opened Table1" entry, which shows that the named
    // handler ran when the dataset opened.
    void Table1AfterOpen(TDataSet* DataSet) { Log.push_back("opened " + DataSet->Name()); }
};

VCL_IMPLEMENT_CLASS(TDbCustomers);
void TDbCustomers::DeclareProperties(TClassInfo& c)
{
    // The registered name must match "AfterOpen = Table1AfterOpen" in the streamed text, or
    // reading cannot bind the event.
    c.Method("Table1AfterOpen", &TDbCustomers::Table1AfterOpen);
}

using ModulePtr = std::unique_ptr<TDataModule, TFreeDeleter>;

class DbFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitApplication();
        RegisterDb();
        Log.clear();
        // The ModulePtr owns the module, and the module owns the dataset and every field and data
        // source created in a test, so resetting it frees them all; Table is only a borrowed
        // pointer.
        Module.reset(new TDataModule(nullptr, CreateNew));
        Module->SetName("Data1");
        Table = new TDataSet(Module.get());
        Table->SetName("Table1");
    }
    // The field's owner is the module, not the dataset. FieldName is set before the dataset is
    // attached, so only the attach step can meet a duplicate name or an open dataset. A field
    // refused there stays owned by the module but unattached.
    template <class T> T* AddField(const String& Name, const String& FieldName)
    {
        auto* Field = new T(Module.get());
        Field->SetName(Name);
        Field->SetFieldName(FieldName);
        Field->SetDataSet(Table);
        return Field;
    }

    ModulePtr Module;
    TDataSet* Table = nullptr;
};

using DbFields = DbFixture;

TEST_F(DbFields, DisplayLabelFallsBackToTheFieldNameButOnlyASetLabelIsStored)
{
    auto* Name = AddField<TStringField>("Table1Name", "Name");
    PPropInfo Label = GetPropInfo(Name, "DisplayLabel");
    ASSERT_NE(Label, nullptr);
    // With no label set, DisplayLabel reads back the FieldName and is not stored, so a streamed
    // form omits it. Setting a label makes it stored and DisplayName follows it; setting it to
    // empty returns to the fallback.
    EXPECT_EQ(GetStrProp(Name, Label), "Name");
    EXPECT_FALSE(IsStoredProp(Name, Label));
    SetStrProp(Name, Label, "Customer");
    EXPECT_EQ(Name->DisplayLabel(), "Customer");
    EXPECT_EQ(Name->DisplayName(), "Customer");
    EXPECT_TRUE(IsStoredProp(Name, Label));
    Name->SetDisplayLabel("");
    EXPECT_EQ(Name->DisplayLabel(), "Name");

    // 20 is the string field's default Size. The width follows Size (30 after SetSize) until a
    // width is set explicitly, which then wins over Size.
    EXPECT_EQ(Name->DisplayWidth(), 20) << "a string field is as wide as its size";
    Name->SetSize(30);
    EXPECT_EQ(Name->DisplayWidth(), 30);
    Name->SetDisplayWidth(12);
    EXPECT_EQ(Name->DisplayWidth(), 12);
    // A size of 0 is refused with EDatabaseError.
    EXPECT_THROW(Name->SetSize(0), EDatabaseError);
}

TEST_F(DbFields, TheDatasetFindsItsFieldsAndRefusesDuplicatesAndChangesWhileOpen)
{
    auto* Id = AddField<TIntegerField>("Table1Id", "Id");
    auto* Name = AddField<TStringField>("Table1Name", "Name");
    EXPECT_EQ(Table->FieldCount(), 2);
    // Lookup by name ignores case, and FindField returns nullptr where FieldByName throws.
    EXPECT_EQ(Table->FieldByName("NAME"), Name);
    EXPECT_EQ(Table->FindField("missing"), nullptr);
    EXPECT_EQ(Id->Index(), 0);
    // Moving Name to index 0 pushes Id to index 1, so the field list follows the Index property.
    Name->SetIndex(0);
    EXPECT_EQ(Table->Fields()->Fields(0), Name);
    EXPECT_EQ(Id->Alignment(), taRightJustify) << "numbers are right aligned";
    EXPECT_EQ(Id->DataType(), ftInteger);

    struct TCase {
        const char* Name;
        std::function<void()> Action;
        const char* Message;
    };
    // Each action must raise EDatabaseError with a message prefixed by the dataset's name. The
    // duplicate check ignores case, as "name" clashes with "Name", and it applies to renames too.
    const TCase Cases[] = {
        {"unknown name", [&] { Table->FieldByName("Street"); }, "Table1: Field 'Street' not found"},
        {"duplicate name", [&] { AddField<TStringField>("Table1Name2", "name"); }, "Table1: Duplicate field name 'name'"},
        {"renamed to a taken name", [&] { Id->SetFieldName("Name"); }, "Table1: Duplicate field name 'Name'"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        try {
            Case.Action();
            // Reached only when the action did not throw.
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& E) {
            EXPECT_EQ(E.Message(), Case.Message);
        }
    }
    EXPECT_EQ(Table->FieldCount(), 2) << "the duplicate was not attached";

    // Opening must log BeforeOpen before the data source's change to browse, and closing must log
    // the change to inactive before AfterClose.
    Table->BeforeOpen = [](TDataSet*) { Log.push_back("before open"); };
    Table->AfterClose = [](TDataSet*) { Log.push_back("after close"); };
    auto* Source = new TDataSource(Module.get());
    Source->SetDataSet(Table);
    Source->OnStateChange = [&](TObject*) { Log.push_back(Source->State() == dsBrowse ? "browse" : "inactive"); };
    Table->Open();
    EXPECT_TRUE(Table->Active());
    EXPECT_TRUE(Table->IsEmpty());
    // While the dataset is open, neither renaming a field nor attaching a new one is allowed.
    EXPECT_THROW(Id->SetFieldName("Key"), EDatabaseError);
    EXPECT_THROW(AddField<TFloatField>("Table1Price", "Price"), EDatabaseError);
    Table->Close();
    EXPECT_EQ(Log, (std::vector<String>{"before open", "browse", "inactive", "after close"}));
}

TEST_F(DbFields, FreeingTheDatasetFreesItsFieldsAndAFieldLeavesItsDataset)
{
    auto* Id = AddField<TIntegerField>("Table1Id", "Id");
    AddField<TStringField>("Table1Name", "Name");
    auto* Source = new TDataSource(Module.get());
    Source->SetDataSet(Table);
    // Freeing a field takes it out of the dataset's list. Freeing the dataset also frees its
    // remaining field, although the module owns it, and clears the data source's DataSet. That
    // leaves the source as the module's only component.
    Id->Free();
    EXPECT_EQ(Table->FieldCount(), 1);
    Table->Free();
    EXPECT_EQ(Module->FindComponent("Table1Name"), nullptr);
    EXPECT_EQ(Source->DataSet(), nullptr);
    EXPECT_EQ(Module->ComponentCount(), 1);
}

using DbStreaming = DbFixture;

// Only stored properties appear, in published order, so the Id field has no DisplayLabel line. The
// write-back must reproduce this text exactly.
const char* const CustomersText = R"(object Customers: TDbCustomers
  object Table1: TDataSet
    Active = True
    AfterOpen = Table1AfterOpen
    object Table1Id: TIntegerField
      FieldName = 'Id'
      MaxValue = 9999
    end
    object Table1Name: TStringField
      DisplayLabel = 'Customer'
      DisplayWidth = 25
      FieldName = 'Name'
      Required = True
      Size = 40
    end
    object Table1Paid: TBooleanField
      FieldName = 'Paid'
      DisplayValues = 'Yes;No'
    end
    object Table1Since: TDateTimeField
      FieldName = 'Since'
      DisplayFormat = 'dd.mm.yyyy'
    end
  end
  object DataSource1: TDataSource
    DataSet = Table1
  end
end
)";

TEST_F(DbStreaming, ADataModuleHostsTheFieldsOfItsDatasetAndWritesThemBackTheSame)
{
    // With no existing root passed in, the module the reader returns is taken over by Read and
    // freed at the end of the test.
    ModulePtr Read(static_cast<TDataModule*>(TReader(ReadTextForm(CustomersText)).ReadRootComponent(nullptr)));
    auto* Table1 = dynamic_cast<TDataSet*>(Read->FindComponent("Table1"));
    ASSERT_NE(Table1, nullptr);
    EXPECT_TRUE(Table1->Active()) << "opened when loading ended";
    // Active = True in the text opens the dataset once loading ends, which runs the named
    // AfterOpen handler exactly once.
    EXPECT_EQ(Log, std::vector<String>{"opened Table1"});
    ASSERT_EQ(Table1->FieldCount(), 4);
    TField* Name = Table1->FieldByName("Name");
    EXPECT_EQ(Name, Read->FindComponent("Table1Name")) << "the module owns the fields";
    EXPECT_EQ(Name->DataSet(), Table1);
    EXPECT_EQ(Name->DisplayLabel(), "Customer");
    EXPECT_EQ(Table1->FieldByName("Id")->DisplayLabel(), "Id");
    EXPECT_EQ(static_cast<TStringField*>(Name)->Size(), 40);
    // Fields take their Index from their order in the text: Id, Name, Paid, Since.
    EXPECT_EQ(Table1->FieldByName("Paid")->Index(), 2);
    EXPECT_EQ(static_cast<TDataSource*>(Read->FindComponent("DataSource1"))->DataSet(), Table1);

    TWriter Writer;
    Writer.WriteRootComponent(Read.get());
    // Writing must give back the exact text, with property order and omitted defaults unchanged.
    EXPECT_EQ(WriteTextForm(Writer.Tree(), {"\n"}), CustomersText);
}

TEST_F(DbStreaming, PublishedPropertiesInOrder)
{
    // Joins the published property names of a class with commas, in GetPropList order; a
    // subclass's own properties follow all of TField's.
    auto Names = [](TClass Class) {
        String Result;
        for (PPropInfo Prop : GetPropList(Class, tkProperties))
            Result += (Result.empty() ? "" : ",") + Prop->Name;
        return Result;
    };
    const String Field = "Name,Tag,Alignment,DisplayLabel,DisplayWidth,FieldKind,FieldName,Index,ReadOnly,Required,Visible";
    EXPECT_EQ(Names(TField::StaticClass()), Field);
    EXPECT_EQ(Names(TStringField::StaticClass()), Field + ",EditMask,FixedChar,Size,Transliterate");
    EXPECT_EQ(Names(TFloatField::StaticClass()),
              Field + ",DisplayFormat,EditFormat,Currency,MaxValue,MinValue,Precision");
}

} // namespace
