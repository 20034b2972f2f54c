// The calculator as e2e.sh starts it: the real program, fetching from the server ORVIN_E2E_SERVER
// names, since the test's nginx gets its port only when the test runs.
#include "main/calculator.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    const char *server = std::getenv("ORVIN_E2E_SERVER");
    if (server == nullptr || *server == '\0') {
        std::fputs("orvin-calc-e2e: ORVIN_E2E_SERVER names no server\n", stderr);
        return 2;
    }
    return orvin::runCalculator(argc, argv, server);
}
