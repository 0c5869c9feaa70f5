// Runs one worker job against the real progress dialog, as the settings dialogs do, and records
// what the user would have seen.
#pragma once

#include "engine/pass_frame.h"
#include "tests/workers/test_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// The fixture of the tests that run jobs: both tables filled and the progress bar's window class
// registered, once per process.
class JobTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
};

// Whether a message holds this part.
bool Contains(const std::string& text, const std::string& part);

struct JobOutcome {
    std::vector<std::pair<int, int>> published;  // (pass, bar) as the worker published them, repeats dropped
    std::string finalLabel;                      // the dialog's pass label when the job ended it
    int finalBar = -1;                           // the dialog's bar position then
    std::string message;                         // the text of the failure message box, if one came
    std::function<void(int)> onPassStart;
    std::function<void(int, int)> onProgress;
    std::function<void(int)> onTargetReleased;
};

// onPassStart, if given, runs on the worker's thread as each pass begins, before it opens any file.
JobOutcome RunJob(PassDirection direction, const std::string& path, int passCount, int destructionMode = 0,
                  std::function<void(int passNumber)> onPassStart = nullptr);

// Moments of a pass at which a test acts, on the worker's thread. Once a pass has published a bar
// above 0, its temporary file exists and the target has not been replaced yet.
struct PassHooks {
    std::function<void(int passNumber, int barPosition)> onProgress;  // at every publication
    std::function<void(int passNumber)> onTargetReleased;  // the target closed, before the pass checks it
};
JobOutcome RunJob(PassDirection direction, const std::string& path, int passCount, int destructionMode,
                  const PassHooks& hooks);

// The labels "Pass n of m" in the order the worker published them.
std::vector<std::string> PublishedLabels(const JobOutcome& outcome, int passCount);
// The bar positions in the order the worker published them, repeats dropped.
std::vector<int> PublishedBars(const JobOutcome& outcome);

// Runs act once, on the worker's thread, when pass `pass` first moves its bar: its temporary file
// has been created and the target not yet replaced. Records whether the temporary file was there.
struct MidPassAction {
    int pass;
    std::string path;
    std::function<void()> act;
    bool acted = false;
    bool temporaryFileExisted = false;
    void operator()(int passNumber, int barPosition)
    {
        if (acted || passNumber != pass || barPosition == 0)
            return;
        acted = true;
        temporaryFileExisted = FileExists(path + ".bin");
        act();
    }
};
