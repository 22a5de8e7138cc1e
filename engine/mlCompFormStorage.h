// TmlFormStorage: keeps the placement of the form that owns it in the registry. Loading the form
// restores its position, size and window state from the values under root key \ SubKey; freeing
// the form (or the storage) writes them back:
//   "State"  string   "Normal", "Minimized" or "Maximized"
//   "Top", "Left", "Height", "Width"  integers, written only in the normal state, so a form
//            closed maximised or minimised keeps the bounds of its last normal close
// A key without "State" restores nothing; a key that cannot be read as a whole ("State" without
// "Top", a value of the wrong type) leaves the form as it was designed. Nothing is read or written
// when Active is false, at design time, or without an owner form.
#pragma once

#include "vcl/Component.h"
#include "vcl/RegistryStore.h"

class TForm;

VCL_ENUM(TMyHKeyType, mlHKEY_CURRENT_USER, mlHKEY_CLASSES_ROOT, mlHKEY_LOCAL_MACHINE, mlHKEY_USERS,
         mlHKEY_CURRENT_CONFIG, mlHKEY_DYN_DATA)

class TmlFormStorage : public TComponent {
    VCL_CLASS(TmlFormStorage, TComponent)
public:
    // AOwner is the form whose placement is kept: nullptr or a TForm (or descendant); any other
    // owner raises EInvalidCast.
    explicit TmlFormStorage(TComponent* AOwner);
    ~TmlFormStorage() override;
    // Writes the placement while the form is still whole (Free runs this before any destructor).
    void BeforeDestruction() override;

    bool Active() const { return FActive; }
    void SetMyActive(bool Value) { FActive = Value; }
    TMyHKeyType RegRootKey() const { return FRegRootKey; }
    void SetRegRootKey(TMyHKeyType Value);
    // The key's path from the root; empty: the root itself.
    const String& SubKey() const { return FSubKey; }
    void SetSubKey(const String& Value);

    // Writes the form's placement; raises ERegistryException when the values cannot be written.
    void FormDestroing(TObject* Sender);

protected:
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    static TComponent* CheckOwner(TComponent* AOwner);
    // The form whose placement is kept; nullptr without one, once the placement was written on
    // the way out, and while a plain delete tears the form down (it is no form any more then).
    TForm* GetForm() const;
    bool IsInUse() const;
    void RestorePlacement(TForm& Form);
    // FormDestroing for a storage going away: a registry error must not stop the destruction.
    void WriteLastPlacement();

    bool FActive = true;
    TMyHKeyType FRegRootKey = mlHKEY_CURRENT_USER;
    HKEY FRootKey = HKEY_CURRENT_USER;
    String FSubKey;
    // The owner form, taken at construction: a form freeing its components takes each out of
    // its list before freeing it, so Owner() is already null when the storage goes.
    TComponent* FForm = nullptr;
};
