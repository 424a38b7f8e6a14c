// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// strahomir-script: runs the calculator window on a script of user actions
// and prints what it shows, as JSON lines.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "driver/actions.h"
#include "driver/script.h"

int main(int argc, char **argv)
{
    if (argc > 2) {
        std::cerr << "usage: strahomir-script [FILE]" << std::endl;
        return 2;
    }
    std::ifstream file;
    if (argc == 2) {
        std::error_code error;
        if (!std::filesystem::is_directory(argv[1], error))
            file.open(argv[1]);
        if (!file.is_open() || !file) {
            std::cerr << "strahomir-script: cannot read " << argv[1] << std::endl;
            return 2;
        }
    }
    std::istream &in = argc == 2 ? static_cast<std::istream &>(file) : std::cin;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    if (in.bad()) {
        std::cerr << "strahomir-script: cannot read " << (argc == 2 ? argv[1] : "standard input") << std::endl;
        return 2;
    }

    driver::PrepareProcess();

    return driver::Script(std::move(lines)).Run();
}
