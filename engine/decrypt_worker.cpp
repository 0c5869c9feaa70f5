// The decryption worker: the shared pass frame; destruction mode never applies here.
#include "engine/pass_frame.h"
#include "engine/workers.h"

DWORD WINAPI DecryptThreadProc(LPVOID parameter)
{
    Job* job = static_cast<Job*>(parameter);
    RunPasses(job, PassDirection::Decrypt);
    FinishJob(job);
    ReleaseJob(job);
    return 0;
}
