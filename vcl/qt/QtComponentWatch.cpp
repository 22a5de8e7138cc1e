/*
 * Tracks which components still exist: Watch adds a component and asks for its free notification,
 * and the opRemove notification takes it out again, so Alive only has to read the set.
 */
#include "vcl/qt/QtComponentWatch.h"

VCL_IMPLEMENT_CLASS(TQtComponentWatch);

void TQtComponentWatch::DeclareProperties(TClassInfo&) {}

TQtComponentWatch::TQtComponentWatch() : TComponent(nullptr) {}

void TQtComponentWatch::Watch(TComponent* Component)
{
    // Null and already watched components are ignored, so each component is registered once.
    if (!Component || Alive(Component))
        return;
    FWatched.insert(Component);
    FreeNotification(Component);
}

void TQtComponentWatch::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove)
        FWatched.erase(AComponent);
}

std::shared_ptr<TQtComponentWatch> NewComponentWatch()
{
    return std::shared_ptr<TQtComponentWatch>(new TQtComponentWatch, [](TQtComponentWatch* Watch) { Watch->Free(); });
}
