/*
 * Reads the message of the exception currently being handled.
 */
#include "ide/ToolIntf.h"

#include <exception>

String ReleaseException()
{
    const std::exception_ptr Current = std::current_exception();
    // Outside a handler there is nothing to rethrow, so the result is empty.
    if (!Current)
        return String();
    try {
        std::rethrow_exception(Current);
    } catch (const Exception& E) {
        return E.Message();
    } catch (const std::exception& E) {
        return E.what();
    } catch (...) {
        return "Unknown exception";
    }
}
