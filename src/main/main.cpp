/*
 * Runs the calculator against the compiled-in server and returns its exit status.
 */
#include "main/calculator.h"

int main(int argc, char **argv)
{
    return orvin::runCalculator(argc, argv, ORVIN_SERVER);
}
