/*
 * Runs the updater on the arguments after argv[0]; its result becomes the exit status.
 */
#include "UpdaterHelper.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    return tarvik::UpdaterHelper::main(std::vector<std::string>(argv + 1, argv + argc));
}
