#include "UpdateSigningTool.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    return tarvik::UpdateSigningTool::main(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
