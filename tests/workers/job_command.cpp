// Runs one job with no dialog, for tests that prepare files from the Linux side:
// job_command encrypt|decrypt <passes> <path> [destroy]. Prints the job's failure text, if any,
// and exits with 1 when there is one.
#include "engine/job.h"
#include "engine/workers.h"
#include "tables/substitution_tables.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    const bool encrypting = argc >= 4 && std::strcmp(argv[1], "encrypt") == 0;
    const bool decrypting = argc >= 4 && std::strcmp(argv[1], "decrypt") == 0;
    const bool destroying = argc == 5 && std::strcmp(argv[4], "destroy") == 0;
    if ((!encrypting && !decrypting) || (argc == 5 && !destroying) || argc > 5)
        return 2;
    BuildForwardTable(forwardTable);
    BuildInverseTable(inverseTable);
    Job* job = CreateJob(argv[3], std::atoi(argv[2]), destroying ? 1 : 0);
    if (encrypting)
        EncryptThreadProc(job);
    else
        DecryptThreadProc(job);
    const bool failed = job->failure[0] != '\0';
    if (failed)
        std::printf("%s\n", job->failure);
    ReleaseJob(job);
    return failed ? 1 : 0;
}
