// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A tiny test harness for the tests that need no Qt: TEST(name) { ... }
// bodies, run in order by check::Run, with CHECK and CHECK_EQ lines that
// count as passed or failed and name the failed line.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace check {

struct Test {
    const char *name;
    void (*run)();
};

std::vector<Test> &Tests();

struct Register {
    Register(const char *name, void (*run)()) { Tests().push_back({name, run}); }
};

void Record(bool ok, const char *file, int line, const std::string &what);

// Counts a check whose failure the test reports in its own words.
void Tally(bool ok);

// Runs every test, or only the one named by the first argument; prints the
// count and returns the exit status. A test's escaping exception fails it.
int Run(int argc, char **argv);
// For a test with a main of its own: prints the count of the checks so far
// and returns the exit status.
int Summary();

inline std::string Show(const std::string &s)
{
    return '"' + s + '"';
}
inline std::string Show(const char *s)
{
    return Show(std::string(s));
}
inline std::string Show(bool b)
{
    return b ? "true" : "false";
}
// The very double, to its last bit.
std::string Show(double x);
template <class T>
std::string Show(const T &value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}
template <class T>
std::string Show(const std::vector<T> &list)
{
    std::string shown = "{";
    for (std::size_t i = 0; i < list.size(); ++i)
        shown += (i ? ", " : "") + Show(static_cast<T>(list[i]));
    return shown + "}";
}

template <class A, class B>
void Equal(const A &actual, const B &expected, const char *actualText, const char *expectedText, const char *file,
           int line)
{
    const bool ok = actual == expected;
    Record(
        ok, file, line,
        ok ? std::string()
           : std::string(actualText) + " is " + Show(actual) + ", expected " + expectedText + " = " + Show(expected));
}

}  // namespace check

#define TEST(name)                                                \
    static void name();                                           \
    static const check::Register name##_registered(#name, &name); \
    static void name()

#define CHECK(condition) check::Record((condition), __FILE__, __LINE__, #condition)
// A check whose failure is told in the test's own words.
#define CHECK_WHY(condition, why) check::Record((condition), __FILE__, __LINE__, (why))
#define CHECK_EQ(actual, expected) check::Equal((actual), (expected), #actual, #expected, __FILE__, __LINE__)
