// Tells whether components still exist, for calls that Qt makes later (a menu item chosen while
// its menu was rebuilt, a posted click on an item that has gone).
#pragma once

#include "vcl/Component.h"

#include <memory>
#include <set>

class TQtComponentWatch : public TComponent {
    VCL_CLASS(TQtComponentWatch, TComponent)
public:
    TQtComponentWatch();
    void Watch(TComponent* Component);
    bool Alive(const TComponent* Component) const { return FWatched.count(Component) > 0; }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    std::set<const TComponent*> FWatched;
};

// A watch that frees itself with the last holder.
std::shared_ptr<TQtComponentWatch> NewComponentWatch();
