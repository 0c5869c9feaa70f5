// The frame both workers share: the passes of one job, each writing the transformed file beside
// the target and putting it in the target's place only once it is complete and on disk.
#pragma once

#include "engine/job.h"

enum class PassDirection { Encrypt, Decrypt };

// Runs every pass of the job, stopping at the first that cannot complete, and records what
// failed in job->failure. Returns the number of passes completed.
int RunPasses(Job* job, PassDirection direction);
