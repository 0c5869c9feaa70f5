// Runs a 10-pass encryption of the file named on its command line, with no dialog, until it ends
// or is killed. It counts every progress report of the job in the shared memory named by its
// second argument, so that the crash-safety test can kill it at a chosen point of the job.
#include "engine/job.h"
#include "engine/workers.h"
#include "tables/substitution_tables.h"

namespace {

volatile LONG* reports;

void CountReport(const Job*, int, int)
{
    InterlockedIncrement(reports);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    HANDLE mapping = OpenFileMappingA(FILE_MAP_WRITE, FALSE, argv[2]);
    if (!mapping)
        return 3;
    reports = static_cast<volatile LONG*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(LONG)));
    if (!reports)
        return 3;
    BuildForwardTable(forwardTable);
    BuildInverseTable(inverseTable);
    Job* job = CreateJob(argv[1], 10, 0);
    job->observer = CountReport;
    EncryptThreadProc(job);
    return 0;
}
