#pragma once

#include "search/bulksearch.h"

#include <functional>

namespace Search {

// Runs a bulk command's matching on a thread of its own while the window's thread keeps
// painting. Until the work ends, input to every window (keys, shortcuts, clicks, closing) is
// swallowed, except that Escape sets progress.cancel; tick runs every 100 ms (the status line's
// count). Returns once the work has ended: true, or false when it threw (nothing escapes the
// thread). The work must touch no widget and no page.
bool runOffThread(const std::function<void()> &work, BulkProgress &progress,
                  const std::function<void()> &tick);

// Whether a bulk command runs now (the dialog's Escape then cancels it instead of closing).
bool bulkCommandRunning();

} // namespace Search
