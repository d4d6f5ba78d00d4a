/*
 * Waits on a future that the call's thread fulfils, and ends the whole process if the time runs
 * out.
 */
#include "ReturnsWithin.h"

#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>

void returnsWithin(std::chrono::milliseconds timeout, const char* what, const std::function<void()>& call)
{
    // Shared with the thread, so the promise outlives set_value() even if this function has
    // already returned. The call itself can be captured by reference, since this function does not
    // return before it is over.
    auto returned = std::make_shared<std::promise<void>>();
    std::future<void> done = returned->get_future();
    std::thread([returned, &call] {
        call();
        returned->set_value();
    }).detach();
    if (done.wait_for(timeout) == std::future_status::ready)
        return;
    std::fprintf(stderr, "FAILED: %s did not return within %lld ms\n", what, static_cast<long long>(timeout.count()));
    std::fflush(stderr);
    // _Exit() runs no destructors or exit handlers, which might wait for the stuck thread.
    std::_Exit(EXIT_FAILURE);
}
