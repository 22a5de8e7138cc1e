// Calls from Qt into the framework.
//
// Qt's event loop must not be unwound by an exception, so every call from a Qt event, signal or
// timer into the framework goes through Deliver: an exception escaping it is kept and raised
// again by the backend's ProcessMessages / WaitMessage once Qt's dispatching has returned, where
// the framework's loop shows it and goes on.
//
// A widget whose control goes away while Qt is still dispatching one of its events must not be
// deleted under Qt's feet: DisposeWidget hides it and deletes it once dispatching has returned
// to the outermost loop.
#pragma once

#include <functional>

class QWidget;

namespace QtDispatch {

void Deliver(const std::function<void()>& Call);
// Deliver for painting: a control that fails to paint would fail again at every repaint (while
// its error is shown, too), so its exception is kept only the first time, until it paints again.
void DeliverPainting(const std::function<void()>& Call, bool& Failing);
// How deep calls from Qt nest right now (0: no event of Qt's is being handled).
int Depth();
// Raises the first exception kept from a delivered call, if any.
void RethrowPending();
bool HasPending();
// Deletes the widget now, or once no event is being handled when one is.
void DisposeWidget(QWidget* Widget);
// Deletes the widgets waiting for it (when no event is being handled).
void DeleteDisposed();

} // namespace QtDispatch
