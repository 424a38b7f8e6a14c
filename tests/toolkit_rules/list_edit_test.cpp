// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Which changes of a list's text box the list reports, and when: only a
// change of the text, a key once it is handled, anything else at once, and
// never what code or the list itself wrote.
#include <sstream>
#include <string>
#include <vector>

#include "check.h"
#include "toolkit/rules/list_edit.h"

namespace {

// Runs steps "write T", "key", "change T" and "end" (T to the end of the
// step) and gives what the list did: "report" for a change reported at
// once, "edited" for a key that edited the text.
std::vector<std::string> Run(const std::vector<std::string> &steps)
{
    tk::ListEdits edits;
    std::vector<std::string> done;
    for (const std::string &step : steps) {
        const std::string verb = step.substr(0, step.find(' '));
        const std::string text = step.find(' ') == std::string::npos ? "" : step.substr(step.find(' ') + 1);
        if (verb == "write")
            edits.Written(text);
        else if (verb == "key")
            edits.KeyStarts();
        else if (verb == "change" && edits.Changed(text))
            done.push_back("report " + text);
        else if (verb == "end" && edits.KeyEnds())
            done.push_back("edited " + edits.Text());
    }
    return done;
}

}  // namespace

TEST(OnlyAChangeOfTheTextIsAnEdit)
{
    struct Case {
        const char *what;
        std::vector<std::string> steps, done;
    };
    const std::vector<Case> cases = {
        {"a paste is reported at once", {"write abc", "change Зона 9"}, {"report Зона 9"}},
        {"a paste of the text the box holds is none", {"write Beta", "change Beta"}, {}},
        {"a cut of everything", {"write abc", "change "}, {"report "}},
        {"the box telling of one change twice", {"change x", "change x"}, {"report x"}},
        {"the box telling of what code wrote", {"write Alpha", "change Alpha"}, {}},
        {"a typed key, once it is handled", {"key", "change B", "end"}, {"edited B"}},
        {"a key that changes the text twice is one edit", {"key", "change B", "change Beta", "end"}, {"edited Beta"}},
        {"a key that changes nothing", {"write Beta", "key", "end"}, {}},
        {"a key that puts back the text it found", {"write Beta", "key", "change Beta", "end"}, {}},
        {"two halves of one character are one key",
         {"write a", "key", "change a\xEF\xBF\xBD", "key", "change a\xF0\x9F\x91\xA6", "end"},
         {"edited a\xF0\x9F\x91\xA6"}},
        {"a change after a key is handled is reported at once", {"key", "end", "change q"}, {"report q"}},
        {"an end with no key", {"end"}, {}},
    };
    for (const Case &c : cases) {
        std::vector<std::string> done = Run(c.steps);
        done.insert(done.begin(), c.what);
        std::vector<std::string> expected = c.done;
        expected.insert(expected.begin(), c.what);
        CHECK_EQ(done, expected);
    }
}
