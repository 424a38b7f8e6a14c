// strahomir-script: runs the calculator window on a script of user actions
// and prints what it shows, as JSON lines.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "driver/script.h"

namespace {
// The offscreen platform reports what it cannot do (raise a window, grab the
// keyboard) at every chance; those notes would drown the driver's own errors.
void QuietOffscreen(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    if (message.startsWith(QLatin1String("This plugin does not support")) ||
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    std::cerr << message.toStdString() << std::endl;
}
}  // namespace

int main(int argc, char **argv)
{
    if (argc > 2) {
        std::cerr << "usage: strahomir-script [FILE]" << std::endl;
        return 2;
    }
    std::ifstream file;
    if (argc == 2) {
        file.open(argv[1]);
        if (!file) {
            std::cerr << "strahomir-script: cannot read " << argv[1] << std::endl;
            return 2;
        }
    }
    std::istream &in = argc == 2 ? static_cast<std::istream &>(file) : std::cin;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);

    // The window needs no screen unless the caller asks for one.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(QuietOffscreen);

    return driver::Script(std::move(lines)).Run();
}
