/*
 * Keeps one process-wide state for calls coming from Qt: a nesting depth raised around each
 * delivered call, a queue of exceptions caught there, and widgets waiting for deletion.
 * DisposeWidget and DeleteDisposed use the depth to delete only when no delivered call is running.
 */
#include "vcl/qt/QtDispatch.h"

#include <QPointer>
#include <QWidget>

#include <deque>
#include <exception>
#include <vector>

namespace {

struct TDispatchState {
    int Depth = 0;
    std::deque<std::exception_ptr> Pending;
    std::vector<QPointer<QWidget>> Disposed;
};

TDispatchState& State()
{
    static TDispatchState Instance;
    return Instance;
}

} // namespace

namespace QtDispatch {

void Deliver(const std::function<void()>& Call)
{
    TDispatchState& S = State();
    ++S.Depth;
    try {
        Call();
    } catch (...) {
        S.Pending.push_back(std::current_exception());
    }
    // The depth goes back down on both paths, because the catch takes every exception.
    --S.Depth;
}

void DeliverPainting(const std::function<void()>& Call, bool& Failing)
{
    TDispatchState& S = State();
    ++S.Depth;
    try {
        Call();
        Failing = false;
    } catch (...) {
        if (!Failing)
            S.Pending.push_back(std::current_exception());
        Failing = true;
    }
    --S.Depth;
}

int Depth()
{
    return State().Depth;
}

bool HasPending()
{
    return !State().Pending.empty();
}

void RethrowPending()
{
    TDispatchState& S = State();
    if (S.Pending.empty())
        return;
    std::exception_ptr First = S.Pending.front();
    S.Pending.pop_front();
    std::rethrow_exception(First);
}

void DisposeWidget(QWidget* Widget)
{
    if (!Widget)
        return;
    if (State().Depth == 0) {
        delete Widget;
        return;
    }
    Widget->hide();
    // The QPointer becomes null if Qt deletes the widget first, with its parent for instance, and
    // deleting a null pointer later does nothing.
    State().Disposed.emplace_back(Widget);
}

void DeleteDisposed()
{
    TDispatchState& S = State();
    if (S.Depth > 0)
        return;
    std::vector<QPointer<QWidget>> Doomed;
    Doomed.swap(S.Disposed);
    for (const QPointer<QWidget>& Widget : Doomed)
        delete Widget.data();
}

} // namespace QtDispatch
