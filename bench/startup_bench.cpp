// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// strahomir-bench-startup [RUNS]
//
// Start-up time and peak memory of the calculator against a bare Qt window of
// the same size. Each run starts every host as a fresh process, in turns
// whose order rotates from run to run, and takes the time
// from just before the process is spawned to its idle loop after the first
// frame, and the process's maximum resident set from wait4.
// The platform is whatever QT_QPA_PLATFORM says.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "clock.h"
#include "statistics.h"

extern char **environ;

namespace {

struct Start {
    std::map<std::string, double> msSinceSpawn;  // each step's time since the spawn
    double maxRssMiB = 0;
    double cpuMs = 0;
};

std::string HostPath()
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "strahomir-bench-startup-host").string();
}

Start RunHost(const std::string &host, const std::string &mode)
{
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char *> argv{const_cast<char *>(host.c_str()), const_cast<char *>(mode.c_str()), nullptr};

    pid_t pid = 0;
    const std::int64_t spawned = bench::NowNs();
    const int failed = posix_spawn(&pid, host.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (failed != 0)
        throw std::runtime_error("cannot start " + host);

    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(n));
    close(out[0]);

    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(host + " " + mode + " failed");

    Start start;
    std::istringstream lines(text);
    std::string what;
    long long at = 0;
    while (lines >> what >> at)
        start.msSinceSpawn[what] = double(at - spawned) / 1e6;
    if (!start.msSinceSpawn.count("idle"))
        throw std::runtime_error(host + " " + mode + " never went idle after its first frame");
    start.maxRssMiB = double(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
    start.cpuMs = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                  double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    return start;
}

std::vector<double> Column(const std::vector<Start> &starts, const std::string &what)
{
    std::vector<double> values;
    for (const Start &s : starts) {
        if (what == "rss")
            values.push_back(s.maxRssMiB);
        else if (what == "cpu")
            values.push_back(s.cpuMs);
        else if (auto it = s.msSinceSpawn.find(what); it != s.msSinceSpawn.end())
            values.push_back(it->second);
    }
    return values;
}

// Starts every mode once per run, in an order that rotates from run to run.
std::vector<std::vector<Start>> RunModes(const std::string &host, const std::vector<std::string> &modes, int runs)
{
    // One start of each first, not counted: it fills the page cache and the
    // font cache the way any second start of a program finds them.
    for (const std::string &mode : modes)
        RunHost(host, mode);
    std::vector<std::vector<Start>> starts(modes.size());
    for (int i = 0; i < runs; ++i)
        for (std::size_t k = 0; k < modes.size(); ++k) {
            const std::size_t m = (std::size_t(i) + k) % modes.size();
            starts[m].push_back(RunHost(host, modes[m]));
        }
    return starts;
}

}  // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 21;
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    const std::string host = HostPath();
    try {
        const auto starts = RunModes(host, {"calculator", "bare", "bare-text"}, runs);
        const std::vector<Start> &calculator = starts[0], &bare = starts[1], &text = starts[2];

        std::printf("Start-up on %s: %d runs of each, in turns (medians; calculator, bare window 680x554)\n",
                    platform ? platform : "the default platform", runs);
        const double time = bench::Median(Column(calculator, "idle"));
        const double timeBare = bench::Median(Column(bare, "idle"));
        bench::PrintSideBySide("spawn to first frame, loop idle", time, timeBare, "ms");
        bench::PrintSideBySide("  same, 90th percentile", bench::Percentile(Column(calculator, "idle"), 90),
                               bench::Percentile(Column(bare, "idle"), 90), "ms");
        bench::PrintSideBySide("CPU time of the whole process", bench::Median(Column(calculator, "cpu")),
                               bench::Median(Column(bare, "cpu")), "ms");
        const double rss = bench::Median(Column(calculator, "rss"));
        const double rssBare = bench::Median(Column(bare, "rss"));
        bench::PrintSideBySide("peak memory (max RSS)", rss, rssBare, "MiB");
        std::printf(
            "  RESULT %s: startup-ratio %.2f (goal <= 1.15), %.1f vs %.1f ms; peak memory %+.2f MiB over the"
            " bare window (goal <= 5), %.1f vs %.1f MiB\n",
            platform ? platform : "default", time / timeBare, time, timeBare, rss - rssBare, rss, rssBare);

        // The floor of any window that shows text: the bare window with one
        // label, which loads the font database and one face.
        std::printf("  against the bare window with one label (%s):\n", "the floor of a window with text");
        bench::PrintSideBySide("spawn to first frame, loop idle", time, bench::Median(Column(text, "idle")), "ms");
        bench::PrintSideBySide("peak memory (max RSS)", rss, bench::Median(Column(text, "rss")), "MiB");

        // Where the time goes: the same starts taken step by step.
        const auto phases = RunModes(host, {"calculator-phases", "bare", "bare-text"}, runs);
        std::printf("  steps, ms since spawn (median)        calculator       bare  bare+label\n");
        for (const char *step : {"main", "application", "window", "painted", "idle"})
            std::printf("    %-34s %10.2f %10.2f %10.2f\n", step, bench::Median(Column(phases[0], step)),
                        bench::Median(Column(phases[1], step)), bench::Median(Column(phases[2], step)));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "strahomir-bench-startup: %s\n", e.what());
        return 1;
    }
    return 0;
}
