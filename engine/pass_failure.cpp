/*
 * Builds the failure text that a finished job shows, in the job's fixed failure buffer. Each
 * Describe function empties the buffer first. It then joins fixed sentences, the optional system
 * reason and the target path through Append, so a later description replaces an earlier one and
 * overlong text is cut at the buffer's end. The number of completed passes, passNumber - 1, tells
 * how many layers the file gained or lost.
 */
#include "engine/pass_failure.h"

namespace {

// " (system error 5: Access denied)", without the text's own full stop, or nothing for error 0.
void FormatSystemReason(DWORD error, char* out, int size)
{
    out[0] = '\0';
    if (error == 0)
        return;
    char text[512];
    // Language 0 lets the system pick; for a code it has no text for, the call returns 0 and the
    // reason keeps only the number.
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                  text, sizeof text, nullptr);
    // The sentence around the reason brings its own full stop.
    while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n' || text[length - 1] == ' ' ||
                          text[length - 1] == '.'))
        --length;
    // A text ending in ".\r\n" loses all three characters before the terminator is placed.
    text[length] = '\0';
    char reason[640];
    // At most 511 characters of text plus the frame fit in reason's 640 bytes.
    wsprintfA(reason, length ? " (system error %lu: %s)" : " (system error %lu)", error, text);
    lstrcpynA(out, reason, size);
}

void Append(Job* job, const char* text)
{
    int used = lstrlenA(job->failure);
    // lstrcpynA copies at most kJobFailureSize - used - 1 characters and a terminator, so a full
    // buffer drops the rest: with used at 4090, five characters fit.
    lstrcpynA(job->failure + used, text, kJobFailureSize - used);
}

// "Pass 2 of 3 of encrypting could not be completed: "
void AppendHead(Job* job, PassDirection direction, int passNumber)
{
    const char* verb = direction == PassDirection::Encrypt ? "encrypting" : "decrypting";
    char head[128];
    wsprintfA(head, "Pass %d of %d of %s could not be completed: ", passNumber, job->passCount, verb);
    // Emptied first, so a new description replaces any earlier one rather than following it.
    job->failure[0] = '\0';
    Append(job, head);
}

}  // namespace

void DescribePassFailure(Job* job, PassDirection direction, int passNumber, const char* what, DWORD error,
                         const char* advice)
{
    char reason[640];
    FormatSystemReason(error, reason, sizeof reason);

    // The passes before this one have completed: failing in pass 3 means 2 layers were added or
    // removed.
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

    // wsprintfA stops at 1024 characters and a path can be longer, so the parts are joined in turn.
    AppendHead(job, direction, passNumber);
    Append(job, what);
    Append(job, reason);
    Append(job, ".\n\nThe file stays as it was before this pass:\n");
    Append(job, job->targetPath);
    Append(job, "\n\n");
    Append(job, holds);
    if (advice) {
        Append(job, "\n\n");
        Append(job, advice);
    }
}

void DescribeTargetChanged(Job* job, PassDirection direction, int passNumber, bool gone)
{
    AppendHead(job, direction, passNumber);
    Append(job, gone ? "the file was deleted or moved away by another program while this pass ran.\n\n"
                       "This job has not put it back:\n"
                     : "the file was changed or replaced by another program while this pass ran.\n\n"
                       "This job has left it as the other program made it:\n");
    Append(job, job->targetPath);
    Append(job, "\n\n");

    // Counted as in DescribePassFailure: a change seen in pass 1 means the job had not yet changed
    // the file.
    const int completed = passNumber - 1;
    const char* done = direction == PassDirection::Encrypt ? "added" : "removed";
    char holds[512];
    if (completed == 0)
        lstrcpyA(holds, "No pass of this job had changed the file before.");
    else if (gone)
        wsprintfA(holds, "This job had %s %d pass(es) before the file went.", done, completed);
    else
        // What the other program wrote may have replaced this job's layers or kept them: no count is known.
        wsprintfA(holds,
                  "This job had %s %d pass(es) before, but the file now holds what the other program wrote, "
                  "which may no longer have them: look at its content before running another job on it.",
                  done, completed);
    Append(job, holds);
}

void DescribeDeleteFailure(Job* job, DWORD error)
{
    char reason[640];
    FormatSystemReason(error, reason, sizeof reason);
    // Starts from an empty buffer, so any earlier pass failure text is replaced by the deletion
    // failure.
    job->failure[0] = '\0';
    // Destruction mode deletes the file even when the pass count let no pass run.
    Append(job, job->passCount < 1 ? "No pass was run, as the pass count is below 1: the file was not encrypted, "
                                     "and it could not be deleted"
                                   : "Every pass was completed, but the encrypted file could not be deleted");
    Append(job, reason);
    Append(job, ":\n");
    Append(job, job->targetPath);
}

void DescribeDeleteRefusal(Job* job, const char* what, DWORD error)
{
    char reason[640];
    FormatSystemReason(error, reason, sizeof reason);
    // Empties the buffer like the other descriptions; what comes first, then the system reason,
    // then the path.
    job->failure[0] = '\0';
    Append(job, "The file was not deleted: ");
    Append(job, what);
    Append(job, reason);
    Append(job, ".\n\n");
    Append(job, job->targetPath);
}
