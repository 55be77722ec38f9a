// Placeholder until the conversion jobs exist.
#include "app/jobs.h"
namespace kestrove {
std::atomic<int32_t> activeJobs{0};
void startJob(const std::wstring&, Target, POINT) {}
std::vector<Target> shownTargets(Format) { return {}; }
LRESULT onJobFinished(WPARAM, LPARAM) { return 0; }
} // namespace kestrove
