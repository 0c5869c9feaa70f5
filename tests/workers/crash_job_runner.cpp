// Runs a 10-pass encryption of the file named on its command line, with no dialog, until it ends
// or is killed; the crash-safety test kills it at random moments.
#include "engine/job.h"
#include "engine/workers.h"
#include "tables/substitution_tables.h"

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    BuildForwardTable(forwardTable);
    BuildInverseTable(inverseTable);
    Job* job = CreateJob(argv[1], 10, 0);
    EncryptThreadProc(job);
    return 0;
}
