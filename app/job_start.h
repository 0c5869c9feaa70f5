// Starting a job from a settings dialog, and letting every started job finish before the program ends.
#pragma once

#include <windows.h>

// Starts a job on the settings in force (targetPath, passCount, destructionMode) and shows its
// progress dialog over owner until the job ends it or the user closes it.
void StartJob(HWND owner, bool encrypting);
// Waits until every worker started in this process has ended.
void WaitForRunningJobs();
