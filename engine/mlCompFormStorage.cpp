#include "engine/mlComp.h"

#include "vcl/ClassUnits.h"
#include "vcl/Forms.h"
#include "vcl/Registry.h"

#include <array>

VCL_IMPLEMENT_CLASS(TmlFormStorage);
VCL_CLASS_UNIT(TmlFormStorage, "mlComp");

namespace {

constexpr std::array<HKEY, 6> RootKeys = {HKEY_CURRENT_USER,  HKEY_CLASSES_ROOT,   HKEY_LOCAL_MACHINE,
                                          HKEY_USERS,         HKEY_CURRENT_CONFIG, HKEY_DYN_DATA};

// The "State" texts of TWindowState.
constexpr std::array<const char*, 3> StateNames = {"Normal", "Minimized", "Maximized"};

} // namespace

void TmlFormStorage::DeclareProperties(TClassInfo& c)
{
    c.Property("Active", &TmlFormStorage::Active, &TmlFormStorage::SetMyActive).Default(true);
    c.Property("RegRootKey", &TmlFormStorage::RegRootKey, &TmlFormStorage::SetRegRootKey)
        .Default(mlHKEY_CURRENT_USER);
    c.Property("SubKey", &TmlFormStorage::SubKey, &TmlFormStorage::SetSubKey);
}

TComponent* TmlFormStorage::CheckOwner(TComponent* AOwner)
{
    if (AOwner && !dynamic_cast<TForm*>(AOwner))
        throw EInvalidCast("Invalid class typecast");
    return AOwner;
}

TmlFormStorage::TmlFormStorage(TComponent* AOwner) : TComponent(CheckOwner(AOwner)), FForm(AOwner) {}

// Freed through Free, the placement was written in BeforeDestruction; this is for a plain delete
// of the storage alone, which skips that.
TmlFormStorage::~TmlFormStorage()
{
    WriteLastPlacement();
}

void TmlFormStorage::BeforeDestruction()
{
    WriteLastPlacement();
    TComponent::BeforeDestruction();
}

// A storage taken off its form by code (not by the form's destruction) no longer keeps that
// form's placement; put on another form, it keeps that one's.
void TmlFormStorage::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (AComponent != this)
        return;
    if (Operation == opInsert)
        FForm = dynamic_cast<TForm*>(Owner());
    else if (FForm && !FForm->IsDestroying())
        FForm = nullptr;
}

void TmlFormStorage::SetRegRootKey(TMyHKeyType Value)
{
    if (Value == FRegRootKey)
        return;
    FRegRootKey = Value;
    FRootKey = RootKeys[Value];
}

void TmlFormStorage::SetSubKey(const String& Value)
{
    if (Value != FSubKey)
        FSubKey = Value;
}

TForm* TmlFormStorage::GetForm() const
{
    return FForm ? dynamic_cast<TForm*>(FForm) : nullptr;
}

bool TmlFormStorage::IsInUse() const
{
    return FActive && !IsDesigning() && GetForm();
}

void TmlFormStorage::Loaded()
{
    TComponent::Loaded();
    if (!IsInUse())
        return;
    TForm& Form = *GetForm();
    const TRect Designed = Form.BoundsRect();
    const TWindowState DesignedState = Form.WindowState();
    try {
        RestorePlacement(Form);
    } catch (const ERegistryException&) {
        // A placement that cannot be read as a whole is none: the form stays as designed.
        Form.SetBoundsRect(Designed);
        Form.SetWindowState(DesignedState);
    }
}

void TmlFormStorage::RestorePlacement(TForm& Form)
{
    TRegistry Registry;
    Registry.SetRootKey(FRootKey);
    Registry.OpenKey(FSubKey, true);
    if (Registry.ReadString("State").empty())
        return;
    Form.SetTop(Registry.ReadInteger("Top"));
    Form.SetLeft(Registry.ReadInteger("Left"));
    Form.SetHeight(Registry.ReadInteger("Height"));
    Form.SetWidth(Registry.ReadInteger("Width"));
    // The third letters of "Minimized", "Normal" and "Maximized" tell them apart.
    const String State = Registry.ReadString("State");
    if (State.size() < 3)
        return;
    switch (State[2]) {
    case 'n':
        Form.SetWindowState(wsMinimized);
        break;
    case 'r':
        Form.SetWindowState(wsNormal);
        break;
    case 'x':
        Form.SetWindowState(wsMaximized);
        break;
    default:
        break;
    }
}

void TmlFormStorage::FormDestroing(TObject*)
{
    if (!IsInUse())
        return;
    const TForm& Form = *GetForm();
    TRegistry Registry;
    Registry.SetRootKey(FRootKey);
    Registry.OpenKey(FSubKey, true);
    Registry.WriteString("State", StateNames[Form.WindowState()]);
    if (Form.WindowState() != wsNormal)
        return;
    Registry.WriteInteger("Top", Form.Top());
    Registry.WriteInteger("Left", Form.Left());
    Registry.WriteInteger("Height", Form.Height());
    Registry.WriteInteger("Width", Form.Width());
}

// A placement the registry cannot take is lost, but the form goes on being destroyed.
void TmlFormStorage::WriteLastPlacement()
{
    try {
        FormDestroing(this);
    } catch (const ERegistryException&) {
    }
    FForm = nullptr;
}
