/*
 * Passes the command line to tav::runApplication and returns its exit code.
 */
#include "app/application.h"

int main(int argc, char** argv)
{
    return tav::runApplication(argc, argv);
}
