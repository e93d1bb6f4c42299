// CPU time, in seconds. Client and server share one process here, so the
// server's share of a run is the process's CPU time less what the client
// threads used, each measuring its own.
#pragma once

namespace bench {

double ProcessCpuSeconds();
double ThreadCpuSeconds();  // the calling thread's

}  // namespace bench
