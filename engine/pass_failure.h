// What the user is told when a job stops early: what failed, in which pass, with the system's
// reason, and how many passes the file now holds, so that they know the count that decrypts it.
#pragma once

#include "engine/job.h"
#include "engine/pass_frame.h"

// Records in job->failure that pass passNumber stopped because of `what` ("the file could not
// be opened", ...); error is the system's error code, or 0 when there is none to add; advice, when
// given, is a closing paragraph on what the user can do.
void DescribePassFailure(Job* job, PassDirection direction, int passNumber, const char* what, DWORD error,
                         const char* advice = nullptr);
// Records that pass passNumber found the target changed, replaced, or gone (deleted or moved away)
// by another program, and left it as that program made it: no count of layers is claimed for it.
void DescribeTargetChanged(Job* job, PassDirection direction, int passNumber, bool gone);
// Records that the file could not be deleted after a complete job in destruction mode, or, with a
// pass count below 1, after no pass at all.
void DescribeDeleteFailure(Job* job, DWORD error);
// Destruction mode left the file in place because of what stands in its way (a link).
void DescribeDeleteRefusal(Job* job, const char* what, DWORD error);
