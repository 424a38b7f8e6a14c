// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/announcer.h"

#include <algorithm>

#include "toolkit/native.h"
#include "toolkit/platform.h"

namespace tk {

// Gathers what is reported while one input is handled and speaks it as a single message. Done and
// Changed both go through Add, whose first entry posts Tell to the event loop; Tell then joins the
// entries through Pending, empties the list and announces the result.
void Announcer::Done(const void *source, std::string text)
{
    Add(source, false, {}, std::move(text));
}

void Announcer::Changed(const void *source, const std::string &before, std::string now)
{
    Add(source, true, before, std::move(now));
}

void Announcer::Add(const void *source, bool result, const std::string &before, std::string text)
{
    const auto same = std::find_if(parts_.begin(), parts_.end(),
                                   [&](const Part &p) { return p.source == source && p.result == result; });
    // The stored `before` stays that of the first report, so a label that goes from 5 to 7 and
    // back to 5 is left out.
    if (same != parts_.end()) {
        same->text = std::move(text);
        return;
    }
    // A list that is not empty already has its Tell posted.
    if (parts_.empty()) {
        std::weak_ptr<int> alive = alive_;
        platform::Post([this, alive] {
            if (!alive.expired())
                Tell();
        });
    }
    parts_.push_back({source, result, before, std::move(text)});
}

std::string Announcer::Pending() const
{
    std::string message;
    const auto append = [&](const std::string &text) {
        if (text.empty())
            return;
        if (!message.empty())
            message += message.back() == '.' ? " " : ". ";
        message += text;
    };
    for (const bool results : {false, true})
        for (const Part &p : parts_)
            if (p.result == results && !(p.result && p.text == p.before))
                append(p.text);
    return message;
}

void Announcer::Tell()
{
    const std::string message = Pending();
    // Emptied even when nothing is told, or the next Add would post no Tell.
    parts_.clear();
    if (!message.empty())
        Announce(window_, message);
}

}  // namespace tk
