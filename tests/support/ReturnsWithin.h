#pragma once

#include <chrono>
#include <functional>

// Runs the call on a thread of its own and waits for it at most 'timeout'.
// A call still running then is stuck for good (a thread cannot be taken
// back), so the test process reports 'what' and exits as failed rather than
// hanging the test run.
void returnsWithin(std::chrono::milliseconds timeout, const char* what, const std::function<void()>& call);
