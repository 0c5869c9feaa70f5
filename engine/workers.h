// The worker threads: each runs one job (a Job* as its parameter) to its end, then releases it.
#pragma once

#include <windows.h>

// Encrypts job->targetPath in place job->passCount times, one layer per pass, and deletes it
// afterwards when job->destructionMode is 1.
DWORD WINAPI EncryptThreadProc(LPVOID job);
// Removes job->passCount layers from job->targetPath, one per pass.
DWORD WINAPI DecryptThreadProc(LPVOID job);
