#pragma once

#include <functional>

namespace orvane {

// The number of threads the rescaler may use by default: ThreadsToUse. A
// rescale takes fewer when its rows cannot keep them busy.
int DefaultRescalerThreads();

// Runs job(0) .. job(count - 1) at once, job(0) on the calling thread, each
// under an ExtendedPrecisionScope, and waits for all of them. The first
// exception a job raises is raised again here once every job has ended.
// When fewer threads start than asked for, the jobs left over run on the
// calling thread after job(0) has ended: such a job must then finish
// without waiting for job(0).
void RunOnThreads(int count, const std::function<void(int)>& job);

}  // namespace orvane
