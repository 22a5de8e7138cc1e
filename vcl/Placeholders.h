// Placeholders for the objects of a form file whose classes the framework does not know (a
// developer's third-party controls), created by a TReader that keeps unknown things
// (TReader::KeepUnknown, vcl/Filer.h). A placeholder keeps its whole definition as data
// (TKeptFormData: class name, flags, every property) and the writer writes it back as it was.
//
// An unknown object inside a windowed control (the form, a panel, another placeholder control)
// is a TPlaceholderControl: it takes its bounds, alignment and visibility from the properties it
// keeps, so that the form shows it where the designer put it (a frame naming its class), and it
// holds its children as the components they are when every one of them is a plain object of a
// control class, known or not; otherwise (and for an inline frame) it keeps them as data. Any
// other unknown object (a non-visual one on a form or data module) is a TPlaceholderComponent
// that keeps its children as data. What a placeholder keeps does not change when its published
// properties are set: it writes back the definition it was read from.
#pragma once

#include "vcl/Controls.h"

struct TFormObject;

class TPlaceholderComponent : public TComponent {
    VCL_CLASS(TPlaceholderComponent, TComponent)
public:
    explicit TPlaceholderComponent(TComponent* AOwner);
    // The class the form file names.
    String PlaceholderClass() const;
    // The design position (DesignInfo) from the kept Left and Top; the reader calls it once they
    // are kept.
    void TakeKeptLayout();
};

class TPlaceholderControl : public TCustomControl {
    VCL_CLASS(TPlaceholderControl, TCustomControl)
public:
    explicit TPlaceholderControl(TComponent* AOwner);
    String PlaceholderClass() const;
    void Paint() override;
    // Bounds, Align, Visible and TabOrder from the kept properties; the reader calls it once they
    // are kept. A placeholder without a TabOrder of its own takes no tab stop.
    void TakeKeptLayout();
    // Whether the children of its definition can be read as components.
    static bool ReadsChildren(const TFormObject& Node);
};

// A placeholder for Node, owned by Owner, to be read inside Container (the component whose
// definition holds Node); nullptr when Node cannot have one there (inside a component that
// is not a windowed control, other than the root), and it is to be kept as data instead.
TComponent* CreatePlaceholder(const TFormObject& Node, TComponent* Owner, TComponent* Container, TComponent* Root);
// Whether Component is a placeholder.
bool IsPlaceholder(const TComponent* Component);
