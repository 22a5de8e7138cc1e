// Feeds arbitrary bytes to both form definition readers, and checks that whatever a reader accepts
// converts to the other format and back without loss.
//
//   CXX=clang++ cmake -S . -B /tmp/fuzzbuild -G Ninja && cmake --build /tmp/fuzzbuild --target FormDataFuzz
//   /tmp/fuzzbuild/fuzz/FormDataFuzz -max_total_time=60 /tmp/corpus/forms tests/data/forms
#include "fuzz/FuzzSupport.h"
#include "vcl/FormData.h"
#include "vcl/SysUtils.h"

#include <cstdint>

using fuzz::Require;

namespace {

// What the text format does not keep: integer widths, string encodings, the inherited flag of an
// inline object, and the digits of an extended beyond the double it rounds to (a text gives back
// either the same extended or, for a value that is a double, the same double).
void Normalize(TFormValue& Value);

void Normalize(std::vector<TFormProperty>& Properties)
{
    for (TFormProperty& Prop : Properties)
        Normalize(Prop.Value);
}

void Normalize(TFormValue& Value)
{
    if (Value.IsInteger())
        Value = TFormValue::IntValue(Value.Int);
    else if (Value.IsString())
        Value = TFormValue::StringValue(Value.Str);
    else if (Value.Type == vaExtended)
        Value.Float = static_cast<double>(Value.Float);
    for (TFormValue& Item : Value.Items)
        Normalize(Item);
    for (TFormCollectionItem& Item : Value.Collection) {
        if (Item.Order)
            Normalize(*Item.Order);
        Normalize(Item.Properties);
    }
}

void Normalize(TFormObject& Obj)
{
    if (Obj.Flags.Contains(ffInline))
        Obj.Flags.Exclude(ffInherited);
    if (Obj.Flags.Contains(ffChildPos))
        Normalize(Obj.ChildPos);
    Normalize(Obj.Properties);
    for (TFormObject& Child : Obj.Children)
        Normalize(Child);
}

TFormObject Normalized(TFormObject Obj)
{
    Normalize(Obj);
    return Obj;
}

void CheckBinary(const String& Input)
{
    TFormObject Tree;
    try {
        Tree = ReadBinaryForm(Input);
    } catch (const EReadError&) {
        return;
    }
    // Anything read writes back, and what we write reads back to the same bytes. Bytes, not trees,
    // are compared, so that a NaN compares equal to itself.
    String Bytes = WriteBinaryForm(Tree);
    Require(WriteBinaryForm(ReadBinaryForm(Bytes)) == Bytes, "binary -> binary changed");

    String Text;
    try {
        Text = WriteTextForm(Tree);
    } catch (const EWriteError&) {
        return; // a name that is no identifier, a float that is not finite
    }
    TFormObject FromText = ReadTextForm(Text);
    Require(WriteBinaryForm(Normalized(FromText)) == WriteBinaryForm(Normalized(Tree)), "binary -> text lost something");
    Require(WriteBinaryForm(Normalized(ReadBinaryForm(ObjectTextToBinary(ObjectBinaryToText(Bytes))))) ==
                WriteBinaryForm(Normalized(Tree)),
            "binary -> text -> binary changed");
}

void CheckText(const String& Input)
{
    TFormObject Tree;
    try {
        Tree = ReadTextForm(Input);
    } catch (const EParserError&) {
        return;
    }
    String Text = WriteTextForm(Tree);
    TFormObject Again = ReadTextForm(Text);
    Require(Again == Tree, "text -> text changed the tree");
    Require(WriteTextForm(Again) == Text, "text -> text changed the text");

    String Bytes;
    try {
        Bytes = WriteBinaryForm(Tree);
    } catch (const EWriteError&) {
        return; // a name longer than 255 bytes
    }
    Require(Normalized(ReadBinaryForm(Bytes)) == Normalized(Tree), "text -> binary lost something");
    Require(ObjectBinaryToText(Bytes) == Text, "text -> binary -> text changed");
}

// A resource header that reads writes back to one that reads the same.
void CheckResourceHeader(const String& Input)
{
    TFormResourceHeader Header;
    size_t Length = 0;
    try {
        if (!ReadFormResourceHeader(Input, Header, Length))
            return;
    } catch (const EReadError&) {
        return;
    }
    String Written = WriteFormResourceHeader(Header, Input.size() - Length);
    TFormResourceHeader Again;
    size_t AgainLength = 0;
    Require(ReadFormResourceHeader(Written, Again, AgainLength) && Again == Header && AgainLength == Written.size(),
            "resource header changed");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    String Input(reinterpret_cast<const char*>(Data), Size);
    CheckText(Input);
    CheckBinary(Input);
    // Most inputs lack the signature; this way their bytes reach the binary reader's body too.
    CheckBinary("TPF0" + Input);
    CheckResourceHeader(Input);
    return 0;
}
