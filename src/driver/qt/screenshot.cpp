// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// strahomir-screenshot OUT.png [SCRIPT]: runs a driver script (by default
// just `start`) and saves the window, as it then stands, to OUT.png.
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "driver/actions.h"
#include "driver/script.h"
#include "toolkit/qt/qt_bridge.h"
#include "toolkit/window.h"
#include "window/Tarvik_u1.h"

// Runs a script against the window and saves a picture of it at the script's end. The lines come
// from the named file or are just start; PrepareProcess is called before the script runs, and the
// picture is taken in the AtEnd callback, while the window is still open. A script that runs well
// but leaves no picture exits with 1.
int main(int argc, char **argv)
{
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: strahomir-screenshot OUT.png [SCRIPT]" << std::endl;
        return 2;
    }
    std::vector<std::string> lines{"start"};
    if (argc == 3) {
        std::ifstream file(argv[2]);
        if (!file) {
            std::cerr << "strahomir-screenshot: cannot read " << argv[2] << std::endl;
            return 2;
        }
        lines.clear();
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
    }
    driver::PrepareProcess();

    const std::string out = argv[1];
    // Stays false when the script closes the window itself or has no start, since the callback
    // then does not run.
    bool saved = false;
    driver::Script script(std::move(lines));
    script.AtEnd([&] {
        const QPixmap shot = tk::WidgetOf(*Form1)->grab();
        saved = shot.save(QString::fromStdString(out), "PNG");
    });
    const int status = script.Run();
    if (status == 0 && !saved) {
        std::cerr << "strahomir-screenshot: the window was not saved to " << out << std::endl;
        return 1;
    }
    return status;
}
