// The encryption worker: the shared pass frame, then the optional deletion of the result.
#include "engine/link_check.h"
#include "engine/pass_frame.h"
#include "engine/pass_failure.h"
#include "engine/workers.h"

DWORD WINAPI EncryptThreadProc(LPVOID parameter)
{
    Job* job = static_cast<Job*>(parameter);
    int completed = RunPasses(job, PassDirection::Encrypt);
    bool jobComplete = completed == (job->passCount > 0 ? job->passCount : 0);
    // Destruction mode deletes the file only after a complete job: a file left half-done
    // must stay for the user to recover.
    if (jobComplete && job->destructionMode == 1) {
        // Every pass checked the name and then put a file of its own there; without a pass
        // nothing has checked it yet, and deleting a link would leave the file.
        DWORD error = 0;
        const char* link = completed == 0 ? PathLinkObstacle(job->targetPath, &error) : nullptr;
        if (link)
            DescribeDeleteRefusal(job, link, error);
        else if (!DeleteFileA(job->targetPath))
            DescribeDeleteFailure(job, GetLastError());
    }
    FinishJob(job);
    ReleaseJob(job);
    return 0;
}
