#include "engine/pass_failure.h"

namespace {

// " (system error 5: Access is denied.)", or nothing for error 0.
void FormatSystemReason(DWORD error, char* out, int size)
{
    out[0] = '\0';
    if (error == 0)
        return;
    char text[512];
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                  text, sizeof text, nullptr);
    while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n' || text[length - 1] == ' '))
        --length;
    text[length] = '\0';
    char reason[640];
    wsprintfA(reason, length ? " (system error %lu: %s)" : " (system error %lu)", error, text);
    lstrcpynA(out, reason, size);
}

void Append(Job* job, const char* text)
{
    int used = lstrlenA(job->failure);
    lstrcpynA(job->failure + used, text, kJobFailureSize - used);
}

}  // namespace

void DescribePassFailure(Job* job, PassDirection direction, int passNumber, const char* what, DWORD error)
{
    char reason[640];
    FormatSystemReason(error, reason, sizeof reason);

    const int completed = passNumber - 1;
    char holds[512];
    if (completed == 0) {
        lstrcpyA(holds, "The file has not been changed by this job.");
    } else if (direction == PassDirection::Encrypt) {
        wsprintfA(holds,
                  "The file keeps the %d pass(es) this job completed: decrypting it now takes %d pass(es) "
                  "more than it did before this job.",
                  completed, completed);
    } else {
        wsprintfA(holds,
                  "This job removed %d pass(es) from the file: decrypting it now takes %d pass(es) fewer "
                  "than it did before this job.",
                  completed, completed);
    }

    const char* verb = direction == PassDirection::Encrypt ? "encrypting" : "decrypting";
    // wsprintfA stops at 1024 characters and a path can be longer, so the parts are joined in turn.
    char head[128];
    wsprintfA(head, "Pass %d of %d of %s could not be completed: ", passNumber, job->passCount, verb);
    job->failure[0] = '\0';
    Append(job, head);
    Append(job, what);
    Append(job, reason);
    Append(job, ".\n\nThe file stays as it was before this pass:\n");
    Append(job, job->targetPath);
    Append(job, "\n\n");
    Append(job, holds);
}

void DescribeDeleteFailure(Job* job, DWORD error)
{
    char reason[640];
    FormatSystemReason(error, reason, sizeof reason);
    job->failure[0] = '\0';
    Append(job, "Every pass was completed, but the encrypted file could not be deleted");
    Append(job, reason);
    Append(job, ":\n");
    Append(job, job->targetPath);
}

void DescribeDeleteRefusal(Job* job, const char* what, DWORD error)
{
    char reason[640];
    FormatSystemReason(error, reason, sizeof reason);
    job->failure[0] = '\0';
    Append(job, "The file was not deleted: ");
    Append(job, what);
    Append(job, reason);
    Append(job, ".\n\n");
    Append(job, job->targetPath);
}
