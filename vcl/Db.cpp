/*
 * Implements the field list, the dataset, the field classes and the data source declared in Db.h.
 * A field joins a dataset through SetDataSet, which appends it to the dataset's TFields list. The
 * two sides keep that list and each field's FDataSet in step, and do the same for the dataset's
 * FDataSources and each source's FDataSet, through friend access. State changes run through
 * TDataSet::SetState to each enabled source's OnStateChange. While the dataset is open, changing a
 * field's dataset, kind, name or string size is refused by CheckInactive.
 */
#include "vcl/Db.h"

#include "vcl/SysUtils.h"

VCL_IMPLEMENT_CLASS(TFields);
VCL_IMPLEMENT_CLASS(TDataSet);
VCL_IMPLEMENT_CLASS(TField);
VCL_IMPLEMENT_CLASS(TStringField);
VCL_IMPLEMENT_CLASS(TNumericField);
VCL_IMPLEMENT_CLASS(TIntegerField);
VCL_IMPLEMENT_CLASS(TFloatField);
VCL_IMPLEMENT_CLASS(TBooleanField);
VCL_IMPLEMENT_CLASS(TDateTimeField);
VCL_IMPLEMENT_CLASS(TDataSource);

// This call registers neither TFields, TField nor TNumericField.
void RegisterDb()
{
    RegisterClasses({TDataSet::StaticClass(), TStringField::StaticClass(), TIntegerField::StaticClass(),
                     TFloatField::StaticClass(), TBooleanField::StaticClass(), TDateTimeField::StaticClass(),
                     TDataSource::StaticClass()});
}

// --- Fields of a dataset ---

void TFields::DeclareProperties(TClassInfo&) {}

TField* TFields::Fields(Integer Index) const
{
    // With Count 3, Index 3 or -1 reaches ListIndexError.
    if (Index < 0 || Index >= Count())
        ListIndexError(Index);
    return FList[Index];
}

Integer TFields::IndexOf(const TField* Field) const
{
    auto It = std::find(FList.begin(), FList.end(), Field);
    // Matches by pointer identity, so a field of another dataset yields -1.
    return It == FList.end() ? -1 : static_cast<Integer>(It - FList.begin());
}

TField* TFields::FindField(const String& FieldName) const
{
    // Compares without case and returns the first match in list order.
    for (TField* Field : FList)
        if (AnsiSameText(Field->FieldName(), FieldName))
            return Field;
    return nullptr;
}

TField* TFields::FieldByName(const String& FieldName) const
{
    TField* Field = FindField(FieldName);
    if (!Field)
        throw EDatabaseError(Format("%sField '%s' not found", {FDataSet->ErrorPrefix(), FieldName}));
    return Field;
}

// --- Datasets ---

void TDataSet::DeclareProperties(TClassInfo& c)
{
    c.Property("Active", &TDataSet::Active, &TDataSet::SetActive).Default(false);
    c.Property("BeforeOpen", &TDataSet::BeforeOpen, &TDataSet::BeforeOpen);
    c.Property("AfterOpen", &TDataSet::AfterOpen, &TDataSet::AfterOpen);
    c.Property("BeforeClose", &TDataSet::BeforeClose, &TDataSet::BeforeClose);
    c.Property("AfterClose", &TDataSet::AfterClose, &TDataSet::AfterClose);
}

// The dataset owns its TFields through a unique_ptr that frees it with TFreeDeleter.
TDataSet::TDataSet(TComponent* AOwner) : TComponent(AOwner), FFields(new TFields(this)) {}

// A dataset freed with a plain delete cannot free its fields any more: they are only let go.
TDataSet::~TDataSet()
{
    // Clears each field's back pointer, so a field freed later does not erase itself from a list
    // that is gone. The sources are unlinked the same way.
    DetachFields();
    for (TDataSource* Source : FDataSources)
        Source->FDataSet = nullptr;
}

void TDataSet::BeforeDestruction()
{
    // Sets FState directly rather than through SetState, so no source hears OnStateChange during
    // destruction.
    FState = dsInactive;
    while (!FFields->FList.empty()) {
        TField* Field = FFields->FList.back();
        // The field leaves the list and loses its dataset before Free. Its destructor then sees a
        // null FDataSet and leaves the list being walked alone.
        FFields->FList.pop_back();
        Field->FDataSet = nullptr;
        Field->Free();
    }
    TComponent::BeforeDestruction();
}

void TDataSet::DetachFields()
{
    for (TField* Field : FFields->FList)
        Field->FDataSet = nullptr;
    FFields->FList.clear();
}

String TDataSet::ErrorPrefix() const
{
    // Name "Table1" gives "Table1: "; an empty Name gives an empty prefix.
    return Name().empty() ? String() : Name() + ": ";
}

void TDataSet::CheckInactive() const
{
    if (Active())
        throw EDatabaseError(ErrorPrefix() + "Cannot perform this operation on an open dataset");
}

void TDataSet::CheckActive() const
{
    if (!Active())
        throw EDatabaseError(ErrorPrefix() + "Cannot perform this operation on a closed dataset");
}

void TDataSet::SetActive(bool Value)
{
    // While streaming, only the wanted value is kept. Loaded applies it once the whole definition
    // has been read.
    if (IsLoading()) {
        FStreamedActive = Value;
        return;
    }
    // Skipping a destroying dataset keeps the open and close events from firing on a half-freed
    // object.
    if (Value == Active() || IsDestroying())
        return;
    if (Value) {
        // SetState runs after BeforeOpen, so an exception thrown from BeforeOpen leaves the
        // dataset closed.
        BeforeOpen(this);
        SetState(dsBrowse);
        AfterOpen(this);
    } else {
        BeforeClose(this);
        SetState(dsInactive);
        AfterClose(this);
    }
}

void TDataSet::SetState(TDataSetState Value)
{
    if (FState == Value)
        return;
    FState = Value;
    // Iterates over a copy, so a handler that relinks or frees a source cannot invalidate the
    // loop.
    for (TDataSource* Source : std::vector<TDataSource*>(FDataSources))
        if (Source->Enabled())
            Source->OnStateChange(Source);
}

void TDataSet::Loaded()
{
    TComponent::Loaded();
    if (FStreamedActive) {
        // The flag is cleared before opening, so a later Loaded does not open the dataset again.
        FStreamedActive = false;
        SetActive(true);
    }
}

void TDataSet::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root)
{
    // Only fields owned by Root are reported, and a copy of the list lets Proc reorder or free
    // fields.
    for (TField* Field : std::vector<TField*>(FFields->FList))
        if (Field->Owner() == Root)
            Proc(Field);
}

void TDataSet::SetChildOrder(TComponent* Child, Integer Order)
{
    // Children that are not fields of this dataset are ignored.
    if (auto* Field = dynamic_cast<TField*>(Child); Field && Field->FDataSet == this)
        Field->SetIndex(Order);
}

// --- Fields ---

void TField::DeclareProperties(TClassInfo& c)
{
    c.Property("Alignment", &TField::Alignment, &TField::SetAlignment).Default(taLeftJustify);
    // A label is written only when it was set, so a streamed field keeps reading DisplayLabel from
    // FieldName.
    c.Property("DisplayLabel", &TField::DisplayLabel, &TField::SetDisplayLabel).Stored(&TField::IsDisplayLabelStored);
    c.Property("DisplayWidth", &TField::DisplayWidth, &TField::SetDisplayWidth).Stored(&TField::IsDisplayWidthStored);
    c.Property("FieldKind", &TField::FieldKind, &TField::SetFieldKind).Default(fkData);
    c.Property("FieldName", &TField::FieldName, &TField::SetFieldName);
    // Not stored, because field order comes back from the child order through SetChildOrder.
    c.Property("Index", &TField::Index, &TField::SetIndex).Stored(false);
    c.Property("ReadOnly", &TField::ReadOnly, &TField::SetReadOnly).Default(false);
    c.Property("Required", &TField::Required, &TField::SetRequired).Default(false);
    c.Property("Visible", &TField::Visible, &TField::SetVisible).Default(true);
    c.Property("OnChange", &TField::OnChange, &TField::OnChange);
    c.Property("OnGetText", &TField::OnGetText, &TField::OnGetText);
    c.Property("OnSetText", &TField::OnSetText, &TField::OnSetText);
    c.Property("OnValidate", &TField::OnValidate, &TField::OnValidate);
    c.Declare("EditMask", &TField::EditMask, &TField::SetEditMask);
}

TField::TField(TComponent* AOwner) : TComponent(AOwner) {}

TField::~TField()
{
    // Leaves its dataset's list so that no dangling pointer remains there.
    if (FDataSet)
        std::erase(FDataSet->FFields->FList, this);
}

void TField::CheckUniqueName(TDataSet* DataSet, const String& Name) const
{
    // Without a dataset or a name there is nothing to clash with, so any number of unnamed fields
    // may coexist.
    if (!DataSet || Name.empty())
        return;
    TField* Other = DataSet->FindField(Name);
    // Other != this lets a field keep its own name or change only its case.
    if (Other && Other != this)
        throw EDatabaseError(Format("%sDuplicate field name '%s'", {DataSet->ErrorPrefix(), Name}));
}

void TField::SetDataSet(TDataSet* Value)
{
    if (Value == FDataSet)
        return;
    // Both datasets must be closed and the name free before anything moves. An exception therefore
    // leaves the field attached where it was.
    if (FDataSet)
        FDataSet->CheckInactive();
    if (Value) {
        Value->CheckInactive();
        CheckUniqueName(Value, FFieldName);
    }
    if (FDataSet)
        std::erase(FDataSet->FFields->FList, this);
    FDataSet = Value;
    if (Value)
        Value->FFields->FList.push_back(this);
}

void TField::SetParentComponent(TComponent* Value)
{
    // Parents that are not datasets are ignored.
    if (auto* DataSet = dynamic_cast<TDataSet*>(Value))
        SetDataSet(DataSet);
}

void TField::SetFieldKind(TFieldKind Value)
{
    if (FDataSet)
        FDataSet->CheckInactive();
    FFieldKind = Value;
}

void TField::SetFieldName(const String& Value)
{
    if (FDataSet)
        FDataSet->CheckInactive();
    // The check runs against the current dataset before the name is assigned, so a duplicate
    // leaves the old name in place.
    CheckUniqueName(FDataSet, Value);
    FFieldName = Value;
}

Integer TField::Index() const
{
    return FDataSet ? FDataSet->FFields->IndexOf(this) : -1;
}

void TField::SetIndex(Integer Value)
{
    if (!FDataSet)
        return;
    auto& List = FDataSet->FFields->FList;
    // Clamping keeps the insert in range. With fields [A,B,C], A.SetIndex(7) clamps to 2; erase
    // gives [B,C], and the insert gives [B,C,A].
    Value = std::clamp<Integer>(Value, 0, static_cast<Integer>(List.size()) - 1);
    std::erase(List, this);
    List.insert(List.begin() + Value, this);
}

void TStringField::DeclareProperties(TClassInfo& c)
{
    c.Publish("EditMask");
    c.Property("FixedChar", &TStringField::FixedChar, &TStringField::SetFixedChar).Default(false);
    c.Property("Size", &TStringField::Size, &TStringField::SetSize).Default(20);
    c.Property("Transliterate", &TStringField::Transliterate, &TStringField::SetTransliterate).Default(true);
}

void TStringField::SetSize(Integer Value)
{
    if (DataSet())
        DataSet()->CheckInactive();
    // The closed check comes first, so an open dataset refuses even a valid size.
    if (Value < 1)
        throw EDatabaseError("A string field holds at least one character");
    FSize = Value;
}

void TNumericField::DeclareProperties(TClassInfo& c)
{
    // Republished with the right-justified default that the constructor sets, so that alignment is
    // not stored.
    c.Publish("Alignment").Default(taRightJustify);
    c.Property("DisplayFormat", &TNumericField::DisplayFormat, &TNumericField::SetDisplayFormat);
    c.Property("EditFormat", &TNumericField::EditFormat, &TNumericField::SetEditFormat);
}

TNumericField::TNumericField(TComponent* AOwner) : TField(AOwner)
{
    SetAlignment(taRightJustify);
}

void TIntegerField::DeclareProperties(TClassInfo& c)
{
    c.Property("MaxValue", &TIntegerField::MaxValue, &TIntegerField::SetMaxValue).Default(0);
    c.Property("MinValue", &TIntegerField::MinValue, &TIntegerField::SetMinValue).Default(0);
}

void TFloatField::DeclareProperties(TClassInfo& c)
{
    c.Property("Currency", &TFloatField::Currency, &TFloatField::SetCurrency).Default(false);
    c.Property("MaxValue", &TFloatField::MaxValue, &TFloatField::SetMaxValue);
    c.Property("MinValue", &TFloatField::MinValue, &TFloatField::SetMinValue);
    // The default matches the upper end of the 2..15 range that SetPrecision clamps to.
    c.Property("Precision", &TFloatField::Precision, &TFloatField::SetPrecision).Default(15);
}

void TBooleanField::DeclareProperties(TClassInfo& c)
{
    c.Property("DisplayValues", &TBooleanField::DisplayValues, &TBooleanField::SetDisplayValues);
}

void TDateTimeField::DeclareProperties(TClassInfo& c)
{
    c.Property("DisplayFormat", &TDateTimeField::DisplayFormat, &TDateTimeField::SetDisplayFormat);
    c.Publish("EditMask");
}

// --- Data sources ---

void TDataSource::DeclareProperties(TClassInfo& c)
{
    c.Property("AutoEdit", &TDataSource::AutoEdit, &TDataSource::SetAutoEdit).Default(true);
    c.Property("DataSet", &TDataSource::DataSet, &TDataSource::SetDataSet);
    c.Property("Enabled", &TDataSource::Enabled, &TDataSource::SetEnabled).Default(true);
    c.Property("OnStateChange", &TDataSource::OnStateChange, &TDataSource::OnStateChange);
    c.Property("OnDataChange", &TDataSource::OnDataChange, &TDataSource::OnDataChange);
    c.Property("OnUpdateData", &TDataSource::OnUpdateData, &TDataSource::OnUpdateData);
}

TDataSource::TDataSource(TComponent* AOwner) : TComponent(AOwner) {}

TDataSource::~TDataSource()
{
    // Unlinks from the dataset so that SetState never calls a freed source.
    if (FDataSet)
        std::erase(FDataSet->FDataSources, this);
}

void TDataSource::SetDataSet(TDataSet* Value)
{
    if (Value == FDataSet)
        return;
    if (FDataSet)
        std::erase(FDataSet->FDataSources, this);
    FDataSet = Value;
    if (Value) {
        Value->FDataSources.push_back(this);
        // FreeNotification makes the dataset's removal reach Notification, which clears FDataSet.
        Value->FreeNotification(this);
    }
    // Every relink, including to null, reports OnStateChange, except while loading.
    if (FEnabled && !IsLoading())
        OnStateChange(this);
}

TDataSetState TDataSource::State() const
{
    // A disabled source reports dsInactive even when its dataset is open.
    return FDataSet && FEnabled ? FDataSet->State() : dsInactive;
}

void TDataSource::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FDataSet) {
        // Unlinks here because the dataset is going away and its destructor may not yet have
        // cleared this pointer.
        std::erase(FDataSet->FDataSources, this);
        FDataSet = nullptr;
    }
}
