// Db: datasets, fields and data sources: enough to host persistent fields on a form or a data
// module and to stream them. The dataset holds no records: opening it gives an empty dataset.
//
// A field is a component owned by the form or data module; its DataSet attaches it to that
// dataset's Fields. A form definition writes a dataset's fields inside the dataset's object, as
// the children of the dataset:
//
//   object Table1: TDataSet
//     object Table1Name: TStringField
//       DisplayLabel = 'Customer'
//       FieldName = 'Name'
//     end
//   end
//
// DisplayLabel reads as FieldName while no label was set; only a label that was set is stored.
// Freeing a dataset frees its fields, as its fields cannot live without it.
#pragma once

#include "vcl/Controls.h"

#include <algorithm>
#include <memory>
#include <vector>

// Registers the classes of this unit with the class registry (a static library would otherwise
// drop the object file that nothing references).
void RegisterDb();

VCL_EXCEPTION(EDatabaseError, Exception);

VCL_ENUM(TFieldKind, fkData, fkCalculated, fkLookup, fkInternalCalc, fkAggregate)
VCL_ENUM(TFieldType, ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency, ftBCD,
         ftDate, ftTime, ftDateTime)
VCL_ENUM(TDataSetState, dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields)

class TDataSet;
class TDataSource;
class TField;

VCL_EVENT(TFieldNotifyEvent, TField*);
VCL_EVENT(TFieldGetTextEvent, TField*, String&, bool);
VCL_EVENT(TFieldSetTextEvent, TField*, const String&);
VCL_EVENT(TDataSetNotifyEvent, TDataSet*);
VCL_EVENT(TDataChangeEvent, TObject*, TField*);

// The fields of a dataset, in their order.
class TFields : public TObject {
    VCL_CLASS(TFields, TObject)
public:
    explicit TFields(TDataSet* ADataSet) : FDataSet(ADataSet) {}
    TDataSet* DataSet() const { return FDataSet; }
    Integer Count() const { return static_cast<Integer>(FList.size()); }
    // Raises EListError for a bad index.
    TField* Fields(Integer Index) const;
    Integer IndexOf(const TField* Field) const;
    // The field of that name, ignoring case; null when there is none.
    TField* FindField(const String& FieldName) const;
    // As FindField, but raises EDatabaseError "Table1: Field 'X' not found".
    TField* FieldByName(const String& FieldName) const;

private:
    friend class TField;
    friend class TDataSet;
    TDataSet* FDataSet;
    std::vector<TField*> FList;
};

class TDataSet : public TComponent {
    VCL_CLASS(TDataSet, TComponent)
public:
    explicit TDataSet(TComponent* AOwner);
    ~TDataSet() override;
    void BeforeDestruction() override;

    TFields* Fields() const { return FFields.get(); }
    Integer FieldCount() const { return FFields->Count(); }
    TField* FindField(const String& FieldName) const { return FFields->FindField(FieldName); }
    TField* FieldByName(const String& FieldName) const { return FFields->FieldByName(FieldName); }

    // Opening fires BeforeOpen and AfterOpen, closing BeforeClose and AfterClose; a dataset read
    // from a form definition as active opens when loading ends.
    bool Active() const { return FState != dsInactive; }
    void SetActive(bool Value);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    TDataSetState State() const { return FState; }
    Integer RecordCount() const { return 0; }
    bool IsEmpty() const { return true; }
    bool Bof() const { return true; }
    bool Eof() const { return true; }

    // Raises EDatabaseError "Cannot perform this operation on an open dataset" when open.
    void CheckInactive() const;
    // Raises EDatabaseError "Cannot perform this operation on a closed dataset" when closed.
    void CheckActive() const;

    // The fields that Root owns are the dataset's children in a form definition.
    void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;

    TDataSetNotifyEvent BeforeOpen;
    TDataSetNotifyEvent AfterOpen;
    TDataSetNotifyEvent BeforeClose;
    TDataSetNotifyEvent AfterClose;

protected:
    void Loaded() override;
    void SetChildOrder(TComponent* Child, Integer Order) override;

private:
    friend class TField;
    friend class TFields;
    friend class TDataSource;
    // The prefix of error messages: "Table1: ", or nothing for a dataset without a name.
    String ErrorPrefix() const;
    void DetachFields();
    void SetState(TDataSetState Value);
    std::unique_ptr<TFields, TFreeDeleter> FFields;
    // The data sources linked to the dataset hear of its state changes.
    std::vector<TDataSource*> FDataSources;
    TDataSetState FState = dsInactive;
    bool FStreamedActive = false;
};

class TField : public TComponent {
    VCL_CLASS(TField, TComponent)
public:
    explicit TField(TComponent* AOwner);
    ~TField() override;

    // Attaching adds the field at the end of the dataset's fields; refused while the dataset is
    // open and for a field name the dataset has already.
    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* Value);
    TComponent* GetParentComponent() const override { return FDataSet; }
    bool HasParent() const override { return FDataSet != nullptr; }
    void SetParentComponent(TComponent* Value) override;

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value) { FAlignment = Value; }
    // FieldName while no label was set.
    String DisplayLabel() const { return FDisplayLabel.empty() ? FFieldName : FDisplayLabel; }
    void SetDisplayLabel(const String& Value) { FDisplayLabel = Value; }
    String DisplayName() const { return DisplayLabel(); }
    // The default width of the field's type while no width was set.
    Integer DisplayWidth() const { return FDisplayWidth > 0 ? FDisplayWidth : DefaultWidth(); }
    void SetDisplayWidth(Integer Value) { FDisplayWidth = Value; }
    const String& EditMask() const { return FEditMask; }
    void SetEditMask(const String& Value) { FEditMask = Value; }
    TFieldKind FieldKind() const { return FFieldKind; }
    void SetFieldKind(TFieldKind Value);
    const String& FieldName() const { return FFieldName; }
    // Raises EDatabaseError "Duplicate field name 'X'" when another field of the dataset has it.
    void SetFieldName(const String& Value);
    // The position among the dataset's fields, -1 without a dataset; setting it moves the field.
    Integer Index() const;
    void SetIndex(Integer Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    bool Required() const { return FRequired; }
    void SetRequired(bool Value) { FRequired = Value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    virtual TFieldType DataType() const { return ftUnknown; }
    // The dataset holds no records: every field is null.
    bool IsNull() const { return true; }

    TFieldNotifyEvent OnChange;
    TFieldGetTextEvent OnGetText;
    TFieldSetTextEvent OnSetText;
    TFieldNotifyEvent OnValidate;

protected:
    virtual Integer DefaultWidth() const { return 10; }

private:
    friend class TDataSet;
    bool IsDisplayLabelStored() const { return !FDisplayLabel.empty(); }
    bool IsDisplayWidthStored() const { return FDisplayWidth > 0; }
    // Raises when the dataset has another field named Name.
    void CheckUniqueName(TDataSet* DataSet, const String& Name) const;
    TDataSet* FDataSet = nullptr;
    TAlignment FAlignment = taLeftJustify;
    String FDisplayLabel;
    Integer FDisplayWidth = 0;
    String FEditMask;
    TFieldKind FFieldKind = fkData;
    String FFieldName;
    bool FReadOnly = false;
    bool FRequired = false;
    bool FVisible = true;
};

class TStringField : public TField {
    VCL_CLASS(TStringField, TField)
public:
    explicit TStringField(TComponent* AOwner) : TField(AOwner) {}
    TFieldType DataType() const override { return ftString; }
    bool FixedChar() const { return FFixedChar; }
    void SetFixedChar(bool Value) { FFixedChar = Value; }
    // The most characters the field holds; only while its dataset is closed.
    Integer Size() const { return FSize; }
    void SetSize(Integer Value);
    bool Transliterate() const { return FTransliterate; }
    void SetTransliterate(bool Value) { FTransliterate = Value; }

protected:
    Integer DefaultWidth() const override { return FSize; }

private:
    bool FFixedChar = false;
    Integer FSize = 20;
    bool FTransliterate = true;
};

class TNumericField : public TField {
    VCL_CLASS(TNumericField, TField)
public:
    explicit TNumericField(TComponent* AOwner);
    const String& DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const String& Value) { FDisplayFormat = Value; }
    const String& EditFormat() const { return FEditFormat; }
    void SetEditFormat(const String& Value) { FEditFormat = Value; }

private:
    String FDisplayFormat;
    String FEditFormat;
};

class TIntegerField : public TNumericField {
    VCL_CLASS(TIntegerField, TNumericField)
public:
    explicit TIntegerField(TComponent* AOwner) : TNumericField(AOwner) {}
    TFieldType DataType() const override { return ftInteger; }
    // 0 and 0: no range.
    Integer MaxValue() const { return FMaxValue; }
    void SetMaxValue(Integer Value) { FMaxValue = Value; }
    Integer MinValue() const { return FMinValue; }
    void SetMinValue(Integer Value) { FMinValue = Value; }

protected:
    Integer DefaultWidth() const override { return 11; }

private:
    Integer FMaxValue = 0;
    Integer FMinValue = 0;
};

class TFloatField : public TNumericField {
    VCL_CLASS(TFloatField, TNumericField)
public:
    explicit TFloatField(TComponent* AOwner) : TNumericField(AOwner) {}
    TFieldType DataType() const override { return ftFloat; }
    bool Currency() const { return FCurrency; }
    void SetCurrency(bool Value) { FCurrency = Value; }
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double Value) { FMaxValue = Value; }
    double MinValue() const { return FMinValue; }
    void SetMinValue(double Value) { FMinValue = Value; }
    // Significant digits shown (2..15).
    Integer Precision() const { return FPrecision; }
    void SetPrecision(Integer Value) { FPrecision = std::clamp(Value, 2, 15); }

private:
    bool FCurrency = false;
    double FMaxValue = 0;
    double FMinValue = 0;
    Integer FPrecision = 15;
};

class TBooleanField : public TField {
    VCL_CLASS(TBooleanField, TField)
public:
    explicit TBooleanField(TComponent* AOwner) : TField(AOwner) {}
    TFieldType DataType() const override { return ftBoolean; }
    // The texts of true and false, "Yes;No"; empty: "True;False".
    const String& DisplayValues() const { return FDisplayValues; }
    void SetDisplayValues(const String& Value) { FDisplayValues = Value; }

protected:
    Integer DefaultWidth() const override { return 5; }

private:
    String FDisplayValues;
};

class TDateTimeField : public TField {
    VCL_CLASS(TDateTimeField, TField)
public:
    explicit TDateTimeField(TComponent* AOwner) : TField(AOwner) {}
    TFieldType DataType() const override { return ftDateTime; }
    const String& DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const String& Value) { FDisplayFormat = Value; }

protected:
    Integer DefaultWidth() const override { return 18; }

private:
    String FDisplayFormat;
};

// Connects data-aware controls to a dataset.
class TDataSource : public TComponent {
    VCL_CLASS(TDataSource, TComponent)
public:
    explicit TDataSource(TComponent* AOwner);
    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* Value);
    bool AutoEdit() const { return FAutoEdit; }
    void SetAutoEdit(bool Value) { FAutoEdit = Value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    // The dataset's state; dsInactive without a dataset or when not Enabled.
    TDataSetState State() const;
    ~TDataSource() override;

    TNotifyEvent OnStateChange;
    TDataChangeEvent OnDataChange;
    TNotifyEvent OnUpdateData;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TDataSet;
    TDataSet* FDataSet = nullptr;
    bool FAutoEdit = true;
    bool FEnabled = true;
};
