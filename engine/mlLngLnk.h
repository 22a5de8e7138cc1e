// Unit mlLngLnk: TmlLangLinked, a language component that takes its dialog captions and locale
// settings from another language component, its common container, instead of keeping its own.
// One component of an application can so hold the texts of the message boxes and common dialogs
// and the locale settings for every form.
#pragma once

#include "engine/mlComp.h"

class TmlLangLinked : public TmlCustomLang {
    VCL_CLASS(TmlLangLinked, TmlCustomLang)
public:
    explicit TmlLangLinked(TComponent* AOwner);

    // At run time copies the container's dialog captions and locale lines; at design time
    // empties both stores, which this class does not publish.
    void Loaded() override;

    TmlCustomLang* CommonContainer() const { return FCommonContainer; }
    void SetCommonContainer(TmlCustomLang* Value);

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TmlCustomLang* FCommonContainer = nullptr;
};
